// Folded names against a real file on disk: two names fold alike exactly
// when the file takes them as one key.
#include "platform/profile/profile_names.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

#include "platform/profile/profile_file.h"
#include "tests/support/temp_program_folder.h"

namespace orvanta {
namespace {

// The bytes are taken up to the first NUL, so the argument must not contain one.
QString FromGb18030(const char* bytes) {
  return QStringDecoder("GB18030").decode(QByteArray(bytes));
}

struct NamePair {
  const char* name;
  QString first;
  QString second;
  // The answer expected both from the file and from the folded names.
  bool oneKey;
};

void PrintTo(const NamePair& pair, std::ostream* out) {
  *out << pair.name;
}

class FoldedNames : public ::testing::TestWithParam<NamePair> {};

TEST_P(FoldedNames, AgreeWithTheFileOnWhichNamesAreOneKey) {
  TempProgramFolder folder;
  // Creates the setting folder without a settings file, because the write does not create a
  // missing folder.
  folder.write("setting/.keep", "");
  const QString path = folder.file("setting/system.ini");
  const NamePair& pair = GetParam();
  ASSERT_TRUE(profile::WriteProfileStrings(path, "lastplace", {{pair.first, "kewen 2"}}));
  // If both names are one key, this write replaces the value of the first and the section holds
  // one entry; otherwise it adds a second.
  ASSERT_TRUE(profile::WriteProfileStrings(path, "lastplace", {{pair.second, "kewen 3"}}));

  const bool oneInTheFile = profile::ReadProfileSection(path, "lastplace").size() == 1;
  EXPECT_EQ(oneInTheFile, pair.oneKey) << "the file";
  EXPECT_EQ(profile::FoldedName(pair.first) == profile::FoldedName(pair.second), pair.oneKey) << "the folded names";
}

// Only ASCII letters fold. Full Unicode folding would join the Kelvin sign with K and Ä with ä,
// and folding byte by byte would join the last pair, whose second bytes 0x41 and 0x61 differ just
// as A and a do. Blanks are dropped around a name but count inside it.
INSTANTIATE_TEST_SUITE_P(Pairs, FoldedNames,
                         ::testing::Values(NamePair{"AsciiLetters", "Lesson1a", "lESSON1A", true},
                                           NamePair{"BlanksAroundTheName", " 1a", "1A\t", true},
                                           NamePair{"ChineseNameWithALetter", "课文A", "课文a", true},
                                           NamePair{"BlanksInsideTheName", "1 a", "1a", false},
                                           NamePair{"LatinLettersBeyondAscii", "Ä", "ä", false},
                                           NamePair{"KelvinSign", "K", QString(QChar(0x212A)), false},
                                           NamePair{"SharpS", "ß", "SS", false},
                                           NamePair{"FullWidthLetters", "Ａ", "ａ", false},
                                           // Two GB18030 characters whose second bytes are "A" and "a".
                                           NamePair{"SecondBytesThatLookLikeLetters", FromGb18030("\x81\x41"),
                                                    FromGb18030("\x81\x61"), false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanta
