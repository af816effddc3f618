/*
 * Prepares, binds and runs single statements, remembering the error of the first that fails.
 */
#include "services/study/study_sql.h"

#include <QSqlError>

namespace orvanta::study {

std::optional<QSqlQuery> StudySql::Run(const QString& sql, const QVariantList& values) {
  QSqlQuery query(database_);
  // Rows can only be stepped through forwards, which spares Qt from keeping those already read.
  query.setForwardOnly(true);
  bool ran = query.prepare(sql);
  for (const QVariant& value : values) query.addBindValue(value);
  ran = ran && query.exec();
  if (ran) return query;
  // Later failures often only follow from the first, so they do not replace it.
  if (firstError_.isEmpty()) firstError_ = query.lastError().text() + QStringLiteral(" (") + sql + u')';
  return std::nullopt;
}

QVariant StudySql::Value(const QString& sql, const QVariantList& values) {
  auto query = Run(sql, values);
  return query && query->next() ? query->value(0) : QVariant();
}

}  // namespace orvanta::study
