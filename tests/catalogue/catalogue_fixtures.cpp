/*
 * Supplies the catalogue tests with fixture files, the built helper, an in-place field rename and
 * the expected rows.
 */
#include "tests/catalogue/catalogue_fixtures.h"

#include <QDir>
#include <QFile>

namespace orvanta {
namespace {

QByteArray Utf16(const QString& text) {
  // The size is in bytes, two per UTF-16 unit; the array copies them.
  return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

}  // namespace

QByteArray FixtureBytes(const char* name) {
  QFile file(
      QDir(qEnvironmentVariable("ORVANTA_TEST_DATA")).filePath(QStringLiteral("catalogue/") + QString::fromUtf8(name)));
  // An unreadable fixture gives an empty array, not an error.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CatalogueHelper RealHelper() {
  return {QStringLiteral(CATALOGUE_READER)};
}

bool RenameField(QByteArray& database, const QString& from, const QString& to) {
  const QByteArray old = Utf16(from);
  const qsizetype at = database.indexOf(old);
  // Checked before any change, so a refused rename leaves the database untouched.
  if (from.size() != to.size() || at < 0 || database.indexOf(old, at + 1) >= 0) return false;
  database.replace(at, old.size(), Utf16(to));
  return true;
}

// The repeated title has another folder, "2b", so the two rows remain distinguishable.
QList<CourseRecord> BasicRecords() {
  return {
      {QStringLiteral("第一课 基本会话"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("0")},
      {QStringLiteral("第二课 问候语"), QStringLiteral("2"), QStringLiteral("12"), QStringLiteral("5")},
      {QStringLiteral("Lesson 3 (ASCII only)"), QStringLiteral("3"), QStringLiteral("7"), QStringLiteral("2")},
      {QStringLiteral("第二课 问候语"), QStringLiteral("2b"), QStringLiteral("1"), QStringLiteral("1")},
  };
}

}  // namespace orvanta
