/*
 * Checks the parser of the helper's byte stream against the functions that write it. A good stream
 * is a header frame, row frames and an end frame; a failure frame can close it instead. Streams
 * built by the writers are read back whole, and again after being cut at each offset. Hand-made
 * frames then cover input the writers are not asked to produce, where the parser must report a
 * format error and keep the rows already read.
 */
#include "catalogue/catalogue_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace orvanta {
namespace {

// Covers a row of empty fields and bytes that are not valid UTF-8. The explicit length 8 keeps the
// text after the embedded NUL, where a plain literal would end at "nul".
std::vector<CatalogueRow> SampleRows() {
  return {
      {"第一课 基本会话", "1", "3", "0"},
      {"", "", "", ""},
      {std::string("nul\0byte", 8), "\xff\xfe", "12", "-0.5"},
  };
}

std::string SampleStream() {
  std::string out;
  AppendHeaderFrame(out, 3);
  for (const CatalogueRow& row : SampleRows()) AppendRowFrame(out, {row[0], row[1], row[2], row[3]});
  AppendEndFrame(out);
  return out;
}

TEST(CatalogueStreamTest, ReadsBackWhatTheWritersWrote) {
  const CatalogueStream stream = ParseCatalogueStream(SampleStream());
  EXPECT_EQ(stream.storedRowCount, 3u);
  EXPECT_EQ(stream.rows, SampleRows());
  EXPECT_TRUE(stream.complete);
  EXPECT_FALSE(stream.failure);
  EXPECT_EQ(stream.formatError, "");
}

// A helper killed at any moment leaves a prefix of its stream: the rows of
// the whole frames before the cut are kept, a cut inside a frame is noticed,
// and only the full stream counts as complete.
TEST(CatalogueStreamTest, EveryPrefixKeepsTheWholeRowsBeforeTheCut) {
  const std::string full = SampleStream();
  const std::vector<CatalogueRow> rows = SampleRows();
  // Entry 0 is the end of the header and entry i the end of row i, so an index doubles as a row
  // count.
  std::vector<std::size_t> frameEnds;  // offsets where a frame ends
  {
    std::string out;
    AppendHeaderFrame(out, 3);
    frameEnds.push_back(out.size());
    for (const CatalogueRow& row : rows) {
      AppendRowFrame(out, {row[0], row[1], row[2], row[3]});
      frameEnds.push_back(out.size());
    }
  }
  // Stops short of the full size, because the full stream is the one that counts as complete.
  for (std::size_t cut = 0; cut < full.size(); ++cut) {
    const CatalogueStream stream = ParseCatalogueStream(std::string_view(full).substr(0, cut));
    std::size_t wholeRows = 0;
    for (std::size_t i = 1; i < frameEnds.size(); ++i) {
      // The offsets ascend, so the last one that fits within the cut gives the number of whole
      // rows.
      if (frameEnds[i] <= cut) wholeRows = i;
    }
    // A cut at 0 leaves an empty stream, which holds no partial frame and so is incomplete but not
    // malformed.
    const bool atBoundary = cut == 0 || std::find(frameEnds.begin(), frameEnds.end(), cut) != frameEnds.end();
    SCOPED_TRACE(cut);
    EXPECT_FALSE(stream.complete);
    EXPECT_EQ(stream.rows,
              std::vector<CatalogueRow>(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(wholeRows)));
    EXPECT_EQ(stream.formatError.empty(), atBoundary);
  }
}

TEST(CatalogueStreamTest, FailureFrameAfterRowsKeepsTheRows) {
  std::string out;
  // Nine rows are announced and one arrives; the parser does not treat that as a format error.
  AppendHeaderFrame(out, 9);
  AppendRowFrame(out, {"a", "b", "c", "d"});
  AppendFailureFrame(out, HelperFailure::MissingColumn, "field danci not found");
  const CatalogueStream stream = ParseCatalogueStream(out);
  ASSERT_TRUE(stream.failure);
  EXPECT_EQ(stream.failure->code, HelperFailure::MissingColumn);
  EXPECT_EQ(stream.failure->reason, "field danci not found");
  EXPECT_EQ(stream.rows.size(), 1u);
  EXPECT_FALSE(stream.complete);
  EXPECT_EQ(stream.formatError, "");
}

// Lays out a frame by hand: the kind byte, the payload size as four bytes with the lowest first,
// then the payload. For 'H' with "abc" the size bytes are 3, 0, 0, 0.
std::string Frame(char kind, const std::string& payload) {
  std::string out(1, kind);
  const auto size = static_cast<std::uint32_t>(payload.size());
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((size >> shift) & 0xFF));
  return out + payload;
}

std::string Header(std::uint32_t rows) {
  std::string out;
  AppendHeaderFrame(out, rows);
  return out;
}

std::string Row() {
  std::string out;
  AppendRowFrame(out, {"a", "b", "c", "d"});
  return out;
}

struct BadStream {
  const char* name;
  std::string bytes;
  std::size_t rowsKept;
};

void PrintTo(const BadStream& c, std::ostream* os) {
  *os << c.name;
}

class MalformedStreamTest : public ::testing::TestWithParam<BadStream> {};

TEST_P(MalformedStreamTest, StopsWithAFormatErrorAndKeepsEarlierRows) {
  const CatalogueStream stream = ParseCatalogueStream(GetParam().bytes);
  // Only the presence of an error is checked, so its wording can change freely.
  EXPECT_NE(stream.formatError, "");
  EXPECT_EQ(stream.rows.size(), GetParam().rowsKept);
}

// Each field starts with a four-byte length, so sixteen zero bytes are a valid row of four empty
// fields.
const std::string kFourEmptyFields(16, '\0');

// Sizes of 0xFFFFFFFF check that a length is compared with the bytes left without overflowing.
// Streams that fail after a good row expect 1 row kept, the others 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedStreamTest,
    ::testing::Values(
        BadStream{"RowBeforeHeader", Row(), 0}, BadStream{"SecondHeader", Header(1) + Row() + Header(1), 1},
        BadStream{"UnknownKind", Header(2) + Row() + Frame('Z', ""), 1},
        BadStream{"HeaderOfWrongSize", Frame('H', "abc"), 0},
        BadStream{"EndWithPayload", Header(0) + Frame('E', "x"), 0}, BadStream{"EndBeforeHeader", Frame('E', ""), 0},
        BadStream{"RowWithThreeFields", Header(1) + Frame('R', std::string(12, '\0')), 0},
        BadStream{"RowWithBytesLeftOver", Header(1) + Frame('R', kFourEmptyFields + "x"), 0},
        BadStream{"FieldLongerThanRow", Header(1) + Frame('R', std::string("\xff\xff\xff\xff", 4) + "abc"), 0},
        BadStream{"FrameLongerThanStream", Header(1) + std::string("R\xff\xff\xff\xff", 5) + "abc", 0},
        BadStream{"FailureWithoutCode", Frame('F', ""), 0},
        BadStream{"FailureWithUnknownCode", Frame('F', "\x09why"), 0},
        BadStream{"BytesAfterEnd", Header(1) + Row() + Frame('E', "") + Row(), 1},
        BadStream{"BytesAfterFailure", Frame('F', "\x02no table") + Row(), 0}),
    [](const ::testing::TestParamInfo<BadStream>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanta
