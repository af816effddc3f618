/*
 * Parses a tab-separated movie table into rows, reporting an unreadable file or line as a test
 * failure, and measures how far apart two colours are.
 */
#include "tests/content/movie_table.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QStringList>
#include <cmath>

namespace orvanta {

std::vector<MovieRow> readMovieTable(const QString& file) {
  std::vector<MovieRow> rows;
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    ADD_FAILURE() << "cannot open " << file.toStdString();
    return rows;
  }
  for (const QString& line : QString::fromUtf8(f.readAll()).split('\n')) {
    if (line.isEmpty() || line.startsWith('#')) continue;
    const QStringList cells = line.split('\t');
    bool ok = cells.size() == 5 && cells[1].size() == 7 && cells[1].startsWith('#');
    // toUInt clears ok when the digits do not parse as hex, so the check below covers both shape
    // and colour; #ff8000 becomes 0xff8000 and splits into 255, 128, 0.
    const uint rgb = ok ? cells[1].mid(1).toUInt(&ok, 16) : 0;
    if (!ok) {
      ADD_FAILURE() << "bad row in " << file.toStdString() << ": " << line.toStdString();
      continue;
    }
    rows.push_back(
        {cells[0], Rgb{int(rgb >> 16), int(rgb >> 8 & 0xff), int(rgb & 0xff)}, cells[2], cells[3], cells[4]});
  }
  return rows;
}

double colourDistance(Rgb a, Rgb b) {
  return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
}

}  // namespace orvanta
