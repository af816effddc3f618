/*
 * Turns a finished check report into text for a terminal or into a JSON object. The text form
 * passes everything that came from the tree through an escaping step and ends with a one-line
 * verdict. The JSON form carries the same strings raw next to the counts, and takes its status
 * word from the report's exit code. Both only read the report.
 */
#include "tools/check/report_format.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvanta {
namespace {

using Level = CheckFinding::Level;

QString LevelName(Level level) {
  switch (level) {
    case Level::Problem:
      return QStringLiteral("problem");
    case Level::Warning:
      return QStringLiteral("warning");
    case Level::Note:
      break;
  }
  // Note leaves the switch by break, so this return serves it and also gives the function a value
  // on every path.
  return QStringLiteral("note");
}

// Adds a plain "s" unless n is 1, so 0 gives "0 files"; `one` must be a word with a regular
// plural.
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

// Names and catalogue texts come from the tree: a control character in one
// would reach the terminal (an escape sequence, or a line break that splits
// one finding into two), so they show as escapes, a backslash as "\\" to
// keep the escapes unambiguous, and a byte that is not UTF-8 as "\xNN".
QString Shown(const QString& text) {
  QString shown;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    const char16_t u = c.unicode();
    // A whole surrogate pair must be taken first: U+1F480 is D83D DC80, and its second half would
    // otherwise match the range for undecodable bytes below. The i++ skips that half. A lone
    // U+DCE9 does reach that range and shows as "\xe9", since u & 0xFF gives the byte back.
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
      shown += text.mid(i++, 2);
    else if (u == '\\')
      shown += QStringLiteral("\\\\");
    else if (u == '\n')
      shown += QStringLiteral("\\n");
    else if (u == '\t')
      shown += QStringLiteral("\\t");
    else if (u < 0x20 || u == 0x7F || (u >= 0xDC80 && u <= 0xDCFF))
      shown += QStringLiteral("\\x%1").arg(u & 0xFF, 2, 16, QLatin1Char('0'));
    else if ((u >= 0x80 && u <= 0x9F) || c.category() == QChar::Other_Format || c.isSurrogate())
      shown += QStringLiteral("\\u%1").arg(u, 4, 16, QLatin1Char('0'));
    else
      shown += c;
  }
  return shown;
}

QString Summary(const CheckReport& report) {
  const QString head = QStringLiteral("orvanta-check: %1: ").arg(Shown(report.tree));
  // A check that could not run has no meaningful counts, so the cause replaces them.
  if (!report.cannotCheck.isEmpty()) return head + QStringLiteral("cannot check: ") + Shown(report.cannotCheck);
  const QString counted =
      QStringLiteral("%1, %2 checked: ")
          .arg(Counted(report.courses, QStringLiteral("course")), Counted(report.filesChecked, QStringLiteral("file")));
  const int problems = report.Count(Level::Problem);
  QString verdict = problems ? Counted(problems, QStringLiteral("problem")) : QStringLiteral("complete");
  // Warnings and notes follow the verdict only when there are some, and do not change it:
  // "complete, 2 warnings" is possible.
  for (const auto& [level, name] : {std::pair{Level::Warning, "warning"}, {Level::Note, "note"}})
    if (const int n = report.Count(level)) verdict += QStringLiteral(", ") + Counted(n, QString::fromLatin1(name));
  return head + counted + verdict;
}

}  // namespace

QString FormatReportText(const CheckReport& report) {
  QString text;
  for (const CheckFinding& f : report.findings)
    text += QStringLiteral("%1: %2: %3\n").arg(Shown(f.path), LevelName(f.level), Shown(f.what));
  return text + Summary(report) + QLatin1Char('\n');
}

QByteArray FormatReportJson(const CheckReport& report) {
  QJsonArray findings;
  // No Shown() here: the JSON writer does its own escaping, and a second layer would hand programs
  // a changed name.
  for (const CheckFinding& f : report.findings)
    findings.append(QJsonObject{{"level", LevelName(f.level)}, {"path", f.path}, {"what", f.what}});
  QJsonObject object{{"tree", report.tree},
                     {"status", Status(report)},
                     {"courses", report.courses},
                     {"filesChecked", report.filesChecked},
                     {"problems", report.Count(Level::Problem)},
                     {"warnings", report.Count(Level::Warning)},
                     {"notes", report.Count(Level::Note)},
                     {"findings", findings}};
  if (!report.cannotCheck.isEmpty()) object.insert("cannotCheck", report.cannotCheck);
  return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

}  // namespace orvanta
