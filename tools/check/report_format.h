#pragma once
// The two forms of a check's report: lines for people, JSON for programs.
#include <QByteArray>
#include <QString>

#include "tools/check/check_report.h"

namespace orvanta {

// One line per finding ("PATH: problem: WHAT"), then a summary line. Control
// and format characters show as escapes ("\x1b", "\n", "\u202e"), a
// backslash as "\\", and a byte of a name that is not UTF-8 as "\xNN".
QString FormatReportText(const CheckReport& report);

// The same as one JSON object; a byte of a name that is not UTF-8 comes as
// the escape "\udc80" + the byte, as Python's os.fsdecode() has it.
QByteArray FormatReportJson(const CheckReport& report);

}  // namespace orvanta
