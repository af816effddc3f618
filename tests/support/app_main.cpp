// GoogleTest main for tests that need a Qt application object (widgets
// included; QT_QPA_PLATFORM=offscreen where no display is needed). Listing the
// tests (which the build does, without a display) needs none.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QApplication> app;
  if (!::testing::GTEST_FLAG(list_tests)) app = std::make_unique<QApplication>(argc, argv);
  return RUN_ALL_TESTS();
}
