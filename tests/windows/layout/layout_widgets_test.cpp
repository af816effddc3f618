// Widgets made from a layout: fills, see-through controls, clipping by a
// container, fonts of window-made controls, and the first control to take
// the focus. Drawn off screen: a widget's grab() paints it as it would show.
#include "windows/layout/layout_widgets.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QTreeWidget>

#include "button/qt/picture_file_loader.h"
#include "tests/support/temp_program_folder.h"

namespace orvanta {
namespace {

// A 100 x 100 window filled with green, holding a 40 x 40 grey box at 15, 15
// whose child list reaches 30 pixels beyond the box's bottom edge, a label
// without a fill inside the box, and a hidden control first in tab order.
constexpr char kLayout[] = R"(width=1500
height=1500
[page]
kind=picturebox
left=0
top=0
width=1500
height=1500
backcolor=65280
[box]
kind=picturebox
left=225
top=225
width=600
height=600
backcolor=8421504
tabindex=2
[list]
kind=custom
parent=box
left=0
top=300
width=600
height=750
font=宋体;12;400;0;0;0;134
tabindex=3
[note]
kind=label
parent=box
left=0
top=0
width=600
height=150
text=" "
[hidden]
kind=custom
left=0
top=0
width=150
height=150
visible=0
tabindex=0
[shown]
kind=custom
left=1200
top=1200
width=150
height=150
tabindex=1
)";

// These tests paint a window off screen and compare single pixels, or ask the built widgets
// directly. The fixture writes kLayout to a folder of its own, loads it and builds the controls on
// a plain QWidget that is never shown. Layout units are fifteenths of a pixel: the box at 225 with
// width 600 covers pixels 15 to 54. The page is green, the box grey and the list red, so a pixel's
// colour tells which control painted it. The later fixture builds the main window from a copy of
// its artwork with one file damaged at a time.
class LayoutWidgetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.write("test.layout", kLayout);
    layout = LoadWindowLayout(folder.file("test.layout"), nullptr);
    // grab() paints a widget at its current size, so the window must take the layout's size before
    // pixels are read at layout positions.
    window.setFixedSize(layout.size);
    // The factory supplies the widgets of the custom controls. It sets no font, so the font found
    // on the list later can only have come from LayoutWidgets.
    controls = std::make_unique<LayoutWidgets>(layout, &window, [](const ControlLayout&, QWidget* parent) {
      auto* list = new QTreeWidget(parent);
      list->setHeaderHidden(true);
      list->setStyleSheet("QTreeWidget { background: red; border: none; }");
      return list;
    });
  }

  // The mask drops the alpha byte, so expected values can be written as plain 0xRRGGBB.
  QRgb PixelAt(int x, int y) { return window.grab().toImage().pixel(x, y) & 0xFFFFFF; }

  TempProgramFolder folder;
  WindowLayout layout;
  QWidget window;
  // Members are destroyed in reverse order, so controls goes before the window it was built on and
  // the folder goes last. Keep it declared after the other three.
  std::unique_ptr<LayoutWidgets> controls;
};

TEST_F(LayoutWidgetsTest, FillColourIsAWindowsColourValue) {
  EXPECT_EQ(PixelAt(5, 5), 0x00FF00u) << "65280 is green";
  EXPECT_EQ(PixelAt(20, 17), 0x808080u) << "8421504 is grey";
}

TEST_F(LayoutWidgetsTest, AControlWithoutFillShowsWhatLiesBehindIt) {
  // Pixel (20, 18) of the window is (5, 3) in the box, whose corner is at (15, 15). This check
  // makes sure that the point lies on the label, so that grey there means the box shows through
  // it.
  ASSERT_TRUE(controls->As<QLabel>("note")->geometry().contains(5, 3));
  EXPECT_EQ(PixelAt(20, 18), 0x808080u);
}

// The list starts 20 pixels down the box, at window row 35, and is 50 high, so unclipped it would
// reach row 84. The box ends at row 54: row 50 must be red, and row 60 must show the page's green.
TEST_F(LayoutWidgetsTest, AContainerClipsItsChildren) {
  EXPECT_EQ(PixelAt(30, 50), 0xFF0000u) << "the list inside the box";
  EXPECT_EQ(PixelAt(30, 60), 0x00FF00u) << "the list beyond the box's bottom edge";
}

TEST_F(LayoutWidgetsTest, WindowMadeControlsGetTheirFont) {
  // QFont::family() gives the name asked for, not the font found on the machine, so this holds
  // where 宋体 is not installed.
  EXPECT_EQ(controls->Widget("list")->font().family(), "宋体");
  EXPECT_EQ(controls->Widget("list")->font().pointSizeF(), 12.0);
}

// By tab index the order is hidden 0, shown 1, box 2, list 3. With shown refusing focus, the first
// that qualifies is list; once it accepts focus again, shown wins. The second answer needs the
// policy to be looked up at each call, not remembered from when the controls were made.
TEST_F(LayoutWidgetsTest, FirstInTabOrderSkipsHiddenControlsAndThoseWithoutFocus) {
  controls->Widget("shown")->setFocusPolicy(Qt::NoFocus);
  EXPECT_EQ(controls->FirstInTabOrder(), controls->Widget("list")) << "box takes no focus";
  controls->Widget("shown")->setFocusPolicy(Qt::StrongFocus);
  EXPECT_EQ(controls->FirstInTabOrder(), controls->Widget("shown"));
}

TEST(LayoutWidgetsValueTest, OptionButtonsAndCheckBoxesStartAsTheirValueSays) {
  TempProgramFolder folder;
  QByteArray text = "width=1500\nheight=1500\n";
  // Each section gets the same position and size, as overlap does not matter to a test that draws
  // nothing. "off" has no value line and "clear" has value=0, so both a missing and a zero value
  // must leave the control unticked.
  for (const char* section : {"[on]\nkind=option\nvalue=1", "[off]\nkind=option", "[ticked]\nkind=checkbox\nvalue=1",
                              "[clear]\nkind=checkbox\nvalue=0"})
    text += QByteArray(section) + "\nleft=0\ntop=0\nwidth=150\nheight=150\n";
  folder.write("value.layout", text);
  const WindowLayout layout = LoadWindowLayout(folder.file("value.layout"), nullptr);
  QWidget window;
  const LayoutWidgets controls(layout, &window);
  EXPECT_TRUE(controls.As<QRadioButton>("on")->isChecked());
  EXPECT_FALSE(controls.As<QRadioButton>("off")->isChecked());
  EXPECT_TRUE(controls.As<QCheckBox>("ticked")->isChecked());
  EXPECT_FALSE(controls.As<QCheckBox>("clear")->isChecked());
}

TEST(LayoutWidgetsFillTest, CheckBoxesAndOptionButtonsFillWithTheirBackColourToo) {
  TempProgramFolder folder;
  folder.write("fill.layout",
               "width=1500\nheight=600\n[box]\nkind=checkbox\nleft=0\ntop=0\nwidth=1500\nheight=300\nbackcolor=255\n"
               "[option]\nkind=option\nleft=0\ntop=300\nwidth=1500\nheight=300\nbackcolor=65280\n");
  const WindowLayout layout = LoadWindowLayout(folder.file("fill.layout"), nullptr);
  QWidget window;
  window.setFixedSize(layout.size);
  const LayoutWidgets controls(layout, &window);
  const QImage drawn = window.grab().toImage();
  // The control is 100 x 20 pixels, and x = 95 keeps clear of the indicator at its left. 255 sets
  // only the lowest byte, which is red in a Windows colour value but blue in a QRgb, so this line
  // also checks that the bytes are swapped.
  EXPECT_EQ(drawn.pixel(95, 10) & 0xFFFFFF, 0xFF0000u) << "255 is red";
  EXPECT_EQ(drawn.pixel(95, 30) & 0xFFFFFF, 0x00FF00u) << "65280 is green";
}

// Qt's styles grey out a label's pixmap when the label is disabled, and disabling a window
// disables its children. The colour (40, 75, 105) is 0x284B69 and must come back exactly, which
// works because PNG loses nothing.
TEST(LayoutWidgetsPictureTest, APictureLooksTheSameWhileItsWindowIsDisabled) {
  TempProgramFolder folder;
  QImage picture(20, 20, QImage::Format_RGB32);
  picture.fill(QColor(40, 75, 105));
  ASSERT_TRUE(picture.save(folder.file("back.png")));
  folder.write("picture.layout",
               "width=300\nheight=300\n[back]\nkind=picture\nleft=0\ntop=0\nwidth=300\nheight=300\n"
               "picture=back.png\n");
  const WindowLayout layout = LoadWindowLayout(folder.file("picture.layout"), nullptr);
  QWidget window;
  window.setFixedSize(layout.size);
  const LayoutWidgets controls(layout, &window);
  window.setEnabled(false);
  EXPECT_EQ(window.grab().toImage().pixel(10, 10) & 0xFFFFFF, 0x284B69u);
}

// The main window's layout and artwork copied into a folder of the test's
// own, where a picture can be damaged.
class DamagedArtworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const QDir assets(qEnvironmentVariable("ORVANTA_ASSETS"));
    ASSERT_TRUE(assets.exists("main.layout")) << "ORVANTA_ASSETS names no artwork folder";
    QDirIterator files(assets.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
      const QString relative = assets.relativeFilePath(files.next());
      // QFile::copy does not create folders, so the path of each file in a subfolder is made
      // first.
      ASSERT_TRUE(QDir().mkpath(QFileInfo(folder.file(relative)).path()));
      ASSERT_TRUE(QFile::copy(files.filePath(), folder.file(relative))) << relative.toStdString();
    }
  }

  // What building the main window's controls from the copy says: the
  // LayoutError's message, or "built".
  std::string Build() {
    // Each build gets a loader of its own, so no picture read by an earlier build can stand in for
    // a file damaged since.
    PictureFileLoader pictures;
    try {
      const WindowLayout layout = LoadWindowLayout(folder.file("main.layout"), &pictures);
      QWidget window;
      const LayoutWidgets controls(layout, &window,
                                   [](const ControlLayout&, QWidget* parent) { return new QWidget(parent); });
      return "built";
    } catch (const LayoutError& error) {
      return error.what();
    }
  }

  TempProgramFolder folder;
};

// The intact copy must build first, or a later failure would prove nothing about the damaged file.
// Each case then damages one file, expects the message to contain its full path, and puts the file
// back.
TEST_F(DamagedArtworkTest, MissingOrCutPictureFileFailsTheLoadNamingIt) {
  ASSERT_EQ(Build(), "built") << "the intact copy";
  struct Case {
    const char* file;
    bool removed;  // else cut to half its size
  };
  for (const Case& c :
       {Case{"main/kechengbtn_up.jpg", true}, Case{"main/nextbtn_over.jpg", false}, Case{"main/mainmag.jpg", true},
        Case{"main/mainmag.jpg", false}, Case{"cursor/hand.cur", false}, Case{"icon/orvanta.ico", true}}) {
    SCOPED_TRACE(std::string(c.file) + (c.removed ? " removed" : " cut short"));
    const QByteArray whole = folder.read(c.file);
    ASSERT_FALSE(whole.isEmpty());
    QFile::remove(folder.file(c.file));
    // The first half keeps the start of the file, so the file exists and begins as it should; the
    // error has to come from reading its contents.
    if (!c.removed) folder.write(c.file, whole.first(whole.size() / 2));
    const std::string message = Build();
    EXPECT_NE(message.find(folder.file(c.file).toStdString()), std::string::npos) << message;
    if (c.removed) {
      EXPECT_NE(message.find("no such file"), std::string::npos) << message;
    }
    // Restoring the file keeps the cases independent: with two files damaged, the message could
    // name the earlier one. After a removal there is nothing to delete, and this call does
    // nothing.
    QFile::remove(folder.file(c.file));
    folder.write(c.file, whole);
  }
}

// Markup in a label's text, from its layout or set later (a course title from
// the catalogue or the settings), is shown as written: the picture it names
// is not loaded, and the characters are drawn.
TEST(LayoutWidgetsLabelTest, MarkupInALabelIsShownAsText) {
  TempProgramFolder folder;
  QImage marker(12, 12, QImage::Format_RGB32);
  marker.fill(QColor(0xFF, 0x00, 0xFF));
  ASSERT_TRUE(marker.save(folder.file("marker.png")));
  // The marker's magenta occurs nowhere else in the window, which is black on white, so a single
  // such pixel would mean that the picture was loaded.
  const QString picture = "<img src=" + folder.file("marker.png") + ">";
  folder.write("label.layout", ("width=3000\nheight=300\n[note]\nkind=label\nleft=0\ntop=0\nwidth=3000\n"
                                "height=300\nforecolor=0\nbackcolor=16777215\ntext=" +
                                picture + "\n")
                                   .toUtf8());
  const WindowLayout layout = LoadWindowLayout(folder.file("label.layout"), nullptr);
  QWidget window;
  window.setFixedSize(layout.size);
  const LayoutWidgets controls(layout, &window);
  QLabel* label = controls.As<QLabel>("note");
  for (const QString& text : {picture, "<b>" + picture + "</b>"}) {
    // The first round leaves the label as the layout filled it, and the second sets its text
    // afterwards, so both ways into the label are covered.
    if (text != picture) label->setText(text);
    const QImage drawn = window.grab().toImage();
    int marked = 0, inked = 0;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x) {
        const QRgb pixel = drawn.pixel(x, y) & 0xFFFFFF;
        marked += pixel == 0xFF00FFu;
        // Magenta has a qGray of (255 * 11 + 255 * 5) / 32 = 127 and would count as ink too. The
        // ink count therefore speaks for characters only together with the check that marked is 0.
        inked += qGray(pixel) < 128;
      }
    EXPECT_EQ(marked, 0) << text.toStdString() << ": the picture was drawn";
    EXPECT_GT(inked, 20) << text.toStdString() << ": no characters were drawn";
    EXPECT_EQ(label->text(), text);
  }
}

}  // namespace
}  // namespace orvanta
