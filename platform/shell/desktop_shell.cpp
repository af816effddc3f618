#include "platform/shell/desktop_shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace orvanta {

bool DesktopShell::OpenAddress(const QString& address) {
  const QUrl url(address, QUrl::StrictMode);
  return url.isValid() && QDesktopServices::openUrl(url);
}

StartOutcome DesktopShell::StartProgram(const QString& nativePath) {
  const QFileInfo file(nativePath);
  if (!file.exists()) return StartOutcome::Missing;
  if (!file.isFile()) return StartOutcome::Refused;
  // The program is started directly, never through a command shell, so
  // nothing in its path is interpreted.
  const bool started = file.isExecutable() ? QProcess::startDetached(file.absoluteFilePath(), {}, file.absolutePath())
                                           : QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
  return started ? StartOutcome::Started : StartOutcome::Refused;
}

}  // namespace orvanta
