/*
 * Remembers how far the program's output has been read, and on each call parses only the complete
 * lines added since, keeping those with the movie view's prefix.
 */
#include "tests/support/movie_requests.h"

#include <QFile>
#include <QFileInfo>

namespace orvanta::e2e {

namespace {
const QByteArray kLinePrefix = "orvanta.movie.request: ";
}

// Members are initialised in declaration order, so outputFile_ is set before its size is taken for
// read_.
MovieRequestLog::MovieRequestLog(QString outputFile, const QString& movieFolder)
    : outputFile_(std::move(outputFile)),
      moviePrefixes_{movieFolder + '/', QFileInfo(movieFolder).canonicalFilePath() + '/'},
      read_(QFileInfo(outputFile_).size()) {}

QStringList MovieRequestLog::Take() {
  QFile output(outputFile_);
  if (!output.open(QIODevice::ReadOnly) || !output.seek(read_)) return {};
  const QByteArray text = output.readAll();
  // For "a\nb" this is 2, and "b" is read again next time; without a newline lastIndexOf gives -1,
  // so nothing is consumed.
  const qsizetype complete = text.lastIndexOf('\n') + 1;  // a line still being written waits
  read_ += complete;
  QStringList movies;
  for (const QByteArray& line : text.left(complete).split('\n')) {
    if (!line.startsWith(kLinePrefix)) continue;
    QString path = QString::fromUtf8(line.mid(kLinePrefix.size()));
    for (const QString& prefix : moviePrefixes_) {
      // A path under neither form of the folder is reported whole.
      if (!path.startsWith(prefix)) continue;
      path = path.mid(prefix.size());
      break;
    }
    movies << path;
  }
  return movies;
}

}  // namespace orvanta::e2e
