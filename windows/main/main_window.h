#pragma once
// The main window "main": the skinned 800 x 600 window with the movie area
// and the eight commands. It only shows what the lesson player decides.
#include <QWidget>
#include <functional>
#include <memory>

#include "windows/layout/layout_widgets.h"
#include "windows/main/continue_offer.h"
#include "windows/main/lesson_player_ports.h"

namespace orvanta {

class LessonPlayer;

class MovieFullScreen;
class MovieView;
class NoticeLine;
class NoticeLineWidget;
class VoiceMeter;

class MainWindow final : public QWidget, public MainWindowView, public MovieSink, public OfferView {
  Q_OBJECT
 public:
  // The movie area plays the movies of `lessonsFolder` with the player of
  // `programFolder`.
  MainWindow(QString programFolder, QString lessonsFolder, const WindowLayout& layout);
  ~MainWindow() override;

  // Sends the clicks of the eight commands to `player`.
  void Attach(LessonPlayer& player);

  MovieView& Movie() const { return *movie_; }
  // Listen and repeat's place in the skin.
  VoiceMeter& Voice() const { return *voice_; }
  const LayoutWidgets& Controls() const { return *controls_; }
  // The line over the movie that tells the learner what plays and what went
  // wrong while the lesson plays on.
  NoticeLine& Notices() const;

  // What the keys need besides the movie: the state of the paging buttons
  // and the full screen.
  bool IsButtonShown(MainButton button) const;
  bool IsMovieFullScreen() const;
  void SetMovieFullScreen(bool on);
  // What a click on the continue offer does.
  void SetOfferTaker(std::function<void()> take) { takeOffer_ = std::move(take); }

  // The main window itself, or the movie while it fills the screen.
  bool OwnsTopLevel(const QWidget* topLevel) const;

  // MainWindowView
  void SetButtonVisible(MainButton button, bool visible) override;
  void SetPictureVisible(SelectedPicture picture, bool visible) override;
  void SetTitle(const QString& title) override;
  void SetValueLabel(ValueLabel label, const QString& text) override;
  void SetWindowEnabled(bool enabled) override;
  void EndProgram() override;

  // MovieSink
  void SetMovie(const QString& relativeBackslashPath) override;
  void ReadAhead(const QStringList& relativeBackslashPaths) override;

  // OfferView
  void ShowOffer(const QString& text) override;
  void HideOffer() override;

 protected:
  // Closing the main window ends the program, whatever else is showing.
  void closeEvent(QCloseEvent* event) override;

 private:
  QString programFolder_;
  QString lessonsFolder_;
  MovieView* movie_ = nullptr;
  VoiceMeter* voice_ = nullptr;
  std::unique_ptr<orvanta::MovieFullScreen> fullScreen_;
  std::unique_ptr<LayoutWidgets> controls_;
  std::function<void()> takeOffer_;
  QWidget* offer_ = nullptr;
  NoticeLineWidget* notice_ = nullptr;
};

}  // namespace orvanta
