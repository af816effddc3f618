/*
 * Checks that the designer texts for properties and events are found by name and that a name
 * without a text gives an empty string.
 */
#include <gtest/gtest.h>

#include "button/button_descriptions.h"

namespace orvanta {
namespace {

TEST(Descriptions, PropertiesAndEventsForDesigners) {
  EXPECT_EQ(PropertyDescription("Appearance"), "Returns/sets whether or not the control is painted with 3-D effects.");
  EXPECT_EQ(PropertyDescription("SkinFocus"),
            "Returns/sets a graphic to be displayed for the control when it default.");
  EXPECT_EQ(PropertyDescription("WhatsThisHelpID"), "Returns/sets an associated help context ID for the control.");
  // "appearance" must miss although "Appearance" is found above: this lookup minds case, unlike
  // the names in a property bag.
  for (const char* none : {"PictureDown", "PictureFocus", "PictureOver", "appearance", "Nothing"}) {
    EXPECT_EQ(PropertyDescription(none), "") << none;
  }
  EXPECT_EQ(EventDescription("MouseExit"),
            "Occurs when the user moves the mouse out of the control after MouseEnter event.");
  EXPECT_EQ(EventDescription("Resize"), "Occurs when a form is first displayed or the size of the control changes.");
  EXPECT_EQ(EventDescription("DblClick"), "");
}

}  // namespace
}  // namespace orvanta
