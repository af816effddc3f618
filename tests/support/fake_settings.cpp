/*
 * Answers settings calls from a map in memory and adds one line to the log for each call, so a
 * test sees reads and writes in the order they were made.
 */
#include "tests/support/fake_settings.h"

namespace orvanta {

QString FakeSettings::ReadSetting(const QString& section, const QString& key, const QString& fallback) const {
  // The log line is the same whether the entry exists or the fallback answers.
  log_ << QStringLiteral("read %1/%2").arg(section, key);
  const auto found = values.find(section + QLatin1Char('/') + key);
  return found == values.end() ? fallback : found->second;
}

void FakeSettings::WriteSetting(const QString& section, const QString& key, const QString& value) {
  log_ << QStringLiteral("write %1/%2=%3").arg(section, key, value);
  values[section + QLatin1Char('/') + key] = value;
}

bool FakeSettings::WriteSettings(const QString& section, const SettingEntries& entries) {
  QStringList keys;
  for (const auto& [key, value] : entries) keys << key + QLatin1Char('=') + value;
  // The whole batch makes one log line, in the order the entries iterate.
  log_ << QStringLiteral("write %1: %2").arg(section, keys.join(QStringLiteral("; ")));
  for (const auto& [key, value] : entries) values[section + QLatin1Char('/') + key] = value;
  return true;
}

}  // namespace orvanta
