#pragma once
// Statements of one transaction on the study records' connection; the first
// failure is kept for the report.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>

namespace orvanta::study {

class StudySql {
 public:
  explicit StudySql(QSqlDatabase database) : database_(std::move(database)) {}

  // Runs one statement with `values` bound in order, ready to step through
  // its rows; nothing when it failed.
  std::optional<QSqlQuery> Run(const QString& sql, const QVariantList& values = {});
  // The first value of the first row, or an invalid value (also on failure).
  QVariant Value(const QString& sql, const QVariantList& values = {});

  const QString& FirstError() const { return firstError_; }

 private:
  QSqlDatabase database_;
  QString firstError_;
};

}  // namespace orvanta::study
