#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <cmath>

#include "platform/gdi/gdi_objects.h"

namespace orvanta::gdi {
namespace detail {

FontObject::FontObject(const LOGFONTA& d) : desc(d) {}
FontObject::~FontObject() = default;

FontObject* StockFont() {
  static FontObject* stock = [] {
    LOGFONTA system;
    system.lfHeight = -11;
    system.lfFaceName = "MS Sans Serif";
    auto* made = new FontObject(system);  // lives for the process
    made->stock = true;
    return made;
  }();
  return stock;
}

}  // namespace detail

namespace {

constexpr int kDefaultPixelSize = 12;

// Windows face names whose Song-style look needs a named CJK font here; other names are left to the system's font
// matching.
QString FamilyFor(const std::string& face) {
  static const char* const kSongFaces[] = {"宋体", "SimSun", "新宋体", "NSimSun"};
  for (const char* song : kSongFaces) {
    if (QString::fromUtf8(face).compare(QString::fromUtf8(song), Qt::CaseInsensitive) == 0) {
      return QStringLiteral("AR PL UMing CN");
    }
  }
  return QString::fromUtf8(face);
}

QFont MakeFont(const LOGFONTA& d) {
  QFont font(FamilyFor(d.lfFaceName));
  font.setStyleStrategy(QFont::NoAntialias);
  font.setKerning(false);
  font.setWeight(QFont::Weight(std::clamp<LONG>(d.lfWeight == 0 ? FW_NORMAL : d.lfWeight, 1, 1000)));
  font.setItalic(d.lfItalic != 0);
  font.setUnderline(d.lfUnderline != 0);
  font.setStrikeOut(d.lfStrikeOut != 0);
  if (d.lfHeight < 0) {
    font.setPixelSize(std::clamp<LONG>(-d.lfHeight, 1, 2000));
  } else if (d.lfHeight > 0) {
    // A positive height is the cell height: scale the em size to fit it.
    const int cell = std::clamp<LONG>(d.lfHeight, 1, 2000);
    font.setPixelSize(cell);
    const int measured = QFontMetrics(font).ascent() + QFontMetrics(font).descent();
    if (measured > 0) font.setPixelSize(std::max(1, int(std::lround(double(cell) * cell / measured))));
  } else {
    font.setPixelSize(kDefaultPixelSize);
  }
  return font;
}

bool TextAvailable() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

const QFont& FontOf(HDC hdc) {
  detail::FontObject& font = *detail::ToDc(hdc)->font;
  if (!font.qfont) font.qfont = std::make_unique<QFont>(MakeFont(font.desc));
  return *font.qfont;
}

// Text after prefix processing: single "&"s removed, "&&" made one "&", and
// the position and length of the character after the last single "&".
struct PrefixedText {
  QString shown;
  qsizetype underline = -1;
  qsizetype underlineLength = 0;
};

PrefixedText StripPrefixes(const QString& text) {
  PrefixedText result;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] != u'&') {
      result.shown += text[i];
      continue;
    }
    if (i + 1 >= text.size()) break;  // a final "&" shows nothing
    if (text[i + 1] == u'&') {
      result.shown += u'&';
      ++i;
      continue;
    }
    result.underline = result.shown.size();
    result.underlineLength = text[i + 1].isHighSurrogate() && i + 2 < text.size() ? 2 : 1;
  }
  return result;
}

// The font `scale` times larger, for text drawn in device pixels.
QFont AtScale(const QFont& font, int scale) {
  if (scale == 1) return font;
  QFont scaled(font);
  scaled.setPixelSize(font.pixelSize() * scale);
  return scaled;
}

// Which device pixels the text covers, relative to its top-left corner (the
// text's own size plus slack for overhangs of italic and bold faces), in
// `font` rasterised at `scale` times its size.
class Coverage {
 public:
  Coverage(const QFont& font, const PrefixedText& text, int scale) {
    const QFont scaled = AtScale(font, scale);
    const QFontMetrics metrics(scaled);
    ascent_ = metrics.ascent();
    width_ = metrics.horizontalAdvance(text.shown) + metrics.height();
    height_ = metrics.ascent() + metrics.descent() + 2 * scale;
    image_ = QImage(width_, height_, QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
    QPainter painter(&image_);
    painter.setFont(scaled);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(0, metrics.ascent()), text.shown);
    if (text.underline >= 0) {
      // A line one logical pixel thick just under the baseline, one logical
      // pixel short of the character's advance.
      const int from = metrics.horizontalAdvance(text.shown.left(text.underline));
      const int to = metrics.horizontalAdvance(text.shown.left(text.underline + text.underlineLength)) - scale;
      if (to > from) painter.fillRect(from, metrics.ascent() + scale, to - from, scale, Qt::black);
    }
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  int Ascent() const { return ascent_; }
  bool At(int x, int y) const { return qAlpha(image_.pixel(x, y)) >= 128; }

 private:
  int width_ = 0;
  int height_ = 0;
  int ascent_ = 0;
  QImage image_;
};

// Paints `value` where the text covers, its top-left corner at device pixel
// (left, top), clipped to `clip` (device pixels) and the surface.
void Stamp(detail::BitmapObject& bitmap, const Coverage& coverage, int left, int top, const RECT& clip,
           std::uint32_t value) {
  for (int cy = 0; cy < coverage.Height(); ++cy) {
    for (int cx = 0; cx < coverage.Width(); ++cx) {
      const int x = left + cx;
      const int y = top + cy;
      if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) continue;
      if (bitmap.Contains(x, y) && coverage.At(cx, cy)) bitmap.At(x, y) = value;
    }
  }
}

// Places text whose logical top-left corner is (left, top) on a bitmap of
// device scale `scale`: its baseline falls on the logical baseline, so the
// text stands where it stands at scale 1 whatever the larger font's own
// ascent is.
class Placement {
 public:
  Placement(const Coverage& coverage, int logicalAscent, int scale)
      : coverage_(coverage), logicalAscent_(logicalAscent), scale_(scale) {}
  void Stamp(detail::BitmapObject& bitmap, int left, int top, const RECT& logicalClip, std::uint32_t value) const {
    const RECT clip{Device(logicalClip.left), Device(logicalClip.top), Device(logicalClip.right),
                    Device(logicalClip.bottom)};
    const long long deviceLeft = (long long)left * scale_;
    const long long deviceTop = ((long long)top + logicalAscent_) * scale_ - coverage_.Ascent();
    // Text wholly off the bitmap draws nothing, and its place may not fit an int.
    if (deviceLeft >= bitmap.width || deviceTop >= bitmap.height || deviceLeft + coverage_.Width() <= 0 ||
        deviceTop + coverage_.Height() <= 0) {
      return;
    }
    gdi::Stamp(bitmap, coverage_, int(deviceLeft), int(deviceTop), clip, value);
  }

 private:
  // A logical coordinate in device pixels, held within the int range.
  int Device(LONG v) const { return int(std::clamp<long long>((long long)v * scale_, INT32_MIN, INT32_MAX)); }
  const Coverage& coverage_;
  int logicalAscent_;
  int scale_;
};

}  // namespace

HFONT CreateFontIndirectA(const LOGFONTA* font) {
  return font ? new detail::FontObject(*font) : nullptr;
}

bool GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics) {
  if (!hdc || !metrics || !TextAvailable()) return false;
  const QFont& font = FontOf(hdc);
  const QFontMetrics m(font);
  metrics->tmAscent = m.ascent();
  metrics->tmDescent = m.descent();
  metrics->tmHeight = m.ascent() + m.descent();
  metrics->tmInternalLeading = std::max(0, metrics->tmHeight - font.pixelSize());
  metrics->tmExternalLeading = std::max(0, m.leading());
  metrics->tmAveCharWidth = m.averageCharWidth();
  metrics->tmMaxCharWidth = m.maxWidth();
  return true;
}

bool GetTextExtentPoint32A(HDC hdc, std::string_view text, SIZE* size) {
  if (!hdc || !size || !TextAvailable()) return false;
  const QFontMetrics m(FontOf(hdc));
  size->cx = m.horizontalAdvance(QString::fromUtf8(text.data(), qsizetype(text.size())));
  size->cy = m.ascent() + m.descent();
  return true;
}

bool DrawStateA(HDC hdc, HBRUSH, std::string_view text, int x, int y, int cx, int cy, UINT flags) {
  constexpr UINT kTypeMask = 0x000F;
  constexpr UINT kSupportedStates = DSS_DISABLED | DSS_HIDEPREFIX | DSS_RIGHT;
  const UINT type = flags & kTypeMask;
  if (!hdc || !TextAvailable() || (type != DST_TEXT && type != DST_PREFIXTEXT) ||
      (flags & ~(kTypeMask | kSupportedStates))) {
    return false;
  }
  const QString raw = QString::fromUtf8(text.data(), qsizetype(text.size()));
  if (cx == 0 || cy == 0) {
    SIZE measured;
    GetTextExtentPoint32A(hdc, text, &measured);
    if (cx == 0) cx = measured.cx;
    if (cy == 0) cy = measured.cy;
  }
  PrefixedText shown;
  if (type == DST_PREFIXTEXT) {
    shown = StripPrefixes(raw);
    if (flags & DSS_HIDEPREFIX) shown.underline = -1;
  } else {
    shown.shown = raw;
  }

  detail::Dc& dc = *detail::ToDc(hdc);
  const QFont& font = FontOf(hdc);
  const QFontMetrics metrics(font);
  const int shownWidth = metrics.horizontalAdvance(shown.shown);
  const int left = (flags & DSS_RIGHT) ? x + cx - shownWidth : x;
  detail::BitmapObject& bitmap = *dc.bitmap;
  const Coverage coverage(font, shown, bitmap.scale);
  const Placement placed(coverage, metrics.ascent(), bitmap.scale);

  if (flags & DSS_DISABLED) {
    // Embossed inside the box: highlight one pixel down and right, then
    // shadow in place.
    const RECT box{x, y, x + cx, y + cy};
    const RECT shifted{x + 1, y + 1, x + cx + 1, y + cy + 1};
    placed.Stamp(bitmap, left + 1, y + 1, shifted, detail::DeviceValue(bitmap, GetSysColor(COLOR_3DHILIGHT)));
    placed.Stamp(bitmap, left, y, box, detail::DeviceValue(bitmap, GetSysColor(COLOR_3DSHADOW)));
    return true;
  }
  if (dc.bkMode == OPAQUE) {
    const RECT cell{left, y, left + shownWidth, y + metrics.ascent() + metrics.descent()};
    HBRUSH brush = CreateSolidBrush(dc.bkColour);
    FillRect(hdc, &cell, brush);
    DeleteObject(brush);
  }
  const RECT unclipped{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  placed.Stamp(bitmap, left, y, unclipped, detail::DeviceValue(bitmap, dc.textColour));
  return true;
}

}  // namespace orvanta::gdi
