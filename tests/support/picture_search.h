#pragma once
// Finding a window on the screen by its picture, where the window system
// decides where windows go (a Wayland compositor) and no window list tells.
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <optional>

#include "windows/layout/window_layout.h"

namespace orvanta::e2e {

// A window's background picture as its layout draws it, and the spots of it
// (on a grid) that none of its controls covers.
struct WindowPicture {
  QImage image;
  QList<QPoint> spots;
};

// The picture of the layout's first control (the window's background) with
// the spots outside every later top-level control.
WindowPicture BarePicture(const WindowLayout& layout, int step = 16);

// Where in `screen` a window showing `picture` lies: the place where the most
// of its spots show the picture's colours, if that is at least `share` of them. A window partly
// covered by another is found with a share below 1; a share of 1 finds only
// a window that nothing covers.
std::optional<QRect> FindWindow(const QImage& screen, const WindowPicture& picture, double share);

}  // namespace orvanta::e2e
