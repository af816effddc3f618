/*
 * Turns a GET request on the scheme's host into an open device. requestStarted() screens the
 * method and host, then Open() tries the built-in page resources, the bytes read ahead and the
 * disk, in that order. The device is created as a child of the request job, so it goes with the
 * job and a finished or cancelled request needs no cleanup here.
 */
#include "platform/movie/movie_scheme_handler.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <QWebEngineUrlRequestJob>

#include "platform/movie/movie_read_ahead.h"
#include "platform/movie/movie_scheme.h"

namespace orvanta {

namespace {

// The page and its scripts (page/movie_page.qrc), served at the scheme's top.
QString PageResource(const QString& path) {
  static const QStringList pageFiles = {"movie.html",     "ruffle_names.js", "own_scheme.js", "sound_lead.js",
                                        "sound_clock.js", "frame_pacing.js", "movie_menu.js", "request_queue.js"};
  // Without its first character the path must equal a listed name: "/movie.html" gives
  // ":/orvanta/movie/movie.html", while "/a/movie.html" gives an empty string and is looked up as
  // a file instead.
  const QString name = path.mid(1);
  return path.startsWith('/') && pageFiles.contains(name) ? ":/orvanta/movie/" + name : QString();
}

QByteArray ContentType(const QString& file) {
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

// Takes over the device: one that does not open is deleted at once rather than left with its
// owner.
QIODevice* OpenedOrNull(QIODevice* device) {
  if (device->open(QIODevice::ReadOnly)) return device;
  delete device;
  return nullptr;
}

}  // namespace

MovieSchemeHandler::MovieSchemeHandler(const QString& programFolder, QObject* parent)
    : MovieSchemeHandler(programFolder, programFolder, nullptr, parent) {}

MovieSchemeHandler::MovieSchemeHandler(const QString& playerFolder, const QString& lessonsFolder,
                                       const MovieReadAhead* readAhead, QObject* parent)
    : QWebEngineUrlSchemeHandler(parent), files_(playerFolder, lessonsFolder), readAhead_(readAhead) {}

QString MovieSchemeHandler::PagePath() {
  return "/movie.html";
}

void MovieSchemeHandler::requestStarted(QWebEngineUrlRequestJob* job) {
  const QUrl url = job->requestUrl();
  if (job->requestMethod() != "GET" || url.host() != kMovieHost) {
    job->fail(QWebEngineUrlRequestJob::RequestDenied);
    return;
  }
  // Decoded before the lookup, so that "a%20b.swf" is matched as "a b.swf", the name on disk.
  const QString path = url.path(QUrl::FullyDecoded);
  QIODevice* device = Open(path, job);
  if (!device) {
    job->fail(QWebEngineUrlRequestJob::UrlNotFound);
    return;
  }
  // A link's type is that of the file it leads to.
  const auto* file = qobject_cast<QFile*>(device);
  job->reply(ContentType(file ? file->fileName() : path), device);
}

QIODevice* MovieSchemeHandler::Open(const QString& path, QObject* owner) const {
  if (const QString resource = PageResource(path); !resource.isEmpty()) return OpenedOrNull(new QFile(resource, owner));
  // The path is resolved once, for the memory and the disk alike.
  const QString file = files_.FileFor(path);
  // A path that is not served gives an empty file name, for which Bytes() returns null, so the
  // request falls through to the null device below.
  const QByteArray held = readAhead_ ? readAhead_->Bytes(file) : QByteArray();
  if (!held.isNull()) {
    auto* buffer = new QBuffer(owner);
    // The buffer shares the array's data, so the reply stays intact even if the read-ahead drops
    // the movie meanwhile.
    buffer->setData(held);
    return OpenedOrNull(buffer);
  }
  return file.isEmpty() ? nullptr : OpenedOrNull(new QFile(file, owner));
}

}  // namespace orvanta
