// Run with QT_QPA_PLATFORM=offscreen (captions are drawn through Qt's painter).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <vector>

#include "button/button_ex.h"
#include "tests/support/fake_button_host.h"

namespace orvanta {
namespace {

using testing::FakeButtonHost;

PictureRef Solid(int width, int height, std::uint32_t argb) {
  return MakePicture(PictureKind::Bitmap, width, height,
                     std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, argb));
}

// An icon with a see-through (pure blue) border around a red square.
PictureRef Icon32() {
  std::vector<std::uint32_t> argb(32 * 32, 0xFF0000FF);
  for (int y = 4; y < 28; ++y) {
    for (int x = 4; x < 28; ++x) argb[y * 32 + x] = 0xFFCC2020;
  }
  return MakePicture(PictureKind::Bitmap, 32, 32, std::move(argb));
}

struct Bench {
  FakeButtonHost host;
  ButtonEx button{host};
  Bench() {
    host.Attach(button);
    button.InitProperties();
    for (auto set : {&ButtonEx::SetPictureDisabled, &ButtonEx::SetPictureDown, &ButtonEx::SetPictureFocus,
                     &ButtonEx::SetPictureOver, &ButtonEx::SetSkinDisabled, &ButtonEx::SetSkinDown,
                     &ButtonEx::SetSkinFocus, &ButtonEx::SetSkinOver}) {
      (button.*set)(nullptr);
    }
  }
};

// The look of every command of the program's windows: an 80 x 17 skin pair.
void BM_RedrawSkin80x17(benchmark::State& state) {
  Bench b;
  b.button.SetCaption("");
  b.button.SetSkinUp(Solid(80, 17, 0xFF336699));
  b.button.SetSkinOver(Solid(80, 17, 0xFF6699CC));
  b.button.SetAppearance(2);
  std::int32_t mode = ModeOver;
  for (auto _ : state) {
    b.button.Redraw(mode);
    b.host.log.clear();
    mode = mode == ModeOver ? ModeUp : ModeOver;
  }
}
BENCHMARK(BM_RedrawSkin80x17);

void BM_RedrawSkinWithCaption(benchmark::State& state) {
  Bench b;
  b.button.SetFont(ButtonFont{"宋体", 9, 700, false, false, false, 134});
  b.button.SetCaption("下一页");
  b.button.SetSkinUp(Solid(80, 17, 0xFF336699));
  b.button.SetAppearance(2);
  for (auto _ : state) {
    b.button.Redraw(ModeUp);
    b.host.log.clear();
  }
}
BENCHMARK(BM_RedrawSkinWithCaption);

void BM_RedrawClassicIcon32(benchmark::State& state) {
  Bench b;
  b.host.SetHeight(40 * 15);
  b.button.SetPicture(Icon32());
  for (auto _ : state) {
    b.button.Redraw(ModeUp);
    b.host.log.clear();
  }
}
BENCHMARK(BM_RedrawClassicIcon32);

void BM_RedrawHighlightedIcon32(benchmark::State& state) {
  Bench b;
  b.host.SetHeight(40 * 15);
  b.button.SetPicture(Icon32());
  b.button.SetHighlightColor(0x00FF00);
  b.button.SetHighlightPicture(true);
  for (auto _ : state) {
    b.button.Redraw(ModeOver);
    b.host.log.clear();
  }
}
BENCHMARK(BM_RedrawHighlightedIcon32);

// One hover-timer tick with the pointer still on the button. The timer ticks
// at most 1000 times a second, so the share of a core spent while the pointer
// rests on a button is (CPU time per tick) x 1000 / 1 s: 10 ns per tick is
// 0.001 % of a core.
void BM_HoverTickPointerResting(benchmark::State& state) {
  Bench b;
  b.button.OnMouseMove(0, 0, 10, 10);
  b.button.OnMouseMove(0, 0, 11, 10);
  b.host.PointerOnButton(true);
  for (auto _ : state) b.button.OnTimer();
}
BENCHMARK(BM_HoverTickPointerResting);

}  // namespace
}  // namespace orvanta

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
