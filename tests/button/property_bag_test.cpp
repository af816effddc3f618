/*
 * Tests a bag of named text values and the text file that holds several bags. Typed reads convert
 * the stored text when asked, return the caller's default if there is no entry, and throw
 * PropertyValueError if the text does not convert. Typed writes leave out a value equal to its
 * default. A picture is stored as a file name and fetched through a PictureLoader, relative to the
 * bag's folder. In the file each section becomes one named bag, and formatting followed by parsing
 * must give the same bags back.
 */
#include "button/property_bag.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "button/bag_file.h"
#include "button/button_errors.h"

namespace orvanta {
namespace {

// Knows a few file names; everything else is missing.
class MapLoader : public PictureLoader {
 public:
  std::map<std::string, PictureRef> files;
  mutable std::vector<std::string> asked;
  // Matches the whole path exactly, so a successful load also proves how the bag joined its folder
  // and turned backslashes into slashes.
  PictureRef Load(const std::string& path) const override {
    asked.push_back(path);
    const auto it = files.find(path);
    if (it == files.end()) throw PictureFileError(path + ": no such file");
    return it->second;
  }
};

// Has no file name of its own. A bag fills that in when it loads the picture, and without it
// WritePicture throws.
PictureRef Dot() {
  return MakePicture(PictureKind::Bitmap, 1, 1, {0xFF102030});
}

TEST(PropertyBag, NamesCompareWithoutCaseAndHoldOneValue) {
  PropertyBag bag;
  bag.Store("skinup", "a.jpg");
  bag.Store("SkinUp", "b.jpg");
  ASSERT_EQ(bag.Entries().size(), 1u);
  EXPECT_EQ(bag.Find("SKINUP"), "b.jpg");
  EXPECT_EQ(bag.Entries()[0].first, "skinup");  // first spelling kept
}

TEST(PropertyBag, ReadGivesDefaultWhenNoEntry) {
  const PropertyBag bag;
  EXPECT_EQ(bag.ReadInt32("Appearance", 1), 1);
  EXPECT_TRUE(bag.ReadBool("Enabled", true));
  EXPECT_EQ(bag.ReadText("Caption", "ButtonEx1"), "ButtonEx1");
  EXPECT_EQ(bag.ReadPicture("SkinUp"), nullptr);
}

TEST(PropertyBag, ConvertsStoredText) {
  // Both results are for the same text, and nullopt means it is refused. A number that fits is
  // also a boolean, true unless zero, but the words true and false are not integers.
  struct Case {
    std::string text;
    std::optional<std::int32_t> integer;
    std::optional<bool> boolean;
  };
  // Hexadecimal is taken as a 32-bit pattern, so &H8000000F& becomes a negative number, while
  // decimal 2147483648, one past INT32_MAX, is refused.
  const Case cases[] = {
      {"2", 2, true},
      {" -1 ", -1, true},
      {"0", 0, false},
      {"+7", 7, true},
      {"16777215", 16777215, true},
      {"&H8000000F&", static_cast<std::int32_t>(0x8000000F), true},
      {"0x00FF0000", 0xFF0000, true},
      {"-2147483648", INT32_MIN, true},
      {"2147483648", std::nullopt, std::nullopt},
      {"True", std::nullopt, true},
      {"false", std::nullopt, false},
      {"1.5", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"", std::nullopt, std::nullopt},
      {"&H123456789", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseInt32(c.text), c.integer);
    EXPECT_EQ(ParseBool(c.text), c.boolean);
  }
}

TEST(PropertyBag, BadValueErrorNamesTheProperty) {
  PropertyBag bag;
  // Stored in lower case on purpose: the error must carry the spelling the caller asked for, not
  // the stored one.
  bag.Store("captionoffsetx", "left");
  try {
    bag.ReadInt32("CaptionOffsetX", 0);
    FAIL() << "no error";
  } catch (const PropertyValueError& e) {
    EXPECT_EQ(e.property(), "CaptionOffsetX");
    EXPECT_NE(std::string(e.what()).find("CaptionOffsetX"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("\"left\""), std::string::npos);
  }
  bag.Store("Font", "宋体;nine;700;0;0;0;134");
  EXPECT_THROW(bag.ReadFont("Font", ButtonFont{}), PropertyValueError);
  bag.Store("Enabled", "yes");
  EXPECT_THROW(bag.ReadBool("Enabled", true), PropertyValueError);
}

TEST(PropertyBag, FontTextRoundTrips) {
  const ButtonFont song{"宋体", 9, 700, false, true, false, 134};
  EXPECT_EQ(FormatFont(song), "宋体;9;700;0;1;0;134");
  EXPECT_EQ(ParseFont(FormatFont(song)), song);
  // The size 8.25 shows that a fraction survives the trip through text.
  const ButtonFont odd{"Tahoma", 8.25, 400, true, false, true, 0};
  EXPECT_EQ(ParseFont(FormatFont(odd)), odd);
  // Refused are a missing field, an empty name, a negative size, 300 in the last field, and "nan",
  // which common number parsers would accept.
  for (const char* bad : {"", "Tahoma", "Tahoma;8;400;0;0;0", ";8;400;0;0;0;0", "Tahoma;-8;400;0;0;0;0",
                          "Tahoma;8;400;0;0;0;300", "Tahoma;nan;400;0;0;0;0"}) {
    EXPECT_FALSE(ParseFont(bad).has_value()) << bad;
  }
}

TEST(PropertyBag, WriteOmitsDefaultsAndReplacesValues) {
  PropertyBag bag;
  bag.WriteInt32("Appearance", 1, 1);
  bag.WriteText("Caption", "ButtonEx1", "ButtonEx1");
  bag.WritePicture("SkinUp", nullptr);
  EXPECT_TRUE(bag.Entries().empty());
  bag.WriteInt32("Appearance", 2, 1);
  bag.WriteInt32("appearance", 0, 1);
  EXPECT_EQ(bag.Find("Appearance"), "0");
  // Merely skipping the write would leave the old 0 to be read back instead of 1.
  bag.WriteInt32("Appearance", 1, 1);  // back to the default: no entry
  EXPECT_FALSE(bag.Find("Appearance"));
}

TEST(PropertyBag, PicturesAreFilesRelativeToTheBag) {
  MapLoader loader;
  loader.files["/layouts/skins/ok_up.jpg"] = Dot();
  PropertyBag bag("/layouts", &loader);
  bag.Store("skinup", "skins\\ok_up.jpg");
  bag.Store("skinover", "skins\\gone.jpg");
  bag.Store("picture", "");

  const PictureRef up = bag.ReadPicture("SkinUp");
  ASSERT_NE(up, nullptr);
  EXPECT_TRUE(up->HasImage());
  // The picture keeps the stored spelling, not the resolved path, so saving it writes the same
  // relative name again.
  EXPECT_EQ(up->file, "skins\\ok_up.jpg");
  try {
    bag.ReadPicture("SkinOver");
    ADD_FAILURE() << "a missing file loaded";
  } catch (const PropertyValueError& e) {
    EXPECT_EQ(e.property(), "SkinOver");
    EXPECT_NE(std::string(e.what()).find("/layouts/skins/gone.jpg: no such file"), std::string::npos) << e.what();
  }
  const PictureRef empty = bag.ReadPicture("Picture");
  ASSERT_NE(empty, nullptr) << "an empty entry is an empty picture, not none";
  EXPECT_FALSE(empty->HasImage());

  // Needs neither folder nor loader, since writing a picture only records its file name.
  PropertyBag saved;
  saved.WritePicture("SkinUp", up);
  saved.WritePicture("Picture", empty);
  EXPECT_EQ(saved.Find("SkinUp"), "skins\\ok_up.jpg");
  EXPECT_EQ(saved.Find("Picture"), "");
  EXPECT_THROW(saved.WritePicture("SkinDown", Dot()), PropertyValueError) << "a picture with no file cannot be saved";
}

TEST(BagFile, ParsesSectionsCommentsAndQuotedValues) {
  // Blanks around names and unquoted values are dropped; quotes keep them and turn on escapes.
  // Unquoted, a backslash is an ordinary character, so skins\ok.jpg stays as written.
  const auto bags = ParseBagText(
      "; layout of a window\r\n"
      "version=1\r\n"
      "[OkBtn]\r\n"
      "  Caption = \"  two \\\"words\\\"\\nand a \\\\ line\"  \r\n"
      "skinup = skins\\ok.jpg\r\n"
      "# another comment\n"
      "[cancelbtn]\n"
      "caption=\n",
      "", nullptr);
  // The version line stands before any section and goes into a bag with an empty name, which makes
  // three.
  ASSERT_EQ(bags.size(), 3u);
  EXPECT_EQ(bags[0].name, "");
  EXPECT_EQ(bags[0].bag.Find("version"), "1");
  const PropertyBag* ok = FindBag(bags, "okbtn");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->Find("caption"), "  two \"words\"\nand a \\ line");
  EXPECT_EQ(ok->Find("SkinUp"), "skins\\ok.jpg");
  EXPECT_EQ(FindBag(bags, "CancelBtn")->Find("Caption"), "");
  EXPECT_EQ(FindBag(bags, "nothere"), nullptr);
}

TEST(BagFile, SkipsAByteOrderMark) {
  const auto bags = ParseBagText("\xEF\xBB\xBF[okbtn]\ncaption=OK\n", "", nullptr);
  ASSERT_EQ(bags.size(), 1u);
  EXPECT_EQ(bags[0].name, "okbtn");
}

TEST(BagFile, FormatAndParseRoundTrip) {
  std::vector<NamedBag> bags(2);
  bags[0].name = "kewenbtn";
  // Outer blanks, quotes, a line break and a backslash would each be lost or misread if the
  // formatter wrote this value bare.
  bags[0].bag.Store("Caption", " 课文 \"1\"\n\\ ");
  bags[0].bag.Store("SkinUp", "skins\\kewen_up.jpg");
  bags[1].name = "exitbtn";
  bags[1].bag.Store("Appearance", "2");
  bags.push_back({"", PropertyBag()});            // an unnamed, empty section survives too
  bags.back().bag.Store("\xEF\xBB\xBFkey", "v");  // a name that looks like a byte-order mark
  const auto parsed = ParseBagText(FormatBagText(bags), "", nullptr);
  ASSERT_EQ(parsed.size(), 3u);
  for (std::size_t i = 0; i < bags.size(); ++i) {
    EXPECT_EQ(parsed[i].name, bags[i].name);
    EXPECT_EQ(parsed[i].bag.Entries(), bags[i].bag.Entries());
  }
}

TEST(BagFile, BadTextNamesTheLine) {
  struct Case {
    const char* text;
    const char* message;
  };
  // Lines are counted from 1, and section names compare without case, so [A] repeats [a].
  const Case cases[] = {
      {"[a]\nno equals sign\n", "line 2: expected name=value"},
      {"[a\n", "line 1: a section line must end with ]"},
      {"[a]\nx=\"open\n", "line 2: missing closing quote"},
      {"x=\"a\" b\n", "line 1: text after the closing quote"},
      {"x=\"\\q\"\n", "line 1: unknown escape \\q"},
      {"[a]\n[A]\n", "line 2: section [A] appears twice"},
      {"=value\n", "line 1: expected name=value"},
  };
  for (const auto& c : cases) {
    try {
      ParseBagText(c.text, "", nullptr);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const BagFormatError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST(BagFile, SavesAndLoadsAFileWithPicturesBesideIt) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("orvanta_bag_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "main.bag").string();
  std::vector<NamedBag> bags(1);
  bags[0].name = "okbtn";
  bags[0].bag.Store("skinup", "ok.jpg");
  SaveBagFile(path, bags);
  EXPECT_FALSE(std::filesystem::exists(path + ".saving"));

  MapLoader loader;
  // Known only by its full path, so the load below succeeds only if LoadBagFile took the bag's
  // folder from the file's own path.
  loader.files[(folder / "ok.jpg").string()] = Dot();
  const auto loaded = LoadBagFile(path, &loader);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_NE(FindBag(loaded, "okbtn")->ReadPicture("SkinUp"), nullptr);

  // A file that cannot be opened raises the same error type as malformed text, and saving does not
  // create a missing folder.
  EXPECT_THROW(LoadBagFile((folder / "none.bag").string(), &loader), BagFormatError);
  EXPECT_THROW(SaveBagFile((folder / "no" / "dir.bag").string(), bags), BagFormatError);
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace orvanta
