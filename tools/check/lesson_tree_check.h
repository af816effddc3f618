#pragma once
// Checks a lesson tree the way the player will read it: the catalogue, each
// course's folder, page counts and movies, the intro movie, the course played
// on a first run, the sound cues, the introductory program and the
// installers. Needs no display.
#include <QString>
#include <functional>

#include "catalogue/catalogue_helper.h"
#include "tools/check/check_report.h"

namespace orvanta {

struct LessonTreeCheckOptions {
  QString tree;  // the folder that holds movie/, data/, music/, ...
  CatalogueHelper helper;
  // Told after each file is checked; may be empty.
  std::function<void(int done, int total)> progress;
};

CheckReport CheckLessonTree(const LessonTreeCheckOptions& options);

}  // namespace orvanta
