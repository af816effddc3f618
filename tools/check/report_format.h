#pragma once
// The two forms of a check's report: lines for people, JSON for programs.
#include <QByteArray>
#include <QString>

#include "tools/check/check_report.h"

namespace orvanta {

// One line per finding ("PATH: problem: WHAT"), then a summary line.
QString FormatReportText(const CheckReport& report);

// The same as one JSON object.
QByteArray FormatReportJson(const CheckReport& report);

}  // namespace orvanta
