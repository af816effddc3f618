// GoogleTest main for tests that need a Qt application object. Listing the
// tests (which the build does, without a display) needs none.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#ifdef ORVANTA_OFFSCREEN
// These tests need no display; Qt's offscreen platform also has no desktop
// opener of its own, so the tests decide what the opener does.
static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
#endif

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QApplication> app;
  if (!::testing::GTEST_FLAG(list_tests)) app = std::make_unique<QApplication>(argc, argv);
  return RUN_ALL_TESTS();
}
