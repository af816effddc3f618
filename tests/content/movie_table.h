#pragma once
// The demo movie table content/movies.tsv: which movie shows which colour
// and which line.

#include <QString>
#include <vector>

namespace orvanta {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

struct MovieRow {
  QString path;  // under movie/, with forward slashes
  Rgb colour;
  QString caption, korean, chinese;
};

// Rows of the table at `file`, comment lines skipped. Fails the calling test
// (and returns what it has) for a row it cannot read.
std::vector<MovieRow> readMovieTable(const QString& file);

// Euclidean distance between two colours.
double colourDistance(Rgb a, Rgb b);

}  // namespace orvanta
