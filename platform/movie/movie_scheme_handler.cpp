#include "platform/movie/movie_scheme_handler.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QWebEngineUrlRequestJob>

#include "platform/movie/movie_scheme.h"

namespace orvanta {

namespace {

const QHash<QString, QString> kPageResources = {
    {"/movie.html", ":/orvanta/movie/movie.html"},
    {"/movie.js", ":/orvanta/movie/movie.js"},
};

QByteArray contentType(const QString& file) {
  static const QHash<QString, QByteArray> types = {
      {"html", "text/html"},
      {"js", "text/javascript"},
      {"wasm", "application/wasm"},
      {"ttf", "font/ttf"},
      {"swf", "application/x-shockwave-flash"},
      {"json", "application/json"},
      {"map", "application/json"},
  };
  return types.value(QFileInfo(file).suffix().toLower(), "application/octet-stream");
}

}  // namespace

MovieSchemeHandler::MovieSchemeHandler(const QString& programDir, QObject* parent)
    : MovieSchemeHandler(programDir, programDir, parent) {}

MovieSchemeHandler::MovieSchemeHandler(const QString& playerDir, const QString& lessonsDir, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), files_(playerDir, lessonsDir) {}

QString MovieSchemeHandler::PagePath() {
  return "/movie.html";
}

void MovieSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  if (job->requestMethod() != "GET" || url.host() != kMovieHost) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  const QString path = url.path(QUrl::FullyDecoded);
  const QString file = kPageResources.contains(path) ? kPageResources.value(path) : files_.FileFor(path);
  auto* device = new QFile(file, job);
  if (file.isEmpty() || !device->open(QIODevice::ReadOnly)) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  job->reply(contentType(file), device);
}

}  // namespace orvanta
