/*
 * Checks how a button starts out, how it loads its properties from a property bag and how it saves
 * them again. The creation tests call InitProperties or look at a bare new control, while the load
 * tests pass bag text and picture files from a temporary folder to ReadProperties. The two routes
 * differ in a way many of the tests rest on: InitProperties leaves empty pictures, whereas a load
 * leaves null where no entry is stored. WriteProperties is tested on its own and then joined to
 * loading by a round trip through a bag file.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>

#include "button/bag_file.h"
#include "button/button_errors.h"
#include "button/button_surface.h"
#include "button/property_bag.h"
#include "tests/button/button_fixture.h"
#include "tests/button/qimage_picture_loader.h"

namespace orvanta::testing {
namespace {

// True only for a picture that is set but has no image. A null reference gives false, which keeps
// "empty" and "none" apart in the checks.
bool IsEmptyPicture(const PictureRef& p) {
  return p && !p->HasImage();
}

// InitProperties is not called, so these values come from construction alone. At 15 twips per
// pixel, 1200 by 360 is 80 by 24 pixels, the size the drawing tests count on.
TEST(ButtonCreation, NewObjectIs1200By360TwipsWithCleanState) {
  FakeButtonHost host;
  ButtonEx button(host);
  EXPECT_EQ(host.Width(), 1200);
  EXPECT_EQ(host.Height(), 360);
  EXPECT_EQ(button.CurrentMode(), 0);
  EXPECT_FALSE(button.HasFocus());
  EXPECT_EQ(button.LastHoverEvent(), "");
  EXPECT_FALSE(host.timerEnabled);
}

TEST(ButtonCreation, DesignerPlacementAppliesEveryDefault) {
  FakeButtonHost host;
  host.ambientFont = ButtonFont{"宋体", 9, 400, false, false, false, 134};
  ButtonEx button(host);
  host.Attach(button);
  button.InitProperties();
  EXPECT_EQ(button.Appearance(), 1);
  // The high bit marks a system colour: the low byte is then an index, 0x0F for the button face
  // and 0x12 for button text.
  EXPECT_EQ(button.BackColor(), 0x8000000Fu);
  EXPECT_EQ(button.Caption(), "ButtonEx1");
  EXPECT_TRUE(button.Enabled());
  EXPECT_EQ(button.ForeColor(), 0x80000012u);
  EXPECT_EQ(button.Font(), host.ambientFont);
  EXPECT_EQ(button.HighlightColor(), 0x80000012u);
  EXPECT_FALSE(button.HighlightPicture());
  EXPECT_EQ(button.MousePointer(), 0);
  EXPECT_EQ(button.Style(), 0);
  // In COLORREF order the high byte is blue, so this default makes pure blue see-through.
  EXPECT_EQ(button.TransparentColor(), 0xFF0000u);
  EXPECT_EQ(button.Value(), 1);
  for (const PictureRef& p : {button.MouseIcon(), button.Picture(), button.PictureDisabled(), button.PictureDown(),
                              button.PictureFocus(), button.PictureOver(), button.SkinDisabled(), button.SkinDown(),
                              button.SkinFocus(), button.SkinOver(), button.SkinUp()}) {
    EXPECT_TRUE(IsEmptyPicture(p)) << "a new instance gets empty pictures, not none";
  }
  EXPECT_EQ(button.CurrentMode(), ModeUp) << "Value's repaint is the last";
  EXPECT_EQ(host.accessKey, "") << "\"ButtonEx1\" has no access key";
}

// An empty SkinUp counts as set, and that is enough for appearance 2 to take the skin path. There
// is no image to measure, so the height stays at 24 pixels.
TEST(ButtonCreation, NewInstanceWithSkinLookTakesTheSkinPathWithAnEmptySkin) {
  FakeButtonHost host;
  ButtonEx button(host);
  host.Attach(button);
  button.InitProperties();
  button.SetAppearance(2);
  EXPECT_EQ(host.Surface().BackStyle(), 0) << "skin path: see-through";
  EXPECT_EQ(host.Surface().MaskPicture(), nullptr) << "an empty skin sets no mask";
  EXPECT_EQ(host.Surface().ScaleHeight(), 24) << "and no size";
}

// Starts from a control that never had InitProperties called, so a property without a bag entry
// shows what the load itself gives it. The host is declared before the button because the button
// is constructed on it.
class ButtonLoad : public ::testing::Test {
 protected:
  FakeButtonHost host;
  ButtonEx button{host};
  QImagePictureLoader loader;
  // The process id keeps test processes running at the same time out of each other's folder; the
  // destructor removes it after each test.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("orvanta_button_load_" + std::to_string(::getpid()));

  ButtonLoad() {
    host.Attach(button);
    std::filesystem::create_directories(folder);
  }
  ~ButtonLoad() override { std::filesystem::remove_all(folder); }

  // Returns the bare name, ready to be put in bag text, where it is resolved against the folder.
  // QImage picks the file format from the suffix, so the name needs one.
  std::string WritePicture(const std::string& name, int width, int height, QRgb colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    image.save(QString::fromStdString((folder / name).string()));
    return name;
  }

  // Takes the first bag in the text. Text that yields no bag gives an empty one with the same
  // folder and loader, so Bag("") means "nothing stored".
  PropertyBag Bag(const std::string& text) {
    auto bags = ParseBagText(text, folder.string(), &loader);
    return bags.empty() ? PropertyBag(folder.string(), &loader) : bags.front().bag;
  }
};

TEST_F(ButtonLoad, StoredLowerCaseNamesAsTheWindowsHoldThem) {
  WritePicture("up.png", 80, 17, qRgb(0, 128, 0));
  WritePicture("over.png", 80, 17, qRgb(0, 0, 128));
  WritePicture("hand.png", 32, 32, qRgb(255, 255, 255));
  // The font entry lists its fields in the order of ButtonFont, the three zeros being the three
  // false flags. 16777215 is 0xFFFFFF, white.
  button.ReadProperties(
      Bag("appearance=2\ncaption=\nforecolor=16777215\nfont=宋体;9;700;0;0;0;134\nhighlightcolor=16777215\n"
          "mouseicon=hand.png\nmousepointer=99\nskinover=over.png\nskinup=up.png\n"));
  EXPECT_EQ(button.Appearance(), 2);
  EXPECT_EQ(button.Caption(), "");
  EXPECT_EQ(button.ForeColor(), 16777215u);
  EXPECT_EQ(button.Font(), (ButtonFont{"宋体", 9, 700, false, false, false, 134}));
  EXPECT_EQ(button.MousePointer(), 99);
  EXPECT_EQ(host.mousePointer, 99);
  ASSERT_NE(host.mouseIcon, nullptr);
  ASSERT_NE(button.SkinUp(), nullptr);
  EXPECT_EQ(button.SkinUp()->width, 80);
  EXPECT_EQ(button.Picture(), nullptr) << "a missing entry is none";
  EXPECT_EQ(button.CurrentMode(), ModeUp);
  EXPECT_EQ(host.Surface().ScaleWidth(), 80);
  EXPECT_EQ(host.Surface().ScaleHeight(), 17) << "the skin sized the control";
  EXPECT_EQ(host.Surface().PixelAt(40, 8), gdi::RGB(0, 128, 0));
}

// A null SkinUp turns appearance 2 into the classic look, unlike the empty SkinUp of a new
// instance, which keeps the skin path.
TEST_F(ButtonLoad, WithoutSkinUpALoadedSkinButtonIsClassic) {
  button.ReadProperties(Bag("appearance=2\n"));
  EXPECT_EQ(button.SkinUp(), nullptr) << "no stored entry loads as none";
  EXPECT_EQ(host.Surface().BackStyle(), 1) << "classic look";
}

TEST_F(ButtonLoad, EndsDrawnInTheModeOfValue) {
  button.ReadProperties(Bag(""));
  EXPECT_EQ(button.CurrentMode(), ModeUp);
  FakeButtonHost host2;
  ButtonEx toggle(host2);
  host2.Attach(toggle);
  // With style 1 and value 0 the control rests pressed, so the load has to end in Down and not in
  // the Up of a default load.
  toggle.ReadProperties(Bag("style=1\nvalue=0\n"));
  EXPECT_EQ(toggle.CurrentMode(), ModeDown);
}

// A failed load is not rolled back: it stops at the bad entry and leaves the control partly
// loaded. For the missing picture the message must hold the full path, not just the stored name.
TEST_F(ButtonLoad, BadValueFailsTheLoadNamingTheProperty) {
  struct Case {
    std::string stored;
    const char* property;
    std::string named;  // what the message must hold
  };
  // A picture file that is missing cannot be converted to a picture either.
  const Case cases[] = {{"captionoffsety=two", "CaptionOffsetY", "two"},
                        {"appearance=2\nskinup=missing.png", "SkinUp", (folder / "missing.png").string()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    FakeButtonHost freshHost;
    ButtonEx fresh(freshHost);
    freshHost.Attach(fresh);
    // Caught by hand, since the property and message of the exception are checked too. ADD_FAILURE
    // does not return, so the state checks below still run.
    try {
      fresh.ReadProperties(Bag("caption=Go\n" + c.stored + "\nstyle=1\n"));
      ADD_FAILURE() << "no error";
    } catch (const PropertyValueError& e) {
      EXPECT_EQ(e.property(), c.property);
      EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
    }
    EXPECT_EQ(fresh.Caption(), "Go") << "properties before it keep their values";
    EXPECT_EQ(fresh.Style(), 0) << "properties after it are not applied";
  }
}

// 70000 is above 32767, the largest 16-bit value. The setter alone raises OverflowError; during a
// load the error must carry the property name.
TEST_F(ButtonLoad, MousePointerOutside16BitsFailsTheLoad) {
  try {
    button.ReadProperties(Bag("mousepointer=70000\n"));
    FAIL() << "no error";
  } catch (const PropertyValueError& e) {
    EXPECT_EQ(e.property(), "MousePointer");
  }
}

TEST_F(ButtonLoad, DefaultsAreNotSaved) {
  button.ReadProperties(Bag(""));
  PropertyBag saved;
  button.WriteProperties(saved);
  EXPECT_TRUE(saved.Entries().empty());
}

// The eleven are MouseIcon, Picture, four mode pictures and five skins. Each is stored as an empty
// string because a missing entry would load as null. The caption and font given at placement count
// as defaults and are left out.
TEST_F(ButtonLoad, NewInstanceSavesOnlyItsEmptyPictures) {
  button.InitProperties();
  PropertyBag saved;
  button.WriteProperties(saved);
  ASSERT_EQ(saved.Entries().size(), 11u);
  for (const auto& [name, value] : saved.Entries()) EXPECT_EQ(value, "") << name;
}

TEST_F(ButtonLoad, SaveAndLoadRoundTrip) {
  WritePicture("up.png", 80, 17, qRgb(10, 20, 30));
  WritePicture("icon.png", 16, 16, qRgb(200, 0, 0));
  button.ReadProperties(Bag("skinup=up.png\npicture=icon.png\n"));
  button.SetAppearance(2);
  // The line break and quotes would split or end an entry if the file format did not escape them.
  button.SetCaption("课文 &1\n\"two\"");
  button.SetCaptionOffsetX(-3);
  button.SetForeColor(0x80000011);
  button.SetFont(ButtonFont{"宋体", 10.5, 700, true, false, true, 134});
  button.SetHighlightPicture(true);
  button.SetPictureDisabled(EmptyPicture());
  button.SetRightToLeft(true);
  button.SetStyle(1);
  button.SetToolTipText("提示");
  button.SetTransparentColor(0xFF00FF);
  button.SetValue(0);
  button.SetWhatsThisHelpID(-5);
  button.SetEnabled(false);

  std::vector<NamedBag> file(1);
  file[0].name = "kewenbtn";
  button.WriteProperties(file[0].bag);
  const std::string path = (folder / "layout.bag").string();
  SaveBagFile(path, file);

  FakeButtonHost host2;
  ButtonEx copy(host2);
  host2.Attach(copy);
  const auto loaded = LoadBagFile(path, &loader);
  // The bag was saved as "kewenbtn", so this lookup also shows that case is ignored in bag names.
  copy.ReadProperties(*FindBag(loaded, "KewenBtn"));

  EXPECT_EQ(copy.Appearance(), 2);
  EXPECT_EQ(copy.Caption(), button.Caption());
  EXPECT_EQ(copy.CaptionOffsetX(), -3);
  EXPECT_EQ(copy.ForeColor(), 0x80000011u);
  EXPECT_EQ(copy.Font(), button.Font());
  EXPECT_TRUE(copy.HighlightPicture());
  ASSERT_NE(copy.Picture(), nullptr);
  EXPECT_EQ(copy.Picture()->width, 16);
  EXPECT_TRUE(IsEmptyPicture(copy.PictureDisabled()));
  EXPECT_EQ(copy.PictureDown(), nullptr);
  EXPECT_TRUE(copy.RightToLeft());
  ASSERT_NE(copy.SkinUp(), nullptr);
  EXPECT_EQ(copy.Style(), 1);
  EXPECT_EQ(copy.ToolTipText(), "提示");
  EXPECT_EQ(copy.TransparentColor(), 0xFF00FFu);
  EXPECT_EQ(copy.Value(), 0);
  EXPECT_EQ(copy.WhatsThisHelpID(), -5);
  EXPECT_FALSE(copy.Enabled());
  // Style 1 with value 0 would rest in Down, but a disabled control ends its load in Disabled.
  EXPECT_EQ(copy.CurrentMode(), ModeDisabled);
}

}  // namespace
}  // namespace orvanta::testing
