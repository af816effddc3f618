#include "windows/layout/layout_widgets.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <algorithm>

#include "button/qt/button_widget.h"

namespace orvanta {
namespace {

QColor FromColourValue(std::uint32_t bgr) {
  return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

QFont ToQFont(const ButtonFont& font) {
  QFont result(QString::fromStdString(font.face));
  result.setPointSizeF(font.size);
  result.setWeight(static_cast<QFont::Weight>(std::clamp(font.weight, 1, 1000)));
  result.setItalic(font.italic);
  result.setUnderline(font.underline);
  result.setStrikeOut(font.strikethrough);
  return result;
}

// A picture control looks the same while its window is disabled (a dialog
// is open above it); a plain label would grey its picture out.
class PictureLabel final : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawPixmap(rect(), pixmap());
  }
};

// Font, text colour and fill of a control other than a skinned button, which
// draws itself from its stored properties. Without a fill colour the control
// stays see-through, so the window's background picture shows behind it.
void ApplyStyle(QWidget* widget, const ControlLayout& control) {
  if (control.font) widget->setFont(ToQFont(*control.font));
  if (!control.foreColor && !control.backColor) return;
  QPalette palette = widget->palette();
  if (control.foreColor) {
    palette.setColor(QPalette::WindowText, FromColourValue(*control.foreColor));
    palette.setColor(QPalette::Text, FromColourValue(*control.foreColor));
  }
  if (control.backColor) {
    // Buttons (check boxes, option buttons) fill with their Button role.
    palette.setColor(widget->backgroundRole(), FromColourValue(*control.backColor));
    widget->setAutoFillBackground(true);
  }
  widget->setPalette(palette);
}

QWidget* MakeStandardWidget(const ControlLayout& control, QWidget* parent) {
  if (control.kind == "picture") {
    auto* picture = new PictureLabel(parent);
    picture->setPixmap(QPixmap(control.picture));
    picture->setScaledContents(true);
    return picture;
  }
  if (control.kind == "label") {
    // Labels show texts from files (layouts, the catalogue, the settings):
    // markup in them is shown as written, never rendered or loaded.
    auto* label = new QLabel(control.text, parent);
    label->setTextFormat(Qt::PlainText);
    return label;
  }
  // A container: its children are clipped to its area.
  if (control.kind == "frame" || control.kind == "picturebox") return new QWidget(parent);
  QAbstractButton* box = nullptr;
  if (control.kind == "checkbox") box = new QCheckBox(control.text, parent);
  if (control.kind == "option") box = new QRadioButton(control.text, parent);
  if (box) box->setChecked(control.checked);
  return box;
}

}  // namespace

LayoutWidgets::LayoutWidgets(const WindowLayout& layout, QWidget* window, const Factory& custom) {
  std::vector<std::pair<int, QWidget*>> tabOrder;
  for (const ControlLayout& control : layout.controls) {
    QWidget* parent = control.parent.empty() ? window : Widget(control.parent);
    QWidget* widget = nullptr;
    if (control.kind == "ButtonEx") {
      auto* button = new ButtonWidget(parent);
      try {
        button->ReadProperties(*control.bag);
      } catch (const std::exception& error) {
        throw LayoutError(control.name + ": " + error.what());
      }
      button->setGeometry(control.geometry);
      if (!control.tooltip.isEmpty()) button->setToolTip(control.tooltip);
      buttons_.emplace(control.name, button);
      widget = button;
    } else {
      widget = MakeStandardWidget(control, parent);
      if (!widget && custom) widget = custom(control, parent);
      if (!widget) throw LayoutError(control.name + ": no control of kind " + control.kind);
      ApplyStyle(widget, control);
      widget->setGeometry(control.geometry);
      if (!control.tooltip.isEmpty()) widget->setToolTip(control.tooltip);
    }
    widget->setObjectName(QString::fromStdString(control.name));
    widget->setVisible(control.visible);
    if (control.tabIndex >= 0) tabOrder.emplace_back(control.tabIndex, widget);
    widgets_.emplace(control.name, widget);
  }
  std::sort(tabOrder.begin(), tabOrder.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 1; i < tabOrder.size(); ++i) QWidget::setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
  for (const auto& entry : tabOrder) tabOrder_.push_back(entry.second);
}

QWidget* LayoutWidgets::FirstInTabOrder() const {
  for (QWidget* widget : tabOrder_)
    if (widget->isVisibleTo(widget->window()) && widget->isEnabled() && widget->focusPolicy() & Qt::TabFocus)
      return widget;
  return nullptr;
}

QWidget* LayoutWidgets::Widget(std::string_view name) const {
  auto found = widgets_.find(name);
  if (found == widgets_.end()) throw LayoutError("no control " + std::string(name));
  return found->second;
}

ButtonWidget* LayoutWidgets::Button(std::string_view name) const {
  auto found = buttons_.find(name);
  if (found == buttons_.end()) throw LayoutError("no button " + std::string(name));
  return found->second;
}

void ApplyWindowFrame(QWidget* window, const WindowLayout& layout) {
  window->setWindowTitle(layout.caption);
  if (!layout.icon.isEmpty()) window->setWindowIcon(QIcon(layout.icon));
  window->setWindowFlag(Qt::FramelessWindowHint);
  window->setFixedSize(layout.size);
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // Equal margins on both sides (QRect::center() would round towards the top left).
  window->move(screen.topLeft() +
               QPoint((screen.width() - layout.size.width()) / 2, (screen.height() - layout.size.height()) / 2));
}

}  // namespace orvanta
