#pragma once
// Stand-ins for everything the lesson player talks to. Every call lands in
// one ordered log, so tests can check both the resulting state and the order
// of the steps.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <ostream>

#include "tests/support/fake_settings.h"
#include "windows/main/lesson_player.h"

namespace orvanta {

class FakeMainWindow final : public MainWindowView,
                             public MovieSink,
                             public DialogOpener,
                             public Shell,
                             public MessageBoxService {
 public:
  FakeMainWindow();

  // A player wired to this fake and its settings.
  LessonPlayer MakePlayer();
  LessonPlayerPorts MakePorts();

  bool hasCourseDialog = true;
  bool hasInstallPrompt = true;
  bool browserAvailable = true;
  StartOutcome startOutcome = StartOutcome::Started;

  QStringList log;
  FakeSettings settings{&log};  // its reads and writes in the same log
  std::map<MainButton, bool> buttonVisible;
  std::map<SelectedPicture, bool> pictureVisible;
  std::map<ValueLabel, QString> valueLabel;
  QString title = QStringLiteral("提示：");
  QString movie;
  QStringList readAhead;  // the latest list asked for
  bool windowEnabled = true;
  bool ended = false;

  // The movies set since the log was last cleared, in order.
  QStringList Movies() const;
  void SetButtonVisible(MainButton button, bool visible) override;
  void SetPictureVisible(SelectedPicture picture, bool visible) override;
  void SetTitle(const QString& text) override;
  void SetValueLabel(ValueLabel label, const QString& text) override;
  void SetWindowEnabled(bool enabled) override;
  void EndProgram() override;
  void SetMovie(const QString& relativeBackslashPath) override;
  void ReadAhead(const QStringList& relativeBackslashPaths) override;
  bool ShowCourseDialog() override;
  bool ShowInstallPrompt() override;
  bool OpenAddress(const QString& address) override;
  StartOutcome StartProgram(const QString& nativePath) override;
  void ShowMessage(const QString& text) override;
};

// Readable QString values in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}

inline const QString kLessonsFolder = QStringLiteral("/opt/orvanta");
// The address the exit command opens while the settings name none.
inline const QString kBuiltInHomePage = QStringLiteral("https://built-in.example/");

}  // namespace orvanta
