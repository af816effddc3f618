#include "tools/check/report_format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvanta {
namespace {

using Level = CheckFinding::Level;

QString LevelName(Level level) {
  return level == Level::Problem ? QStringLiteral("problem") : QStringLiteral("warning");
}

QString Counted(int n, const QString& one) {
  return QStringLiteral("%1 %2%3").arg(n).arg(one, n == 1 ? "" : "s");
}

QString Status(const CheckReport& report) {
  switch (report.ExitCode()) {
    case 0:
      return QStringLiteral("complete");
    case 1:
      return QStringLiteral("problems");
    default:
      return QStringLiteral("cannot-check");
  }
}

QString Summary(const CheckReport& report) {
  const QString head = QStringLiteral("orvanta-check: %1: ").arg(report.tree);
  if (!report.cannotCheck.isEmpty()) return head + QStringLiteral("cannot check: ") + report.cannotCheck;
  const QString counted =
      QStringLiteral("%1, %2 checked: ")
          .arg(Counted(report.courses, QStringLiteral("course")), Counted(report.filesChecked, QStringLiteral("file")));
  const int problems = report.Count(Level::Problem), warnings = report.Count(Level::Warning);
  const QString verdict = problems ? Counted(problems, QStringLiteral("problem")) : QStringLiteral("complete");
  return head + counted + verdict +
         (warnings ? QStringLiteral(", ") + Counted(warnings, QStringLiteral("warning")) : "");
}

}  // namespace

QString FormatReportText(const CheckReport& report) {
  QString text;
  for (const CheckFinding& f : report.findings)
    text += QStringLiteral("%1: %2: %3\n").arg(f.path, LevelName(f.level), f.what);
  return text + Summary(report) + QLatin1Char('\n');
}

QByteArray FormatReportJson(const CheckReport& report) {
  QJsonArray findings;
  for (const CheckFinding& f : report.findings)
    findings.append(QJsonObject{{"level", LevelName(f.level)}, {"path", f.path}, {"what", f.what}});
  QJsonObject object{{"tree", report.tree},
                     {"status", Status(report)},
                     {"courses", report.courses},
                     {"filesChecked", report.filesChecked},
                     {"problems", report.Count(Level::Problem)},
                     {"warnings", report.Count(Level::Warning)},
                     {"findings", findings}};
  if (!report.cannotCheck.isEmpty()) object.insert("cannotCheck", report.cannotCheck);
  return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

}  // namespace orvanta
