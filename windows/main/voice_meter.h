#pragma once
// The place of listen and repeat in the main window's bottom bar: "跟读 V"
// while idle; a red dot and a small level meter while a take is recorded.
// A click does what key V does.
#include <QWidget>

namespace orvanta {

class VoiceMeter final : public QWidget {
  Q_OBJECT
 public:
  explicit VoiceMeter(QWidget* parent);

  void SetRecording(bool recording);
  void SetLevel(double level);  // 0..1
  bool Recording() const { return recording_; }

 signals:
  void clicked();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool recording_ = false;
  double level_ = 0;
};

}  // namespace orvanta
