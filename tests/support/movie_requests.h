#pragma once
// Which movies a program handed its movie view, in order, read from the
// lines the view logs under "orvanta.movie.request" in the program's output.
// Whether a movie file is opened tells nothing here: the movies likely to
// come next are read ahead, and a turn to one of them opens no file.
#include <QString>
#include <QStringList>

namespace orvanta::e2e {

class MovieRequestLog {
 public:
  // The rule that makes the program log the movies it is handed; set it in
  // QT_LOGGING_RULES before the program starts.
  static constexpr char kLoggingRule[] = "orvanta.movie.request.debug=true";

  // Reads `outputFile` from its present end; paths count from `movieFolder`.
  MovieRequestLog(QString outputFile, const QString& movieFolder);

  // The movies handed over since the last call, as paths under the movie
  // folder ("head.swf", "1/kewen/2.swf"), oldest first.
  QStringList Take();

 private:
  QString outputFile_;
  QStringList moviePrefixes_;  // the folder as given and as the file system resolves it
  qint64 read_ = 0;
};

}  // namespace orvanta::e2e
