/*
 * Packs catalogue rows and outcomes into length-prefixed frames and unpacks such bytes into a
 * CatalogueStream. The writers build a payload in a string of its own, since its size must precede
 * it, then append the frame to the caller's buffer. The parser walks the bytes once through a
 * Reader, whose view shrinks as it goes; a fault ends the walk with formatError set and the rows
 * gathered so far still in the result.
 */
#include "catalogue/catalogue_stream.h"

namespace orvanta {
namespace {

constexpr char kHeader = 'H';
constexpr char kRow = 'R';
constexpr char kEnd = 'E';
constexpr char kFailure = 'F';

// Shifting makes the byte order independent of the machine: 300 is appended as 2C 01 00 00.
void AppendU32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) {
    out.push_back(static_cast<char>((value >> shift) & 0xFFu));
  }
}

void AppendFrame(std::string& out, char kind, std::string_view payload) {
  out.push_back(kind);
  AppendU32(out, static_cast<std::uint32_t>(payload.size()));
  out.append(payload);
}

// Reads from the front of `bytes`; every read checks what is left.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  bool empty() const { return bytes_.empty(); }

  std::optional<std::uint32_t> u32() {
    if (bytes_.size() < 4) return std::nullopt;
    std::uint32_t value = 0;
    // Starts at the highest byte, so 2C 01 00 00 becomes 1, then 0x12C = 300. Without the unsigned
    // char cast, bytes from 0x80 up could sign-extend.
    for (int i = 3; i >= 0; --i) {
      value = (value << 8) | static_cast<unsigned char>(bytes_[static_cast<std::size_t>(i)]);
    }
    bytes_.remove_prefix(4);
    return value;
  }

  std::optional<std::string_view> take(std::uint64_t count) {
    // Compared before anything is cut or copied, so a huge length in a damaged frame costs
    // nothing.
    if (count > bytes_.size()) return std::nullopt;
    std::string_view part = bytes_.substr(0, static_cast<std::size_t>(count));
    bytes_.remove_prefix(static_cast<std::size_t>(count));
    return part;
  }

 private:
  std::string_view bytes_;
};

std::optional<CatalogueRow> ParseRow(std::string_view payload) {
  Reader reader(payload);
  CatalogueRow row;
  for (std::string& field : row) {
    const std::optional<std::uint32_t> length = reader.u32();
    if (!length) return std::nullopt;
    const std::optional<std::string_view> text = reader.take(*length);
    if (!text) return std::nullopt;
    field.assign(*text);
  }
  // Bytes left after the fourth field make the row malformed, so each accepted row has exactly one
  // encoding.
  if (!reader.empty()) return std::nullopt;
  return row;
}

std::optional<ReportedFailure> ParseFailure(std::string_view payload) {
  if (payload.empty()) return std::nullopt;
  const auto code = static_cast<unsigned char>(payload.front());
  // Checked before the cast; this relies on the codes running without gaps from CannotOpen to
  // CutShort.
  if (code < static_cast<unsigned char>(HelperFailure::CannotOpen) ||
      code > static_cast<unsigned char>(HelperFailure::CutShort)) {
    return std::nullopt;
  }
  return ReportedFailure{static_cast<HelperFailure>(code), std::string(payload.substr(1))};
}

}  // namespace

CatalogueStream ParseCatalogueStream(std::string_view bytes) {
  CatalogueStream stream;
  Reader reader(bytes);
  bool finished = false;  // an end or failure frame closes the stream
  while (!reader.empty()) {
    if (finished) {
      stream.formatError = "bytes after the last frame";
      return stream;
    }
    // The loop condition guarantees this byte, so head needs no check; a missing length shows up
    // below as a missing payload.
    const std::optional<std::string_view> head = reader.take(1);
    const std::optional<std::uint32_t> length = reader.u32();
    const std::optional<std::string_view> payload = length ? reader.take(*length) : std::nullopt;
    if (!payload) {
      stream.formatError = "stream cut inside a frame";
      return stream;
    }
    const char kind = head->front();
    const bool headerSeen = stream.storedRowCount.has_value();
    // A repeated header or one of another size falls through to "unexpected frame". A stored count
    // of 0 still counts as seen.
    if (kind == kHeader && !headerSeen && payload->size() == 4) {
      stream.storedRowCount = Reader(*payload).u32();
    } else if (kind == kRow && headerSeen) {
      std::optional<CatalogueRow> row = ParseRow(*payload);
      if (!row) {
        stream.formatError = "malformed row frame";
        return stream;
      }
      stream.rows.push_back(std::move(*row));
    } else if (kind == kEnd && headerSeen && payload->empty()) {
      // Reached only after a header, so complete implies storedRowCount, which JudgeCatalogueRead
      // dereferences unchecked.
      stream.complete = true;
      finished = true;
    } else if (kind == kFailure) {
      stream.failure = ParseFailure(*payload);
      if (!stream.failure) {
        stream.formatError = "malformed failure frame";
        return stream;
      }
      finished = true;
    } else {
      stream.formatError = "unexpected frame";
      return stream;
    }
  }
  // Empty input also ends here, with no formatError but complete still false.
  return stream;
}

void AppendHeaderFrame(std::string& out, std::uint32_t storedRowCount) {
  std::string payload;
  AppendU32(payload, storedRowCount);
  AppendFrame(out, kHeader, payload);
}

// Fields "ab", "", "3" and "0" give a 20-byte payload (four lengths plus 4 text bytes) and a
// 25-byte frame.
void AppendRowFrame(std::string& out, const std::array<std::string_view, 4>& fields) {
  std::string payload;
  for (std::string_view field : fields) {
    AppendU32(payload, static_cast<std::uint32_t>(field.size()));
    payload.append(field);
  }
  AppendFrame(out, kRow, payload);
}

void AppendEndFrame(std::string& out) {
  AppendFrame(out, kEnd, {});
}

void AppendFailureFrame(std::string& out, HelperFailure code, std::string_view reason) {
  std::string payload(1, static_cast<char>(code));
  payload.append(reason);
  AppendFrame(out, kFailure, payload);
}

}  // namespace orvanta
