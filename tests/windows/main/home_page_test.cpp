// The address the exit command opens: built in, overridden by the settings
// file, and only ever a web address.
#include "windows/main/home_page.h"

#include <gtest/gtest.h>

#include "tests/support/fake_main_window.h"

namespace orvanta {
namespace {

// A configured text and the address that comes out of it, where an empty result means nothing is
// opened.
struct AddressCase {
  const char* configured;
  const char* opened;  // "" for nothing
};

class HomePageAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(HomePageAddress, OnlyWebAddressesAreOpened) {
  EXPECT_EQ(HomePageToOpen(QString::fromUtf8(GetParam().configured)), QString::fromUtf8(GetParam().opened));
}

INSTANTIATE_TEST_SUITE_P(Cases, HomePageAddress,
                         ::testing::Values(AddressCase{"https://lessons.example.org/", "https://lessons.example.org/"},
                                           AddressCase{"http://example.org/a?b=c", "http://example.org/a?b=c"},
                                           AddressCase{"  https://example.org/ ", "https://example.org/"},
                                           AddressCase{"", ""}, AddressCase{"file:///usr/bin/xterm", ""},
                                           AddressCase{"/usr/bin/xterm", ""}, AddressCase{"javascript:alert(1)", ""},
                                           AddressCase{"https://", ""}, AddressCase{"ftp://example.org/", ""}));

// What the settings file holds when the exit button is clicked, and the address that should be
// opened.
struct ExitCase {
  const char* name;
  std::optional<QString> setting;  // none: no key in the settings file
  QString opened;                  // "" for nothing
};

class ExitAddress : public ::testing::TestWithParam<ExitCase> {};

// The address is read at the click, not at loading, and "end" is expected in each case, so a
// refused address never keeps the program open.
TEST_P(ExitAddress, TheSettingsKeyOverridesTheBuiltInAddressAndTheProgramEndsAnyway) {
  FakeMainWindow fake;
  fake.settings.values = {{"setup/anzhuang", "shi"}};
  if (GetParam().setting) fake.settings.values["orvanta/homepage"] = *GetParam().setting;
  LessonPlayer player = fake.MakePlayer();
  player.Load();
  // Clearing what Load logged leaves just the entries of the exit click, which are compared as a
  // whole and in order.
  fake.log.clear();

  player.Click(MainButton::Exit);

  QStringList expected{"cue 63", "read orvanta/homepage"};
  // A refused or empty address must leave no "open" entry at all, not one with an empty address.
  if (!GetParam().opened.isEmpty()) expected << "open " + GetParam().opened;
  expected << "end";
  EXPECT_EQ(fake.log, expected);
}

// A missing key and an empty one differ: the first falls back to the built-in address, the second
// opens nothing. A value that isn't a web address doesn't fall back either.
INSTANTIATE_TEST_SUITE_P(
    Settings, ExitAddress,
    ::testing::Values(ExitCase{"NoKey", std::nullopt, kBuiltInHomePage},
                      ExitCase{"OtherAddress", "https://school.example.net/ko", "https://school.example.net/ko"},
                      ExitCase{"EmptySwitchesItOff", "", ""}, ExitCase{"NotAWebAddress", "file:///bin/sh", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanta
