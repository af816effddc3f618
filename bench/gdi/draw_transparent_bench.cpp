// Cost of drawing a 32 x 32 icon with a see-through colour onto an
// 80 x 24 button surface: four memory contexts, four bitmaps, eight blits.
#include <benchmark/benchmark.h>

#include "button/raster_ops.h"

namespace orvanta {

namespace {

class Surface : public orvanta::RasterSurface {
 public:
  Surface(int width, int height) : dc_(gdi::CreateCompatibleDC(nullptr)) {
    bitmap_ = gdi::CreateCompatibleBitmap(nullptr, width, height);
    kept_ = gdi::SelectObject(dc_, bitmap_);
  }
  ~Surface() override {
    gdi::SelectObject(dc_, kept_);
    gdi::DeleteObject(bitmap_);
    gdi::DeleteDC(dc_);
  }
  gdi::HDC hDC() override { return dc_; }
  void Refresh() override {}
  void SetBackColor(std::uint32_t) override {}

 private:
  gdi::HDC dc_;
  gdi::HBITMAP bitmap_;
  gdi::HBITMAP kept_;
};

void BM_DrawTransparent32x32(benchmark::State& state) {
  Surface icon(32, 32);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      // A disc on the see-through blue.
      const bool inside = (x - 16) * (x - 16) + (y - 16) * (y - 16) < 14 * 14;
      gdi::SetPixel(icon.hDC(), x, y, inside ? gdi::RGB(200, 40, 40) : 0xFF0000);
    }
  }
  Surface button(80, 24);
  for (auto _ : state) {
    orvanta::DrawTransparent(button.hDC(), icon, {6, -4}, {0, 0}, 32, 32, 0xFF0000);
    benchmark::DoNotOptimize(gdi::GetPixel(button.hDC(), 20, 10));
  }
}
BENCHMARK(BM_DrawTransparent32x32);

}  // namespace

}  // namespace orvanta
