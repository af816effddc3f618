#pragma once
// A take's intonation in the main window: the phrase replay's page sound and
// loop, the movie's position, listen and repeat's takes, the comparison on
// the global thread pool, and the panel over the lower third of the movie,
// which any key or mouse press hides, or for a take without voice the words
// on the notice line, which go with it.
#include <QObject>
#include <QTimer>
#include <functional>

#include "windows/main/intonation_panel.h"
#include "windows/main/take_intonation.h"

namespace orvanta {

class MainWindow;
class MainWindowListen;
class PhraseReplay;

class MainWindowIntonation final : public QObject {
 public:
  using LogFigure = std::function<void(const LessonPage& page, const QDateTime& made, double semitones)>;

  MainWindowIntonation(MainWindow& window, MainWindowListen& listen, PhraseReplay& phrases, LogFigure logFigure);

  // Every command of the lesson player passes here.
  void CommandRuns();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show(const std::optional<IntonationPicture>& picture);

  MainWindow& window_;
  IntonationPanel* panel_;
  std::function<void(const QString& text)> tell_;
  QTimer playback_;
  TakeIntonation intonation_;
};

}  // namespace orvanta
