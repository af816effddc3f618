#pragma once
#include <QWebEngineUrlSchemeHandler>

#include "platform/movie/served_files.h"

class QIODevice;

namespace orvanta {

class MovieReadAhead;

// Answers requests of the movie scheme: the page and its script from the
// library's resources, and files that ServedFiles allows, from memory when
// `readAhead` holds them as they are on disk at the request, else from the
// disk. Everything else fails as "not found", whoever asks.
class MovieSchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
 public:
  MovieSchemeHandler(const QString& programFolder, QObject* parent = nullptr);
  MovieSchemeHandler(const QString& playerFolder, const QString& lessonsFolder,
                     const MovieReadAhead* readAhead = nullptr, QObject* parent = nullptr);

  void requestStarted(QWebEngineUrlRequestJob* job) override;

  // The open device that answers a request for the scheme path `path`,
  // owned by `owner`; null when the path is not served.
  QIODevice* Open(const QString& path, QObject* owner) const;

  // The scheme path of the page itself.
  static QString PagePath();

 private:
  ServedFiles files_;
  const MovieReadAhead* readAhead_;
};

}  // namespace orvanta
