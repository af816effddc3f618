/*
 * Compares the scheme of each intercepted request with three permitted ones and blocks every
 * other.
 */
#include "platform/movie/scheme_guard.h"

#include "platform/movie/movie_scheme.h"

namespace orvanta {

void SchemeGuard::interceptRequest(QWebEngineUrlRequestInfo& info) {
  const QString scheme = info.requestUrl().scheme();
  info.block(scheme != kMovieScheme && scheme != "data" && scheme != "blob");
}

}  // namespace orvanta
