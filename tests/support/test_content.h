#pragma once
// The test content tree: the lesson movies of course folder "1" (three
// lesson-text pages, three word pages and its full-text movie) plus the
// intro movie, and the settings that choose that course. Each movie is one
// plain colour, so one pixel of the movie area tells which movie plays.
#include <QColor>
#include <QRgb>
#include <QString>
#include <vector>

namespace orvanta::e2e {

struct TestMovie {
  QString name;  // path under "movie/", also the movie's name in tests
  QColor colour;
};

const std::vector<TestMovie>& TestMovies();

// Writes every test movie under `movieFolder`. The movies are made once per
// process and copied afterwards. Returns false when they cannot be written;
// `why` says how.
bool WriteTestMovies(const QString& movieFolder, QString* why);

// The colour of the test movie `name` ("1/kewen/1.swf"); invalid for none.
QColor MovieColour(const QString& name);

// The name of the test movie whose colour `pixel` shows, or an empty string
// (black while a movie loads, a notice, anything else).
QString MovieOfColour(QRgb pixel);

// Settings of course folder "1" with the given page counts; the installation
// prompt counts as answered, so the window starts enabled.
QString CourseSettings(const QString& textPages, const QString& wordPages);

}  // namespace orvanta::e2e
