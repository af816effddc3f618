// Any bytes as the catalogue helper's output: parsing must neither crash nor
// hang, a stream that parses cleanly must be exactly what the writers make
// of its contents, and the verdict must agree with itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "catalogue/catalogue_stream.h"
#include "catalogue/catalogue_verdict.h"

namespace {

std::string Rewrite(const orvanta::CatalogueStream& stream) {
  std::string out;
  if (stream.storedRowCount) orvanta::AppendHeaderFrame(out, *stream.storedRowCount);
  for (const orvanta::CatalogueRow& row : stream.rows) orvanta::AppendRowFrame(out, {row[0], row[1], row[2], row[3]});
  if (stream.complete) orvanta::AppendEndFrame(out);
  if (stream.failure) orvanta::AppendFailureFrame(out, stream.failure->code, stream.failure->reason);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const orvanta::CatalogueStream stream = orvanta::ParseCatalogueStream(bytes);

  if (stream.complete && !stream.storedRowCount) __builtin_trap();
  // What parsed cleanly is exactly what the writers make of it, and is
  // all of the bytes unless the parser named a fault.
  const std::string clean = Rewrite(stream);
  if (!bytes.starts_with(clean)) __builtin_trap();
  if (stream.formatError.empty() && clean.size() != bytes.size()) __builtin_trap();

  const orvanta::CatalogueVerdict verdict = orvanta::JudgeCatalogueRead(stream, orvanta::HelperRun{});
  if (verdict.reason.empty() != (verdict.failure == orvanta::CatalogueFailure::None)) __builtin_trap();
  return 0;
}
