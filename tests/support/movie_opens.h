#pragma once
// Which movie files a program opens, in order, seen from outside through
// inotify. (Which movies the window asks for, MovieRequestLog tells: a movie
// read ahead plays without its file being opened.)
#include <QHash>
#include <QString>
#include <QStringList>

namespace orvanta::e2e {

class MovieOpenLog {
 public:
  // Watches `movieFolder` and every folder below it.
  explicit MovieOpenLog(const QString& movieFolder);
  ~MovieOpenLog();
  MovieOpenLog(const MovieOpenLog&) = delete;
  MovieOpenLog& operator=(const MovieOpenLog&) = delete;

  bool watching() const { return fd_ >= 0; }

  // The files opened since the last call, as paths under the movie folder
  // ("head.swf", "1/kewen/2.swf"), oldest first.
  QStringList Take();

 private:
  int fd_ = -1;
  QHash<int, QString> folders_;  // watch descriptor -> folder under the movie folder ("" or "1/kewen/")
};

}  // namespace orvanta::e2e
