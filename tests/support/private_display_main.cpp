// Test entry point for real widgets on an X display of this process's own.
// The hover tests move the real pointer and ask which window is under it, so
// they get a private Xvfb: tests running beside them on the shared display
// cannot move the pointer under their feet. Listing the tests needs no
// display at all.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>
#include <memory>

#include "tests/support/private_display.h"

int main(int argc, char** argv) {
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
  std::unique_ptr<orvanta::PrivateDisplay> display;
  std::unique_ptr<QApplication> app;
  if (!listing) {
    display = std::make_unique<orvanta::PrivateDisplay>();
    app = std::make_unique<QApplication>(argc, argv);
  }
  ::testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  app.reset();
  return result;
}
