#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>

namespace orvanta {

// The URL scheme through which the movie page reaches Ruffle, the font and
// the movies: "orvanta://app/<area>/<path>". Nothing else is reachable.
inline constexpr char kMovieScheme[] = "orvanta";
inline constexpr char kMovieHost[] = "app";

// Makes the scheme known to the web engine. Call once in main(), before the
// QApplication is created (the engine reads the list at start-up);
// PrepareWebEngine() does.
void RegisterMovieScheme();

// The scheme URL of an absolute path on the scheme's host ("/movie/1/a.swf").
QUrl MovieSchemeUrl(const QString& path);

}  // namespace orvanta
