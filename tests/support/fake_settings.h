#pragma once
// The settings file for tests: values by "section/key", kept in memory, and
// every read and write in a log the test may share with its other fakes.
#include <QString>
#include <QStringList>
#include <map>

#include "services/settings.h"

namespace orvanta {

class FakeSettings final : public Settings {
 public:
  // Logs into `log` when given, else into its own.
  explicit FakeSettings(QStringList* log = nullptr) : log_(log ? *log : ownLog_) {}

  // "section/key" -> value; a missing entry reads as the fallback.
  std::map<QString, QString> values;

  // Logged as "read section/key".
  QString ReadSetting(const QString& section, const QString& key, const QString& fallback) const override;
  // Logged as "write section/key=value".
  void WriteSetting(const QString& section, const QString& key, const QString& value) override;
  // Logged as "write section: key=value; key=value".
  bool WriteSettings(const QString& section, const SettingEntries& entries) override;

  const QStringList& Log() const { return log_; }

 private:
  QStringList ownLog_;
  QStringList& log_;
};

}  // namespace orvanta
