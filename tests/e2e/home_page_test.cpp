// The home page on exit as configured: the settings file's key names the
// address, an empty key opens nothing, and without the key the program
// opens what it was built with: nothing, unless whoever built it said so.
#include <QFile>

#include "tests/e2e/e2e_fixture.h"

namespace orvanta::e2e {
namespace {

struct HomePageCase {
  const char* name;
  const char* key;     // the line in section [orvanta]; "": no such section
  const char* opened;  // "" when the opener must not be asked
};

void PrintTo(const HomePageCase& c, std::ostream* out) {
  *out << c.name;
}

class HomePageTest : public E2eTest, public ::testing::WithParamInterface<HomePageCase> {};

TEST_P(HomePageTest, ExitOpensTheConfiguredAddressOrNothing) {
  const QString asked = program.Folder().file("opener-asked");
  program.AddCommand("xdg-open", QStringLiteral("#!/bin/sh\nprintf '%s' \"$1\" > '%1'\n").arg(asked));
  ASSERT_TRUE(StartWith(CourseSettings("3", "3") +
                        (*GetParam().key ? "[orvanta]\r\n" + QString(GetParam().key) + "\r\n" : "")));

  ASSERT_TRUE(program.Click("exitbtn"));
  ASSERT_TRUE(program.WaitForExit(kMovieTimeoutMs)) << "the program did not end";
  EXPECT_EQ(program.ExitCode(), 0);
  if (*GetParam().opened) {
    EXPECT_TRUE(WaitUntil([&] { return QFile(asked).size() > 0; }, kReactionTimeoutMs)) << "the opener was not asked";
    EXPECT_EQ(program.Folder().read("opener-asked").toStdString(), GetParam().opened);
  } else {
    QThread::msleep(kSteadyMs);
    EXPECT_FALSE(QFile::exists(asked)) << "the opener was asked for " << program.Folder().read("opener-asked").data();
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, HomePageTest,
                         ::testing::Values(HomePageCase{"Address", "homepage=https://school.example.net/ko",
                                                        "https://school.example.net/ko"},
                                           HomePageCase{"Empty", "homepage=", ""},
                                           HomePageCase{"NotAWebAddress", "homepage=/usr/bin/xterm", ""},
                                           HomePageCase{"NoKey", "", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanta::e2e
