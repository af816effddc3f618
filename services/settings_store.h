#pragma once
// The user's state between runs, in the settings file SettingsLocation
// chose. No cache: every read and write goes to the file at once. Text is
// GB18030 (a file with a UTF-8 or UTF-16LE byte-order mark keeps its
// encoding); every write replaces the file atomically and durably.
#include <QString>

#include "services/settings.h"

namespace orvanta {

class SettingsStore final : public Settings {
 public:
  // Removes temporary files that writes of an earlier run left behind when
  // it was killed half-way.
  explicit SettingsStore(QString settingsFile);

  // The stored text of `key`, or `fallback` when the file, section or key is
  // missing; a key with nothing after "=" gives "".
  QString ReadSetting(const QString& section, const QString& key, const QString& fallback) const override;

  // Failures are silent: the running program keeps the values it holds, and
  // the file is whole, old or new.
  void WriteSetting(const QString& section, const QString& key, const QString& value) override;

  // Several keys of one section in one atomic update of the file, in the
  // given order: either all of them land or none. True when they landed and
  // the folder was flushed.
  bool WriteSettings(const QString& section, const SettingEntries& entries) override;

 private:
  QString path_;
};

}  // namespace orvanta
