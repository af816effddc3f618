#pragma once
#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

class QWebEngineProfile;
class QWebEngineView;
class QWidget;

namespace orvanta {

class MoviePage;

// One page with the player and the view that shows it. The page reports
// through its title (see page/movie_player.js); a crashed page loads itself again.
class MovieStage : public QObject {
  Q_OBJECT
 public:
  MovieStage(QWebEngineProfile& profile, QWidget& parent);
  ~MovieStage() override;

  QWebEngineView& View() const { return *view_; }
  // Runs `script` in the page; nothing while it is not ready.
  void Run(const QString& script);
  // The same, and `answer` gets the script's value; an invalid value while
  // the page is not ready.
  void Ask(const QString& script, const std::function<void(const QVariant&)>& answer);
  // Ends the page's own full screen, if it is in it.
  void LeavePageFullScreen();

 signals:
  void ready();
  void reported(const QString& title);
  // The page's process went down; the page is loading again.
  void crashed();
  void fullScreenRequested(bool on);

 private:
  std::unique_ptr<MoviePage> page_;
  QWebEngineView* view_;
  bool ready_ = false;
  bool fullScreen_ = false;
};

}  // namespace orvanta
