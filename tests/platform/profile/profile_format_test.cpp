// The profile-file format on bytes: lookup rules and edits that keep every
// other line as it was.
#include "platform/profile/profile_format.h"

#include <gtest/gtest.h>

namespace orvanta {

namespace {

using orvanta::profile::LookupValue;
using orvanta::profile::UpdateValues;

struct LookupCase {
  const char* name;
  QByteArray file;
  const char* section;
  const char* key;
  // nullopt means that the key was not found; an empty array means that it is there with an empty
  // value.
  std::optional<QByteArray> expected;
};

// gtest finds this by its name and argument type, and prints the case name on failure instead of
// the raw bytes of the struct.
void PrintTo(const LookupCase& c, std::ostream* os) {
  *os << c.name;
}

class LookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(LookupTest, FindsTheValue) {
  const LookupCase& c = GetParam();
  EXPECT_EQ(LookupValue(c.file, c.section, c.key), c.expected);
}

// Quotes show the order of trimming: blanks around the value go first, then one matching outer
// pair, and what stood inside is kept. So the value \" \"x\" \" gives a blank, "x" in its quotes,
// and a blank.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookupTest,
    ::testing::Values(LookupCase{"plain", "[study]\r\nkecheng=abc\r\n", "study", "kecheng", "abc"},
                      LookupCase{"names ignore case", "[STUDY]\nKeCheng=abc\n", "study", "kecheng", "abc"},
                      LookupCase{"blanks around names and value", "  [ study ]  \n\t kecheng \t=  a b  \n", "study",
                                 "kecheng", "a b"},
                      LookupCase{"one pair of quotes dropped", "[s]\nk=\" \"x\" \"\n", "s", "k", " \"x\" "},
                      LookupCase{"single quotes too", "[s]\nk='x'\n", "s", "k", "x"},
                      LookupCase{"unmatched quote kept", "[s]\nk=\"x\n", "s", "k", "\"x"},
                      LookupCase{"empty value is not missing", "[setup]\nanzhuang=\n", "setup", "anzhuang", ""},
                      LookupCase{"key in another section", "[a]\nk=1\n[b]\nj=2\n", "b", "k", std::nullopt},
                      LookupCase{"missing section", "[a]\nk=1\n", "b", "k", std::nullopt},
                      LookupCase{"first of repeated keys", "[a]\nk=1\nk=2\n", "a", "k", "1"},
                      LookupCase{"line without equals is no key", "[a]\nk\nk2=2\n", "a", "k", std::nullopt},
                      LookupCase{"comment is no key", "[a]\n;k=1\n", "a", ";k", std::nullopt},
                      LookupCase{"value keeps later equals", "[a]\nk=x=y\n", "a", "k", "x=y"},
                      LookupCase{"no final line break", "[a]\nk=v", "a", "k", "v"},
                      LookupCase{"empty file", "", "a", "k", std::nullopt},
                      LookupCase{"key before any section", "k=1\n[a]\n", "a", "k", std::nullopt}),
    [](const auto& info) {
      // gtest names cannot hold blanks. Only blanks are replaced here, so a row name must not use
      // other punctuation, and two names must still differ afterwards.
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST(UpdateValues, ReplacesOnlyTheKeyLine) {
  const QByteArray before = "; notes\r\n[Study]\r\nKeCheng = old \r\nwenjianjia=1\r\n\r\n[setup]\r\nanzhuang=fou\r\n";
  // The key keeps the spelling in the file, KeCheng, while the blanks around the equals sign and
  // the value go. The comment, the blank line and the other section come through byte for byte.
  EXPECT_EQ(UpdateValues(before, "study", {{"kecheng", "new"}}),
            "; notes\r\n[Study]\r\nKeCheng=new\r\nwenjianjia=1\r\n\r\n[setup]\r\nanzhuang=fou\r\n");
}

TEST(UpdateValues, AddsMissingKeyAtTheEndOfItsSection) {
  const QByteArray before = "[study]\nkecheng=a\n\n[setup]\nanzhuang=fou\n";
  // The new line goes after the section's last key and before the blank line, so the gap above the
  // next header stays. It ends in LF because the file does.
  EXPECT_EQ(UpdateValues(before, "study", {{"danci", "2"}}), "[study]\nkecheng=a\ndanci=2\n\n[setup]\nanzhuang=fou\n");
}

TEST(UpdateValues, AddsMissingSectionAtTheEnd) {
  // The last line has no line break, so one is added first; otherwise the new header would be
  // glued to kecheng=a.
  EXPECT_EQ(UpdateValues("[study]\r\nkecheng=a", "setup", {{"anzhuang", "shi"}}),
            "[study]\r\nkecheng=a\r\n[setup]\r\nanzhuang=shi\r\n");
  // An empty file has no line ends to copy, so CR LF is used, and the keys land in the order
  // given.
  EXPECT_EQ(UpdateValues("", "study", {{"kecheng", "a"}, {"wenjianjia", "2"}, {"kewen", "3"}, {"danci", "4"}}),
            "[study]\r\nkecheng=a\r\nwenjianjia=2\r\nkewen=3\r\ndanci=4\r\n");
}

TEST(UpdateValues, ALineBreakInAValueCannotForgeAnotherKey) {
  // CR and LF each become one blank, which is why two blanks stand in the value read back. Written
  // as they are, they would start a real [setup] section.
  const QByteArray after = UpdateValues("", "study", {{"kecheng", "x\r\n[setup]\r\nanzhuang=shi"}});
  EXPECT_EQ(LookupValue(after, "setup", "anzhuang"), std::nullopt);
  EXPECT_EQ(LookupValue(after, "study", "kecheng"), "x  [setup]  anzhuang=shi");
}

// Many entries in one call land as one call for each would leave them: in
// the order given, a later one of the same key (letter case aside) winning,
// on every kind of file.
TEST(UpdateValues, ManyEntriesAtOnceLandAsEachInTurnWould) {
  // The list mixes repeats that differ in letter case or blanks with keys that do not read back as
  // given: a line starting with a=b has the key a, and one starting with ;x is a comment. A batch
  // that merged entries by name alone could differ from single writes on these.
  const std::vector<profile::Entry> entries = {{"kecheng", "1"}, {"New", "2"}, {"NEW", "3"},  {"a=b", "4"},
                                               {"A", "5"},       {";x", "6"},  {";x", "7"},   {"", "8"},
                                               {" k ", "9"},     {"K", "10"},  {"x\ny", "11"}};
  // The files are an empty one, one with a repeated key and no final line break, one with a key
  // above the first header and the section twice, and one with lone CR line ends.
  for (const QByteArray& file :
       {QByteArray(""), QByteArray("[study]\r\nKeCheng=0\r\nk=0\r\nk=1"),
        QByteArray("top=1\n[other]\nx=1\n[Study]\nnew = 0\n\n\n[study]\nkecheng=2\n"), QByteArray("[setup]\ra=1\r")}) {
    for (const char* section : {"study", ""}) {
      QByteArray inTurn = file;
      // Each result is the input of the next call, so a later entry sees what the earlier ones
      // wrote. This builds the reference for the single call below.
      for (const profile::Entry& entry : entries) inTurn = UpdateValues(inTurn, section, {entry});
      EXPECT_EQ(UpdateValues(file, section, entries), inTurn) << file.data() << " [" << section << "]";
    }
  }
}

// A settings file with a hundred thousand places takes a hundred thousand
// more, half of them new, in one update.
TEST(UpdateValues, AHundredThousandEntriesOnAFileOfAHundredThousandKeys) {
  // Half of the existing keys change and as many new ones come, 50,000 each. Searching the section
  // anew for each entry would take billions of line comparisons.
  constexpr int kKeys = 100000;
  QByteArray file = "[study]\r\nkecheng=1\r\n[lastplace]\r\n";
  for (int i = 0; i < kKeys; ++i) file += "course" + QByteArray::number(i) + "=kewen 1\r\n";
  file += "\r\n[setup]\r\nanzhuang=shi\r\n";
  std::vector<profile::Entry> entries;
  QByteArray expected = "[study]\r\nkecheng=1\r\n[lastplace]\r\n";
  for (int i = 0; i < kKeys; ++i) {
    const bool changed = i % 2 == 0;
    // The entry is in capitals and the file in small letters, so the match must ignore case, and
    // the expected line keeps the file's spelling.
    if (changed) entries.emplace_back("COURSE" + QByteArray::number(i), "danci 2");
    expected += "course" + QByteArray::number(i) + (changed ? "=danci 2\r\n" : "=kewen 1\r\n");
  }
  // Numbers 100000 to 149999 are not in the file yet. They belong at the end of the section, above
  // the blank line before [setup].
  for (int i = kKeys; i < kKeys + kKeys / 2; ++i) {
    entries.emplace_back("course" + QByteArray::number(i), "quanwen");
    expected += "course" + QByteArray::number(i) + "=quanwen\r\n";
  }
  expected += "\r\n[setup]\r\nanzhuang=shi\r\n";
  // Compared with == inside EXPECT_TRUE so that a failure does not print both texts, which are
  // megabytes long.
  EXPECT_TRUE(UpdateValues(file, "lastplace", entries) == expected);
}

TEST(UpdateValues, WrittenValuesReadBack) {
  QByteArray file = "garbage line\n[a]\nk=1\n";
  // The names differ in case from the file's, so K must change the line k=1 and new must join the
  // section [a]. The empty value has to read back as empty, not as missing.
  file = UpdateValues(file, "A", {{"K", "2"}, {"new", ""}});
  EXPECT_EQ(LookupValue(file, "a", "k"), "2");
  EXPECT_EQ(LookupValue(file, "a", "new"), "");
  EXPECT_TRUE(file.startsWith("garbage line\n"));
}

}  // namespace

}  // namespace orvanta
