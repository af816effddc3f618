#pragma once
// What a check of a lesson tree found: one finding per problem, warning or
// note, each naming a path under the tree. Only problems fail the check.
#include <QString>
#include <vector>

namespace orvanta {

struct CheckFinding {
  enum class Level { Problem, Warning, Note };
  Level level = Level::Problem;
  // Relative to the tree, with "/" separators; a byte of a name that is not
  // UTF-8 is kept as U+DC80 + the byte.
  QString path;
  QString what;

  friend bool operator==(const CheckFinding&, const CheckFinding&) = default;
};

struct CheckReport {
  QString tree;         // the folder checked
  QString cannotCheck;  // why the tree could not be checked at all; empty when it was
  std::vector<CheckFinding> findings;
  int courses = 0;  // catalogue rows read
  int filesChecked = 0;

  int Count(CheckFinding::Level level) const;
  // 0 complete (warnings and notes allowed), 1 problems found, 2 could not
  // check.
  int ExitCode() const;
};

}  // namespace orvanta
