#pragma once
// The study log (key L): a calendar heat map of the minutes studied each
// day over the last year, the current streak, the pages today and in all
// with the takes recorded under them, and the reviews due over the next 7
// days. Painted with QPainter in whole logical pixels, so it stays crisp at
// every device pixel ratio. Esc or L closes it.
#include <QWidget>
#include <functional>
#include <optional>

#include "services/study/study_statistics.h"

namespace orvanta {

class StudyLogWindow final : public QWidget {
  Q_OBJECT
 public:
  // `read` gives what to show, read afresh at each opening; none when the
  // records are unavailable.
  StudyLogWindow(QWidget* owner, std::function<std::optional<study::StudyStatistics>()> read);

  // Shows the window with the records as they are now, or closes it.
  void Toggle();

  static constexpr QSize kSize{760, 330};

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  std::function<std::optional<study::StudyStatistics>()> read_;
  std::optional<study::StudyStatistics> stats_;
};

}  // namespace orvanta
