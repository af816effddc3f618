#pragma once
// The panel over the lower part of the movie that shows a take's intonation
// beside the phrase's: both contours along their alignment, in semitones
// from each one's median, in two colours, with the figure; or, for a take
// without a voiced frame, the words that say so. Painted in whole logical
// pixels, so it stays sharp at any device scale.
#include <QColor>
#include <QString>
#include <QWidget>

#include "windows/main/take_intonation.h"

namespace orvanta {

class IntonationPanel final : public QWidget {
 public:
  static inline const QColor kSpeakerColour{0x4f, 0xa3, 0xf7};
  static inline const QColor kLearnerColour{0xf7, 0x8c, 0x2e};
  // The words for a take without a voiced frame.
  static inline const QString kNoVoice = QStringLiteral("没有听到声音的音高");

  explicit IntonationPanel(QWidget* parent = nullptr);

  void SetPicture(IntonationPicture picture);
  // The line under the chart: the figure, or the words for a take without
  // voice.
  QString Caption() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  IntonationPicture picture_;
};

}  // namespace orvanta
