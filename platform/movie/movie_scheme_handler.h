#pragma once
#include <QWebEngineUrlSchemeHandler>

#include "platform/movie/served_files.h"

namespace orvanta {

// Answers requests of the movie scheme: the page and its script from the
// library's resources, and files that ServedFiles allows. Everything else
// fails as "not found", whoever asks.
class MovieSchemeHandler : public QWebEngineUrlSchemeHandler {
  Q_OBJECT
 public:
  MovieSchemeHandler(const QString& programDir, QObject* parent = nullptr);
  MovieSchemeHandler(const QString& playerDir, const QString& lessonsDir, QObject* parent = nullptr);

  void requestStarted(QWebEngineUrlRequestJob* job) override;

  // The scheme path of the page itself.
  static QString PagePath();

 private:
  ServedFiles files_;
};

}  // namespace orvanta
