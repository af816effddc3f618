// Window layouts as data: the main window's own table, and broken files.
#include "windows/layout/window_layout.h"

#include <gtest/gtest.h>

#include "tests/support/temp_program_folder.h"

namespace orvanta {
namespace {

// These tests load the program's two layouts from the folder named by ORVANTA_ASSETS and check the
// parsed values, building no widgets; the last one feeds the loader broken texts. Asset() joins
// that folder and a file name. With the variable unset the path becomes "/main.layout", and the
// load then fails with the LayoutError that a missing file gives. The loader gets a null picture
// source throughout, so only the layout data is under test.
QString Asset(const char* name) {
  return qEnvironmentVariable("ORVANTA_ASSETS") + "/" + name;
}

TEST(MainLayout, HoldsTheWindowAndItsControls) {
  const WindowLayout layout = LoadWindowLayout(Asset("main.layout"), nullptr);
  EXPECT_EQ(layout.caption, "Orvanta");
  EXPECT_EQ(layout.size, QSize(800, 600));
  EXPECT_EQ(layout.Control("mainmag").geometry, QRect(0, 0, 800, 600));
  EXPECT_EQ(layout.Control("flash").geometry, QRect(24, 24, 751, 551));
  EXPECT_EQ(layout.Control("kechengbtn").geometry, QRect(13, 4, 80, 17));
  EXPECT_EQ(layout.Control("exitbtn").geometry, QRect(736, 6, 49, 14));
  EXPECT_EQ(layout.Control("tishilabel").text, "提示：");
  EXPECT_EQ(layout.Control("tishilabel").foreColor, 0xFFFFFFu);
  EXPECT_FALSE(layout.Control("Frame1").visible);
  EXPECT_EQ(layout.Control("kewenlabel").parent, "Frame1");
  EXPECT_EQ(layout.Control("shiyuebtn").tooltip, "入门基础包括语音、字母、句型等");
  // These controls are in the layout but start hidden; the lookup by name finds them all the same.
  for (const char* hidden : {"prebtn", "nextbtn", "quanwenbtn1", "kewenbtn1", "dancibtn1"})
    EXPECT_FALSE(layout.Control(hidden).visible) << hidden;
}

// Pairs sort by tab index first and by name only where two indexes are equal. Only the resulting
// order is compared, so gaps between indexes do not matter. Visibility plays no part: prebtn and
// nextbtn start hidden and still have their places.
TEST(MainLayout, TabOrderRunsAsTheWindowWants) {
  const WindowLayout layout = LoadWindowLayout(Asset("main.layout"), nullptr);
  std::vector<std::pair<int, std::string>> order;
  for (const ControlLayout& control : layout.controls)
    if (control.tabIndex >= 0) order.emplace_back(control.tabIndex, control.name);
  std::sort(order.begin(), order.end());
  std::vector<std::string> names;
  for (const auto& entry : order) names.push_back(entry.second);
  EXPECT_EQ(names, (std::vector<std::string>{"kewenbtn", "cizubtn", "prebtn", "nextbtn", "shiyuebtn", "exitbtn",
                                             "quanwenbtn", "kechengbtn", "flash"}));
}

TEST(MainLayout, ButtonsCarryTheirStoredProperties) {
  const WindowLayout layout = LoadWindowLayout(Asset("main.layout"), nullptr);
  const PropertyBag& next = *layout.Control("nextbtn").bag;
  // The second argument is the value returned for a property that is not stored. Here and below it
  // differs from the expected one, so a lost property cannot pass unnoticed.
  EXPECT_EQ(next.ReadText("caption", "ButtonEx1"), " ");
  EXPECT_EQ(next.ReadInt32("appearance", 1), 2);
  EXPECT_EQ(next.ReadInt32("HighlightColor", 0), 8454143);
  EXPECT_EQ(next.ReadFont("Font", {}).face, "宋体");
  // An empty caption that is stored must stay empty. Were it treated as missing, the default
  // "ButtonEx1" would come back.
  EXPECT_EQ(layout.Control("kechengbtn").bag->ReadText("Caption", "ButtonEx1"), "");
}

TEST(CourseDialogLayout, HoldsTheWindowAndItsControls) {
  const WindowLayout layout = LoadWindowLayout(Asset("xzkc.layout"), nullptr);
  EXPECT_EQ(layout.caption, "选择课程");
  EXPECT_EQ(layout.size, QSize(400, 600));
  EXPECT_TRUE(layout.icon.isEmpty());
  EXPECT_EQ(layout.Control("Image1").geometry, QRect(0, 0, 400, 600));
  const ControlLayout& box = layout.Control("Picture1");
  EXPECT_EQ(box.kind, "picturebox");
  EXPECT_EQ(box.backColor, 0xFBFBFBu);
  // A child's position counts from its parent's corner, so the list can be compared with the box's
  // width and height directly. The sum x + width is used because QRect::right() is one less, for
  // historical reasons.
  const ControlLayout& list = layout.Control("list1");
  EXPECT_EQ(list.parent, "Picture1");
  EXPECT_EQ(list.font->face, "宋体");
  EXPECT_EQ(list.font->size, 12.0);
  // The list's right edge meets the box's; its lowest 24 pixels lie below it.
  EXPECT_EQ(list.geometry.x() + list.geometry.width(), box.geometry.width());
  EXPECT_EQ(list.geometry.height() - box.geometry.height(), 24);
  EXPECT_EQ(layout.Control("Label2").text, "选定课程：");
  // Font sizes can be fractions of a point, so they must not pass through an integer on the way.
  EXPECT_EQ(layout.Control("Label1").font->size, 10.5);
  EXPECT_FALSE(layout.Control("Label1").backColor) << "labels are see-through";
  // Three of these four are hidden controls that carry a number as their text, so the text has to
  // be loaded for controls that are never seen as well.
  const std::pair<const char*, const char*> pending[] = {
      {"Label1", "第一课 基本会话"}, {"wenjianjia", "1"}, {"kewen", "3"}, {"danci", "0"}};
  for (const auto& [name, text] : pending) EXPECT_EQ(layout.Control(name).text, text) << name;
  for (const char* hidden : {"wenjianjia", "kewen", "danci"}) EXPECT_FALSE(layout.Control(hidden).visible) << hidden;
  EXPECT_EQ(layout.Control("okbtn").geometry, QRect(216, 581, 80, 17));
  EXPECT_EQ(layout.Control("cancelbtn").geometry, QRect(304, 581, 80, 17));
}

// Sorted as for the main window, by index and then by name. The container Picture1 has a place of
// its own, directly before the list inside it.
TEST(CourseDialogLayout, CancelComesFirstInTabOrder) {
  const WindowLayout layout = LoadWindowLayout(Asset("xzkc.layout"), nullptr);
  std::vector<std::pair<int, std::string>> order;
  for (const ControlLayout& control : layout.controls)
    if (control.tabIndex >= 0) order.emplace_back(control.tabIndex, control.name);
  std::sort(order.begin(), order.end());
  std::vector<std::string> names;
  for (const auto& entry : order) names.push_back(entry.second);
  EXPECT_EQ(names, (std::vector<std::string>{"cancelbtn", "okbtn", "Picture1", "list1"}));
}

TEST(CourseDialogLayout, ButtonsShareTheirSkinsAndDifferInCaptionAndTooltip) {
  const WindowLayout layout = LoadWindowLayout(Asset("xzkc.layout"), nullptr);
  const PropertyBag& ok = *layout.Control("okbtn").bag;
  const PropertyBag& cancel = *layout.Control("cancelbtn").bag;
  // The spaces around the characters belong to the caption, so the loader must not trim stored
  // texts.
  EXPECT_EQ(ok.ReadText("Caption", ""), "    确 定    ");
  EXPECT_EQ(cancel.ReadText("Caption", ""), "    取 消    ");
  EXPECT_EQ(layout.Control("okbtn").tooltip, "确定选定课程");
  EXPECT_EQ(layout.Control("cancelbtn").tooltip, "取消选择课程");
  for (const PropertyBag* bag : {&ok, &cancel}) {
    EXPECT_EQ(bag->ReadInt32("Appearance", 1), 2);
    EXPECT_EQ(bag->ReadInt32("ForeColor", 0), 65535);
    EXPECT_EQ(bag->ReadInt32("HighlightColor", 0), 8454143);
    EXPECT_EQ(bag->ReadInt32("MousePointer", 0), 99);
    const ButtonFont font = bag->ReadFont("Font", {});
    EXPECT_EQ(font.face, "宋体");
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(font.charset, 134);
    // The stored path has a single backslash, doubled here only for C++. The bag hands it out as
    // stored, without turning it into a forward slash.
    EXPECT_EQ(bag->ReadText("SkinUp", ""), "xzkc\\button_up.jpg");
    EXPECT_EQ(bag->ReadText("SkinOver", ""), "xzkc\\button_over.jpg");
  }
}

// Each text lacks one thing or has one bad value, and the message must contain the given part.
// Control "a" has every line but its height, which gives "a: no height". The window's own missing
// height is told without a control's name in the expected part, and for the value "x" only the key
// "left" is looked for.
TEST(BrokenLayout, IsToldWithTheControlItConcerns) {
  TempProgramFolder folder;
  struct Case {
    const char* text;
    const char* message;
  };
  for (const Case& c : {Case{"width=10\nheight=10\n[a]\nkind=label\nleft=0\ntop=0\nwidth=1\n", "a: no height"},
                        Case{"width=10\nheight=10\n[b]\nleft=0\n", "b: no kind"}, Case{"width=10\n", "no height"},
                        Case{"width=10\nheight=10\n[c]\nkind=label\nleft=x\ntop=0\nwidth=1\nheight=1\n", "left"}}) {
    folder.write("w.layout", c.text);
    try {
      LoadWindowLayout(folder.file("w.layout"), nullptr);
      // ADD_FAILURE records the failure and lets the loop go on, so the remaining cases still run.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const LayoutError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
    }
  }
  // A file that cannot be found is reported with the same exception type as a broken one, so
  // callers need a single handler.
  EXPECT_THROW(LoadWindowLayout(folder.file("missing.layout"), nullptr), LayoutError);
}

}  // namespace
}  // namespace orvanta
