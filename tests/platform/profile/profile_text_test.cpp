// The profile file's text layer against the platform's profile functions:
// line ends, names with blanks, header names, case folding in GB18030,
// default values, keys above the first header, and byte-order marks.
#include "platform/profile/profile_text.h"

#include <gtest/gtest.h>

#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

namespace orvanta {
namespace {

using orvanta::profile::LookupText;
using orvanta::profile::UpdateText;

// Writes no byte-order mark, so the text layer has to take these bytes as GB18030 by default.
QByteArray Gb18030(const QString& text) {
  return QStringEncoder("GB18030").encode(text);
}

QString FromGb18030(QByteArrayView bytes) {
  return QStringDecoder("GB18030").decode(bytes);
}

QByteArray Utf8Marked(const QString& text) {
  return "\xEF\xBB\xBF" + text.toUtf8();
}

// The encoder adds no mark by default, so the two bytes FF FE are put in front by hand.
QByteArray Utf16LeMarked(const QString& text) {
  return "\xFF\xFE" + QByteArray(QStringEncoder(QStringConverter::Utf16LE).encode(text));
}

// Two characters whose second bytes are "A" and "a"; and one whose second
// byte is "]".
const QString kTrailUpperA = FromGb18030("\x81\x41");
// 0x41 and 0x61 are 0x20 apart, the distance between ASCII capitals and small letters, so a fold
// that ignored character boundaries would take the two characters for one.
const QString kTrailLowerA = FromGb18030("\x81\x61");
// In a line made of "[" and this character the byte 0x5D closes nothing. The line is then no
// header, and a key below it still belongs to the section "".
const QString kTrailBracket = FromGb18030("\x81\x5D");

// A row that expects this text says that the key must not be found.
constexpr char kDefault[] = "default";

// A read of `section`/`key` with the default "default" gives `value`; with
// `written`, the write of that value first turns the file into `after`.
struct ProfileCase {
  const char* name;
  QByteArray file;
  QString section;
  QString key;
  QString value;
  // Left out in rows that only read; after is then not looked at.
  std::optional<QString> written = std::nullopt;
  QByteArray after = {};
  // Shows how a default is trimmed: trailing spaces go, but not tabs, and a default of spaces
  // alone keeps one. It is cut at a NUL before that, so "ab ", NUL, "cd" gives "ab"; trimming
  // first would leave the blank after ab.
  QString fallback = kDefault;
};

void PrintTo(const ProfileCase& c, std::ostream* os) {
  *os << c.name;
}

class ProfileTextTest : public ::testing::TestWithParam<ProfileCase> {};

TEST_P(ProfileTextTest, ReadsAndWritesAsThePlatformDoes) {
  const ProfileCase& c = GetParam();
  // A copy, because a write row replaces it. The read below then works on the written bytes and
  // also proves that the value comes back.
  QByteArray file = c.file;
  if (c.written) {
    file = UpdateText(file, c.section, {{c.key, *c.written}});
    // Compares whole files, so a change of encoding, mark, line ends or any other line fails even
    // if the value reads back. A file with lone CRs, for instance, must get a CR both before and
    // after its new line.
    EXPECT_EQ(file, c.after);
  }
  EXPECT_EQ(LookupText(file, c.section, c.key, c.fallback), c.value);
}

// The 255-byte row holds 200 characters that take two bytes each in GB18030. 127 of them fill 254
// bytes and a 128th would end at 256, so 127 remain; counted in UTF-8, at three bytes each, only
// 85 would fit. In the euro row the single byte 0x80 is the euro sign, while the four bytes 81 30
// 81 30 are the character U+0080. The header [a]b] names the section a]b, as the last bracket
// closes it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProfileTextTest,
    ::testing::Values(
        // Line ends.
        ProfileCase{"lone CR ends a line", "[s]\rk=1\rj=2\r", "s", "j", "2"},
        ProfileCase{"CR LF and CRLF mixed", "[a]\r\nk=1\n[s]\rk=2\r\nj=3", "s", "k", "2"},
        ProfileCase{"a write keeps a CR file in CRs", "[s]\rk=1", "s", "j", "2", "2", "[s]\rk=1\rj=2\r"},
        // Names asked for with blanks around them.
        ProfileCase{"blanks around names in the call", "[s]\nk=1\n", " s\t", "\tk ", "1"},
        ProfileCase{"a write with blanked names updates the key", "[s]\r\nk=1\r\n", " s ", " k ", "2", "2",
                    "[s]\r\nk=2\r\n"},
        ProfileCase{"a blanked new section is written without blanks", "", " s ", " k ", "1", "1", "[s]\r\nk=1\r\n"},
        // Header names.
        ProfileCase{"header name runs to the last bracket", "[a]b] ; note\nk=1\n", "a]b", "k", "1"},
        ProfileCase{"the name before an inner bracket is no section", "[a]b]\nk=1\n", "a", "k", kDefault},
        ProfileCase{"a trail byte is no closing bracket", Gb18030("[" + kTrailBracket + "\nk=1\n[s]\n"), "", "k", "1"},
        ProfileCase{"a header with a bracket trail byte", Gb18030("[" + kTrailBracket + "]\nk=1\n"), kTrailBracket, "k",
                    "1"},
        // Case folding.
        ProfileCase{"ASCII letters fold", "[StUdY]\nKECHENG=1\n", "study", "kecheng", "1"},
        ProfileCase{"trail bytes never fold", Gb18030("[s]\n" + kTrailUpperA + "=1\n"), "s", kTrailLowerA, kDefault},
        ProfileCase{"a double-byte key matches itself", Gb18030("[s]\n" + kTrailUpperA + "=1\n"), "s", kTrailUpperA,
                    "1"},
        ProfileCase{"a write does not take the other character's key", Gb18030("[s]\r\n" + kTrailUpperA + "=1\r\n"),
                    "s", kTrailLowerA, "2", "2",
                    Gb18030("[s]\r\n" + kTrailUpperA + "=1\r\n" + kTrailLowerA + "=2\r\n")},
        ProfileCase{"four-byte characters compare whole", Gb18030("[s]\n인사=1\n"), "s", "인사", "1"},
        // The default value.
        ProfileCase{"trailing spaces of a default go", "", "s", "k", " 第一课 \t", std::nullopt, {}, " 第一课 \t  "},
        ProfileCase{"a default of spaces keeps its first", "", "s", "k", " ", std::nullopt, {}, "   "},
        ProfileCase{"a default of tabs stays whole", "", "s", "k", "\t\t", std::nullopt, {}, "\t\t"},
        ProfileCase{"default cut at NUL first", "", "s", "k", "ab", std::nullopt, {}, "ab " + QString(QChar(0)) + "cd"},
        ProfileCase{"a found value ignores the default", "[s]\nk=v\n", "s", "k", "v", std::nullopt, {}, "x  "},
        // Keys above the first header.
        ProfileCase{"keys above the first header are section \"\"", "k=1\n[s]\nk=2\n", "", "k", "1"},
        ProfileCase{"a write to section \"\" adds above the first header", "k=1\r\n[s]\r\nk=2\r\n", "", "j", "3", "3",
                    "k=1\r\nj=3\r\n[s]\r\nk=2\r\n"},
        ProfileCase{"section \"\" in a file that starts with a header", "[s]\r\nk=2\r\n", "", "k", "3", "3",
                    "k=3\r\n[s]\r\nk=2\r\n"},
        ProfileCase{"keys above the first header belong to no named section", "k=1\n[s]\n", "s", "k", kDefault},
        // Encodings.
        ProfileCase{"GB18030 without a mark", Gb18030("[s]\nk=第二课 인사 \U0001F600\n"), "s", "k",
                    "第二课 인사 \U0001F600"},
        ProfileCase{"the GBK euro sign reads as in GBK", "[s]\nk=5\x80 \x81\x30\x81\x30\n", "s", "k",
                    QStringLiteral("5€ ") + QChar(0x80)},
        ProfileCase{"a GB18030 write stays GB18030", "[s]\r\nk=1\r\n", "s", "k", "인사", "인사",
                    Gb18030("[s]\r\nk=인사\r\n")},
        ProfileCase{"UTF-8 mark read as UTF-8", Utf8Marked("[s]\nk=第二课 인사\n"), "s", "k", "第二课 인사"},
        ProfileCase{"a UTF-8 file stays UTF-8", Utf8Marked("[s]\r\nk=1\r\n"), "s", "k", "第二课 인사", "第二课 인사",
                    Utf8Marked("[s]\r\nk=第二课 인사\r\n")},
        ProfileCase{"UTF-16LE mark read as UTF-16", Utf16LeMarked("[S]\r\nK=第二课 인사\r\n"), "s", "k", "第二课 인사"},
        ProfileCase{"a UTF-16LE file stays UTF-16LE", Utf16LeMarked("; 注释\r\n[s]\r\nk=1\r\n"), "s", "k",
                    "인사 \U0001F600", "인사 \U0001F600", Utf16LeMarked("; 注释\r\n[s]\r\nk=인사 \U0001F600\r\n")},
        ProfileCase{"the 255-byte limit counts GB18030 bytes in a UTF-8 file",
                    Utf8Marked("[s]\nk=" + QString(200, QChar(0x4E2D)) + "\n"), "s", "k", QString(127, QChar(0x4E2D))},
        ProfileCase{"NUL ends a value in a UTF-16LE file",
                    Utf16LeMarked(QStringLiteral("[s]\nk=ab") + QChar(0) + "cd\n"), "s", "k", "ab"}),
    [](const auto& info) {
      // The row names hold blanks, quotes and hyphens, which gtest names cannot, so all but
      // letters and digits become underscores. Two names must still differ after that.
      std::string name = info.param.name;
      // The cast is needed because isalnum is undefined for a negative char.
      std::replace_if(
          name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
      return name;
    });

}  // namespace
}  // namespace orvanta
