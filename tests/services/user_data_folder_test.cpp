// The user's data folder follows $XDG_DATA_HOME only when it is absolute,
// as the XDG base directory rules say.
#include "services/lesson_tree/user_data_folder.h"

#include <gtest/gtest.h>

#include <QDir>

namespace orvanta {
namespace {

TEST(UserDataFolderTest, OnlyAnAbsoluteDataHomeCounts) {
  const QByteArray saved = qgetenv("XDG_DATA_HOME");
  qputenv("XDG_DATA_HOME", "relative/data");
  EXPECT_EQ(UserDataFolder(), QDir::homePath() + "/.local/share");
  qputenv("XDG_DATA_HOME", "/somewhere/data");
  EXPECT_EQ(UserDataFolder(), "/somewhere/data");
  qputenv("XDG_DATA_HOME", saved);
}

}  // namespace
}  // namespace orvanta
