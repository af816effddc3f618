// GoogleTest main for the movie view: the movie scheme must be known before
// the application object exists. The tests read what the screen shows, so
// they get an X display of their own, where no other test's window can
// cover theirs. Listing the tests needs no display.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/movie/engine_switches.h"
#include "tests/support/private_display.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<orvanta::PrivateDisplay> display;
  std::unique_ptr<QApplication> app;
  if (!::testing::GTEST_FLAG(list_tests)) {
    display = std::make_unique<orvanta::PrivateDisplay>();
    orvanta::PrepareWebEngine();
    app = std::make_unique<QApplication>(argc, argv);
  }
  return RUN_ALL_TESTS();
}
