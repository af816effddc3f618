#pragma once
// Where the settings file of a lesson tree lives. A tree whose folder the
// user can write keeps its settings beside it, in "setting/system.ini"
// (the "setting" folder is made when the tree has none). An installed tree
// (a folder the user cannot write) keeps them in the user's configuration
// folder instead, starting from a copy of the tree's own file when it has
// one.
#include <QString>

namespace orvanta {

class SettingsLocation {
 public:
  // `userConfigFolder` is $XDG_CONFIG_HOME (see UserConfigFolder()).
  // `ownTree` tells the program's own lessons from a tree given with
  // --content: each tree keeps its own course, so another tree's settings
  // get a file of their own beside the program's.
  SettingsLocation(QString treeFolder, QString userConfigFolder, bool ownTree);

  // The settings file's path. A writable tree without a "setting" folder
  // gets one; in the user's folder, the folder is made and the tree's own
  // file copied there the first time. A failure leaves the settings at their
  // defaults, as a missing file does.
  QString SettingsFile() const;

  // $XDG_CONFIG_HOME, or ~/.config when it is not set or not absolute.
  static QString UserConfigFolder();

 private:
  bool TreeKeepsSettings() const;
  QString UserSettingsFile() const;

  QString treeFolder_;
  QString userConfigFolder_;
  bool ownTree_;
};

}  // namespace orvanta
