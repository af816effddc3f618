/*
 * Lets an address through only when it parses strictly, names a host and uses http or https;
 * otherwise returns an empty string.
 */
#include "windows/main/home_page.h"

#include <QUrl>

namespace orvanta {

QString HomePageToOpen(const QString& configured) {
  const QString trimmed = configured.trimmed();
  const QUrl url(trimmed, QUrl::StrictMode);
  const bool web = url.isValid() && !url.host().isEmpty() &&
                   (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
  return web ? trimmed : QString();
}

}  // namespace orvanta
