// make_three_years FILE: writes three years of daily study into FILE, ending
// now, for timing orvanta-study on it.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

#include "bench/study/three_years.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  if (argc != 2 || QFile::exists(QString::fromLocal8Bit(argv[1]))) {
    std::fprintf(stderr, "usage: make_three_years NEW-FILE\n");
    return 2;
  }
  const orvanta::study::StudyTime now = orvanta::study::StudyNow();
  return orvanta::study::MakeThreeYearsOfStudy(QString::fromLocal8Bit(argv[1]), now) ? 0 : 1;
}
