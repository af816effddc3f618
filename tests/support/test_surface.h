#pragma once

// A true-colour or monochrome memory surface for tests, freed with the test,
// and a way to read a block of its pixels as letters.

#include <map>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"

namespace orvanta {

class TestSurface {
 public:
  TestSurface(int width, int height, gdi::COLORREF fill, bool mono = false)
      : dc_(gdi::CreateCompatibleDC(nullptr)),
        bitmap_(mono ? gdi::CreateBitmap(width, height, 1, 1, nullptr)
                     : gdi::CreateCompatibleBitmap(nullptr, width, height)),
        width_(width),
        height_(height) {
    old_ = gdi::SelectObject(dc_, bitmap_);
    Fill(fill);
  }
  ~TestSurface() {
    gdi::SelectObject(dc_, old_);
    gdi::DeleteObject(bitmap_);
    gdi::DeleteDC(dc_);
  }
  TestSurface(const TestSurface&) = delete;
  TestSurface& operator=(const TestSurface&) = delete;

  gdi::HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void Fill(gdi::COLORREF colour) {
    gdi::HBRUSH brush = gdi::CreateSolidBrush(colour);
    const gdi::RECT all{0, 0, width_, height_};
    gdi::FillRect(dc_, &all, brush);
    gdi::DeleteObject(brush);
  }

  // Each row as letters: a pixel whose colour is in `legend` gives its
  // letter, any other colour '?'.
  std::vector<std::string> Letters(const std::map<gdi::COLORREF, char>& legend) const {
    std::vector<std::string> rows;
    for (int y = 0; y < height_; ++y) {
      std::string row;
      for (int x = 0; x < width_; ++x) {
        const auto found = legend.find(gdi::GetPixel(dc_, x, y));
        row += found == legend.end() ? '?' : found->second;
      }
      rows.push_back(row);
    }
    return rows;
  }

  // How many pixels have the colour.
  int Count(gdi::COLORREF colour) const {
    int n = 0;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) n += gdi::GetPixel(dc_, x, y) == colour ? 1 : 0;
    }
    return n;
  }

 private:
  gdi::HDC dc_;
  gdi::HBITMAP bitmap_;
  gdi::HBITMAP old_ = nullptr;
  int width_;
  int height_;
};

}  // namespace orvanta
