/*
 * Registers fallback families with QFont under both names of the face; Qt tries them in list
 * order.
 */
#include "platform/fonts/font_substitution.h"

#include <QFont>
#include <QStringList>

namespace orvanta {

void InstallFontSubstitutions() {
  const QStringList song = {QStringLiteral("AR PL UMing CN"), QStringLiteral("NanumGothic")};
  for (const QString& face : {QStringLiteral("宋体"), QStringLiteral("SimSun")}) QFont::insertSubstitutions(face, song);
}

}  // namespace orvanta
