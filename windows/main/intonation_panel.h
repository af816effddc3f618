#pragma once
// The panel over the lower part of the movie that shows a take's intonation
// beside the phrase's: both contours along their alignment, in semitones
// from each one's median, in two colours, with the figure. (A take without
// a voiced frame gets no panel but kNoVoice on the notice line.) Painted in
// whole logical pixels, so it stays sharp at any device scale.
#include <QColor>
#include <QString>
#include <QWidget>

#include "windows/main/take_intonation.h"

namespace orvanta {

class IntonationPanel final : public QWidget {
 public:
  static inline const QColor kSpeakerColour{0x4f, 0xa3, 0xf7};
  static inline const QColor kLearnerColour{0xf7, 0x8c, 0x2e};
  // The words told for a take without a voiced frame, instead of the panel.
  static inline const QString kNoVoice = QStringLiteral("没有听到声音的音高");

  explicit IntonationPanel(QWidget* parent = nullptr);

  // The picture of a take with voice, which has its figure.
  void SetPicture(IntonationPicture picture);
  // The line under the chart: the figure.
  QString Caption() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  IntonationPicture picture_;
};

}  // namespace orvanta
