#pragma once

// The byte stream in which the catalogue reader helper hands the rows of the
// course table to the player. libmdb runs in that helper because a damaged
// file can crash it or loop it forever; the player therefore trusts nothing
// in the stream and parses it with bounds checks only.
//
// The stream is a sequence of frames: one kind byte, a 4-byte little-endian
// payload length, then the payload.
//   'H' header   payload: the table's stored row count (u32)
//   'R' row      payload: four fields biaoti, wenjianjia, kewen, danci,
//                each a u32 length followed by that many UTF-8 bytes
//   'E' end      empty payload: every row of the table was sent
//   'F' failure  payload: one failure code byte, then a UTF-8 reason text
// A complete stream is H R* E, or a single F (possibly after H and rows).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvanta {

// Field texts of one row, in the order biaoti, wenjianjia, kewen, danci.
using CatalogueRow = std::array<std::string, 4>;

// What the helper itself can report before or while it reads.
enum class HelperFailure : std::uint8_t {
  CannotOpen = 1,     // the file is missing or not a database
  NoTable = 2,        // the course table is not in the file
  MissingColumn = 3,  // one of the four fields is not in the table
  CutShort = 4,       // the file ends inside a page
};

struct ReportedFailure {
  HelperFailure code;
  std::string reason;
};

// Everything a (possibly cut or garbled) stream says. Parsing stops at the
// first frame that is malformed or out of place; rows before it are kept.
struct CatalogueStream {
  std::optional<std::uint32_t> storedRowCount;
  std::vector<CatalogueRow> rows;
  bool complete = false;  // the end frame arrived in its place
  std::optional<ReportedFailure> failure;
  std::string formatError;  // empty when every byte made sense
};

CatalogueStream ParseCatalogueStream(std::string_view bytes);

// Frame writers, used by the helper (and by tests to build streams).
void AppendHeaderFrame(std::string& out, std::uint32_t storedRowCount);
void AppendRowFrame(std::string& out, const std::array<std::string_view, 4>& fields);
void AppendEndFrame(std::string& out);
void AppendFailureFrame(std::string& out, HelperFailure code, std::string_view reason);

}  // namespace orvanta
