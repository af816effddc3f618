/*
 * Passes every read and update to the profile functions with the one path fixed at construction;
 * single-key and multi-key writes take the same route.
 */
#include "services/settings_store.h"

#include "platform/profile/atomic_replace.h"
#include "platform/profile/profile_file.h"

namespace orvanta {

SettingsStore::SettingsStore(QString settingsFile) : path_(std::move(settingsFile)) {
  profile::RemoveStaleTemporaryFiles(path_);
}

QString SettingsStore::ReadSetting(const QString& section, const QString& key, const QString& fallback) const {
  return profile::ReadProfileString(path_, section, key, fallback);
}

void SettingsStore::WriteSetting(const QString& section, const QString& key, const QString& value) {
  // The result is dropped; a caller that must know whether the value landed calls WriteSettings
  // itself.
  WriteSettings(section, {{key, value}});
}

bool SettingsStore::WriteSettings(const QString& section, const SettingEntries& entries) {
  return profile::WriteProfileStrings(path_, section, entries);
}

}  // namespace orvanta
