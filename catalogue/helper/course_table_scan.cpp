#include "catalogue/helper/course_table_scan.h"

#include "catalogue/catalogue_stream.h"
#include "catalogue/plain_decimal.h"

// glib first: mdbtools.h uses its types without including it in C++.
#include <glib.h>
#include <mdbtools.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvanta {
namespace {

// The table name is fixed; nothing from outside goes into it.
constexpr char kTable[] = "xzkc";
constexpr std::array<const char*, 4> kFields = {"biaoti", "wenjianjia", "kewen", "danci"};
// Room for each bound value; libmdb cuts longer values to fit.
constexpr std::size_t kBindSize = 16384;

struct CloseDatabase {
  void operator()(MdbHandle* mdb) const { mdb_close(mdb); }
};
struct FreeTable {
  void operator()(MdbTableDef* table) const { mdb_free_tabledef(table); }
};

struct FieldColumn {
  int number = 0;  // libmdb counts columns from 1
  bool currency = false;
};

// Finds the four fields by name, ignoring case as the Jet engine does.
std::optional<std::array<FieldColumn, 4>> FindFields(GPtrArray* columns, std::string& missing) {
  std::array<FieldColumn, 4> found{};
  for (std::size_t f = 0; f < kFields.size(); ++f) {
    for (guint i = 0; columns != nullptr && i < columns->len; ++i) {
      const auto* column = static_cast<const MdbColumn*>(g_ptr_array_index(columns, i));
      if (g_ascii_strcasecmp(column->name, kFields[f]) == 0) {
        found[f] = {static_cast<int>(i) + 1, column->col_type == MDB_MONEY};
        break;
      }
    }
    if (found[f].number == 0) {
      missing = kFields[f];
      return std::nullopt;
    }
  }
  return found;
}

}  // namespace

void ScanCourseTable(const char* path, const FrameOutput& output) {
  std::string frame;
  const auto send = [&] {
    output(frame);
    frame.clear();
  };
  const auto fail = [&](HelperFailure code, const std::string& reason) {
    AppendFailureFrame(frame, code, reason);
    send();
  };

  std::unique_ptr<MdbHandle, CloseDatabase> mdb(mdb_open(path, MDB_NOFLAGS));
  if (!mdb) return fail(HelperFailure::CannotOpen, std::string("cannot open ") + path);
  mdb_set_bind_size(mdb.get(), kBindSize);
  // A database file is whole pages. libmdb reads a page cut off by the end
  // of the file over the rest of an earlier page and returns rows made of
  // those stale bytes, so such a file is refused before any row is read.
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  const auto pageSize = static_cast<std::uintmax_t>(mdb->fmt->pg_size);
  if (error || pageSize == 0 || size % pageSize != 0) {
    return fail(HelperFailure::CutShort, std::string(path) + " does not end on a page boundary");
  }

  std::unique_ptr<MdbTableDef, FreeTable> table(
      mdb_read_table_by_name(mdb.get(), const_cast<gchar*>(kTable), MDB_TABLE));
  if (!table) return fail(HelperFailure::NoTable, std::string("table ") + kTable + " not found");

  std::string missing;
  const std::optional<std::array<FieldColumn, 4>> fields = FindFields(mdb_read_columns(table.get()), missing);
  if (!fields) return fail(HelperFailure::MissingColumn, "field " + missing + " not found");

  mdb_rewind_table(table.get());
  std::vector<char> values(kFields.size() * kBindSize, '\0');
  for (std::size_t f = 0; f < kFields.size(); ++f) {
    mdb_bind_column(table.get(), (*fields)[f].number, &values[f * kBindSize], nullptr);
  }

  AppendHeaderFrame(frame, table->num_rows);
  send();
  std::array<std::string, 4> texts;
  while (mdb_fetch_row(table.get())) {
    std::array<std::string_view, 4> row;
    for (std::size_t f = 0; f < kFields.size(); ++f) {
      const char* value = &values[f * kBindSize];
      texts[f].assign(value, strnlen(value, kBindSize));
      if ((*fields)[f].currency) texts[f] = PlainDecimal(texts[f]);
      row[f] = texts[f];
    }
    AppendRowFrame(frame, row);
    send();
  }
  AppendEndFrame(frame);
  send();
}

}  // namespace orvanta
