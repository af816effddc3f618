/*
 * Maps a pointer-shape code to a Qt cursor: 99 builds one from the picture passed in, other codes
 * go through a fixed table, and whatever yields no cursor returns nullopt so that the caller can
 * tell it apart from a real arrow.
 */
#include "button/qt/mouse_pointer.h"

#include <QImage>
#include <QPixmap>
#include <utility>

namespace orvanta {
namespace {

QCursor CustomCursor(const Picture& icon) {
  QImage image(icon.width, icon.height, QImage::Format_ARGB32);
  for (int y = 0; y < icon.height; ++y) {
    for (int x = 0; x < icon.width; ++x) image.setPixel(x, y, icon.Pixel(x, y));
  }
  return QCursor(QPixmap::fromImage(image), icon.hotSpotX, icon.hotSpotY);
}

}  // namespace

std::optional<QCursor> CursorFor(std::int16_t code, const PictureRef& mouseIcon) {
  if (code == 99) {
    if (mouseIcon && mouseIcon->HasImage()) return CustomCursor(*mouseIcon);
    return std::nullopt;
  }
  // Codes may share a shape: 1 and 4 both give the arrow, 5 and 15 both the four-way one. 0 has no
  // entry, so it falls through to nullopt.
  static constexpr std::pair<std::int16_t, Qt::CursorShape> kShapes[] = {
      {1, Qt::ArrowCursor},   {2, Qt::CrossCursor},      {3, Qt::IBeamCursor},    {4, Qt::ArrowCursor},
      {5, Qt::SizeAllCursor}, {6, Qt::SizeBDiagCursor},  {7, Qt::SizeVerCursor},  {8, Qt::SizeFDiagCursor},
      {9, Qt::SizeHorCursor}, {10, Qt::UpArrowCursor},   {11, Qt::WaitCursor},    {12, Qt::ForbiddenCursor},
      {13, Qt::BusyCursor},   {14, Qt::WhatsThisCursor}, {15, Qt::SizeAllCursor},
  };
  for (const auto& [known, shape] : kShapes) {
    if (code == known) return QCursor(shape);
  }
  return std::nullopt;
}

}  // namespace orvanta
