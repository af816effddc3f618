#pragma once
// The study records' tables, as steps from an empty file: step N brings the
// file from schema version N to N + 1 (`PRAGMA user_version`). A new version
// adds a step and never changes an old one, so every older file can follow.
#include <QStringList>
#include <vector>

namespace orvanta::study {

const std::vector<QStringList>& StudySchemaSteps();

}  // namespace orvanta::study
