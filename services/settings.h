#pragma once
// The settings file as the rest of the program sees it: text values of keys
// in sections. SettingsStore keeps them in the file; tests use a fake.
#include <QString>
#include <utility>
#include <vector>

namespace orvanta {

// Keys of one section with their values, in the order they are written.
using SettingEntries = std::vector<std::pair<QString, QString>>;

class Settings {
 public:
  virtual ~Settings() = default;

  // The stored text of `key`, or `fallback` when the file, section or key is
  // missing; a key with nothing after "=" gives "".
  virtual QString ReadSetting(const QString& section, const QString& key, const QString& fallback) const = 0;

  // Failures are silent: the running program keeps the values it holds.
  virtual void WriteSetting(const QString& section, const QString& key, const QString& value) = 0;

  // Several keys of one section in one update, in the given order: either
  // all of them land or none. True when they landed.
  virtual bool WriteSettings(const QString& section, const SettingEntries& entries) = 0;
};

}  // namespace orvanta
