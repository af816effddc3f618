// The prompt's layout table as the program reads it from assets/.
#include <gtest/gtest.h>

#include <algorithm>

#include "windows/layout/window_layout.h"

namespace orvanta {
namespace {

// Reads the table from the folder named by ORVANTA_ASSETS. No picture loader is passed, since
// these tests look only at the table's values.
WindowLayout Tishiform() {
  return LoadWindowLayout(qEnvironmentVariable("ORVANTA_ASSETS") + "/tishiform.layout", nullptr);
}

TEST(TishiformLayout, PlacesEveryControlOfTheTable) {
  const WindowLayout layout = Tishiform();
  EXPECT_EQ(layout.size, QSize(400, 400));
  // Each rectangle is x, y, width and height within the window. For example, setupbtn covers x 184
  // to 263 and yihoubtn starts at 272, which leaves a gap of 8 pixels.
  const std::pair<const char*, QRect> places[] = {
      {"Image1", {0, 0, 400, 400}},     {"Option1", {56, 184, 297, 25}}, {"Option2", {56, 216, 297, 25}},
      {"Label1", {56, 256, 289, 25}},   {"xtishi", {64, 352, 105, 17}},  {"setupbtn", {184, 352, 80, 17}},
      {"yihoubtn", {272, 352, 80, 17}},
  };
  for (const auto& [name, rect] : places) EXPECT_EQ(layout.Control(name).geometry, rect) << name;
  EXPECT_EQ(layout.controls.front().name, "Image1") << "the background lies beneath all others";
}

TEST(TishiformLayout, TextsColoursAndStartingStates) {
  const WindowLayout layout = Tishiform();
  EXPECT_EQ(layout.Control("Option1").text, "Flash Player ActiveX for IE/AOL");
  EXPECT_EQ(layout.Control("Option2").text, "Flash Player for Firefox/Mozilla/Netscape/Opera");
  EXPECT_EQ(layout.Control("xtishi").text, "下次不再提示");
  EXPECT_TRUE(layout.Control("Option1").checked);
  EXPECT_FALSE(layout.Control("Option2").checked);
  EXPECT_FALSE(layout.Control("xtishi").checked);
  for (const char* white : {"Option1", "Option2", "xtishi"})
    EXPECT_EQ(layout.Control(white).backColor, 0xFFFFFFu) << white;
  const ControlLayout& note = layout.Control("Label1");
  EXPECT_EQ(note.text, "安装完毕后，请重启本软件，即可使用");
  // The low byte is red here: 0x0000FF is pure red, where the usual RRGGBB order would make it
  // blue.
  EXPECT_EQ(note.foreColor, 0x0000FFu) << "red in 0x00BBGGRR";
  EXPECT_FALSE(note.backColor) << "see-through";
  // Fatal on failure, because the lines below dereference the font.
  ASSERT_TRUE(note.font);
  EXPECT_EQ(note.font->face, "宋体");
  EXPECT_EQ(note.font->size, 10.5);
  EXPECT_EQ(note.font->weight, 700);
  EXPECT_EQ(note.font->charset, 134);
}

TEST(TishiformLayout, TabOrderAndTheButtonsStoredProperties) {
  const WindowLayout layout = Tishiform();
  std::vector<std::pair<int, std::string>> order;
  for (const ControlLayout& control : layout.controls)
    if (control.tabIndex >= 0) order.emplace_back(control.tabIndex, control.name);
  // Pairs compare by index first, so the names come out in Tab order wherever the controls stand
  // in the layout.
  std::sort(order.begin(), order.end());
  std::vector<std::string> names;
  for (const auto& entry : order) names.push_back(entry.second);
  EXPECT_EQ(names, (std::vector<std::string>{"Option1", "Option2", "setupbtn", "yihoubtn", "xtishi"}));

  EXPECT_EQ(layout.Control("setupbtn").tooltip, "安装");
  EXPECT_EQ(layout.Control("yihoubtn").tooltip, "暂时不安装");
  for (const char* name : {"setupbtn", "yihoubtn"}) {
    SCOPED_TRACE(name);
    const PropertyBag& bag = *layout.Control(name).bag;
    // The second argument is the fallback for an absent property. Each number and text fallback
    // here differs from the expected value, so a property lost from the layout fails the check and
    // cannot pass by default.
    EXPECT_EQ(bag.ReadInt32("Appearance", 1), 2);
    EXPECT_EQ(bag.ReadText("Caption", "ButtonEx1"), "");
    EXPECT_EQ(bag.ReadInt32("ForeColor", 0), 16777215);
    EXPECT_EQ(bag.ReadInt32("HighlightColor", 0), 16777215);
    EXPECT_EQ(bag.ReadInt32("MousePointer", 0), 99);
    EXPECT_EQ(bag.ReadText("MouseIcon", ""), "cursor\\hand.cur");
    const ButtonFont font = bag.ReadFont("Font", {});
    EXPECT_EQ(font.face, "宋体");
    EXPECT_EQ(font.size, 9.0);
    EXPECT_EQ(font.weight, 700);
    EXPECT_EQ(font.charset, 134);
    // The path keeps its single backslash as stored, for example tishiform\setupbtn_up.jpg.
    EXPECT_EQ(bag.ReadText("SkinUp", ""), "tishiform\\" + std::string(name) + "_up.jpg");
    EXPECT_EQ(bag.ReadText("SkinOver", ""), "tishiform\\" + std::string(name) + "_over.jpg");
  }
}

}  // namespace
}  // namespace orvanta
