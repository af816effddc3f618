#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "button/button_ex.h"
#include "button/picture.h"
#include "platform/gdi/gdi.h"
#include "tests/support/fake_button_host.h"

namespace orvanta::testing {

// A new instance holds empty mode pictures and skins, which count as set
// and hide the icon or show no skin in their modes. A loaded instance
// without those entries holds none and falls back to Picture and SkinUp.
inline void UnsetModePictures(ButtonEx& button) {
  for (auto set :
       {&ButtonEx::SetPictureDisabled, &ButtonEx::SetPictureDown, &ButtonEx::SetPictureFocus, &ButtonEx::SetPictureOver,
        &ButtonEx::SetSkinDisabled, &ButtonEx::SetSkinDown, &ButtonEx::SetSkinFocus, &ButtonEx::SetSkinOver}) {
    (button.*set)(nullptr);
  }
}

// A control on a fake host, created the way a designer places one (every
// default applied), with the host attached for resize notifications.
struct ButtonFixture : ::testing::Test {
  FakeButtonHost host;
  ButtonEx button{host};

  ButtonFixture() {
    host.Attach(button);
    button.InitProperties();
    host.Clear();
  }

  gdi::COLORREF Pixel(int x, int y) { return host.Surface().PixelAt(x, y); }

  void UnsetModePictures() { orvanta::testing::UnsetModePictures(button); }
};

// A solid picture of one colour (0x00RRGGBB), opaque.
inline PictureRef SolidPicture(int width, int height, std::uint32_t rgb) {
  return MakePicture(PictureKind::Bitmap, width, height,
                     std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0xFF000000 | rgb));
}

// 0x00RRGGBB picture pixels as the COLORREF (0x00BBGGRR) gdi reports.
constexpr gdi::COLORREF Ref(std::uint32_t rgb) {
  return gdi::RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace orvanta::testing
