#include "windows/layout/lazy_window.h"

#include "platform/paths/program_path.h"

namespace orvanta {

void TellBrokenLayout(MessageBoxService& messages, const QString& purpose, const LayoutError& error) {
  const QString message = QStringLiteral("程序文件已损坏，无法%1：\n%2").arg(purpose, QString::fromUtf8(error.what()));
  // Also on the standard error, for whoever starts the program from a shell.
  qCritical("%s", qUtf8Printable(message));
  messages.ShowMessage(message);
}

WindowLayout LoadAssetLayout(const LayoutSource& source, const QString& layoutFile) {
  return LoadWindowLayout(NativePath(source.programFolder, QStringLiteral("\\assets\\") + layoutFile),
                          &source.pictures);
}

}  // namespace orvanta
