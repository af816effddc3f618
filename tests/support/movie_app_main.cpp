// GoogleTest main for the movie view: the movie scheme must be known before
// the application object exists. Listing the tests needs no display.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/movie/movie_scheme.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QApplication> app;
  if (!::testing::GTEST_FLAG(list_tests)) {
    orvanta::RegisterMovieScheme();
    app = std::make_unique<QApplication>(argc, argv);
  }
  return RUN_ALL_TESTS();
}
