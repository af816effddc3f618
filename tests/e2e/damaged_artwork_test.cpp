// A damaged skin at start-up: the real program tells the user which file is
// broken, as for any broken layout, and ends instead of showing grey buttons.
#include <gtest/gtest.h>

#include <QFile>

#include "tests/support/program_under_test.h"

namespace orvanta::e2e {
namespace {

constexpr QSize kMainWindowSize(800, 600);
constexpr const char* kSkin = "assets/main/kechengbtn_up.jpg";

struct Damage {
  const char* name;
  bool removed;  // else cut to half its size
};

class DamagedSkinAtStartUp : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedSkinAtStartUp, IsToldByNameAndTheProgramEnds) {
  ProgramUnderTest program;
  ASSERT_TRUE(program.CopyFolder("assets")) << program.Error().toStdString();
  const QByteArray whole = program.Folder().read(kSkin);
  ASSERT_FALSE(whole.isEmpty());
  ASSERT_TRUE(QFile::remove(program.Folder().file(kSkin)));
  if (!GetParam().removed) program.Folder().write(kSkin, whole.first(whole.size() / 2));

  ASSERT_TRUE(program.Launch()) << program.Error().toStdString();
  XWindow box = 0;
  ASSERT_TRUE(program.WaitForOtherWindow(&box, kWindowTimeoutMs)) << "no message box came up\n"
                                                                  << program.Error().toStdString();
  EXPECT_NE(WindowRect(box).value_or(QRect()).size(), kMainWindowSize) << "the main window came up";
  ASSERT_TRUE(program.PressReturn(box));
  ASSERT_TRUE(program.WaitForExit(kReactionTimeoutMs)) << "the program runs on after the message";
  EXPECT_EQ(program.ExitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.ExitCode(), 1);
  // The message box's text is also the program's output, where it can be read.
  EXPECT_TRUE(program.Error().contains(program.Folder().file(kSkin))) << program.Error().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSkinAtStartUp,
                         ::testing::Values(Damage{"removed", true}, Damage{"cut_short", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace orvanta::e2e
