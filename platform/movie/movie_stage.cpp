/*
 * Keeps the player's page loaded and relays scripts into it and reports out of it. Scripts get
 * through only from the end of a load until the render process ends; outside that span they are
 * dropped, not queued, so the owner has to send its request again on ready().
 */
#include "platform/movie/movie_stage.h"

#include <QWebEngineFullScreenRequest>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "platform/movie/movie_page.h"

namespace orvanta {

MovieStage::MovieStage(QWebEngineProfile& profile, QWidget& parent)
    : page_(std::make_unique<MoviePage>(&profile)), view_(new QWebEngineView(&parent)) {
  page_->setBackgroundColor(Qt::black);
  QWebEngineSettings* settings = page_->settings();
  settings->setAttribute(QWebEngineSettings::PlaybackRequiresUserGesture, false);  // else movies play mute
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
  settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
  settings->setAttribute(QWebEngineSettings::JavascriptCanOpenWindows, false);
  settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
  settings->setAttribute(QWebEngineSettings::ErrorPageEnabled, false);
  settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);  // the player's menu entry
  view_->setPage(page_.get());
  view_->setContextMenuPolicy(Qt::NoContextMenu);

  connect(page_.get(), &QWebEnginePage::loadFinished, this, [this] {
    ready_ = true;
    emit ready();
  });
  connect(page_.get(), &QWebEnginePage::renderProcessTerminated, this, [this] {
    // Cleared before crashed() goes out, so a slot that calls Run() sends nothing to a page still
    // loading; loadFinished sets it again.
    ready_ = false;
    fullScreen_ = false;
    page_->load(MoviePage::PageUrl());
    emit crashed();
  });
  connect(page_.get(), &QWebEnginePage::titleChanged, this, &MovieStage::reported);
  connect(page_.get(), &QWebEnginePage::fullScreenRequested, this, [this](QWebEngineFullScreenRequest request) {
    request.accept();
    // The same request comes for entering and leaving, and the stored state lets
    // LeavePageFullScreen() act only when there is something to leave.
    fullScreen_ = request.toggleOn();
    emit fullScreenRequested(fullScreen_);
  });
  // Loaded last, with the settings and connections already in place.
  page_->load(MoviePage::PageUrl());
}

MovieStage::~MovieStage() {
  // The view is also a child of the parent widget, so the stage must be destroyed before that
  // widget deletes its children.
  delete view_;  // the view lets go of the page before the page goes
}

void MovieStage::Run(const QString& script) {
  if (ready_) page_->runJavaScript(script);
}

void MovieStage::Ask(const QString& script, const std::function<void(const QVariant&)>& answer) {
  if (ready_)
    page_->runJavaScript(script, answer);
  else
    answer({});
}

void MovieStage::LeavePageFullScreen() {
  if (fullScreen_) page_->triggerAction(QWebEnginePage::ExitFullScreen);
}

}  // namespace orvanta
