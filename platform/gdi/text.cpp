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

// Which pixels the text covers, relative to its top-left corner (the text's
// own size plus slack for overhangs of italic and bold faces).
class Coverage {
 public:
  Coverage(const QFont& font, const PrefixedText& text) {
    const QFontMetrics metrics(font);
    width_ = metrics.horizontalAdvance(text.shown) + metrics.height();
    height_ = metrics.ascent() + metrics.descent() + 2;
    image_ = QImage(width_, height_, QImage::Format_ARGB32_Premultiplied);
    image_.fill(Qt::transparent);
    QPainter painter(&image_);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(0, metrics.ascent()), text.shown);
    if (text.underline >= 0) {
      // A 1-pixel line just under the baseline, one pixel short of the
      // character's advance.
      const int from = metrics.horizontalAdvance(text.shown.left(text.underline));
      const int to = metrics.horizontalAdvance(text.shown.left(text.underline + text.underlineLength)) - 1;
      if (to > from) painter.fillRect(from, metrics.ascent() + 1, to - from, 1, Qt::black);
    }
  }
  int Width() const { return width_; }
  int Height() const { return height_; }
  bool At(int x, int y) const { return qAlpha(image_.pixel(x, y)) >= 128; }

 private:
  int width_ = 0;
  int height_ = 0;
  QImage image_;
};

// Paints `value` where the text covers, placed at (left, top) and clipped
// to `clip` and the surface.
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
  const int shownWidth = QFontMetrics(font).horizontalAdvance(shown.shown);
  const int left = (flags & DSS_RIGHT) ? x + cx - shownWidth : x;
  const Coverage coverage(font, shown);
  detail::BitmapObject& bitmap = *dc.bitmap;

  if (flags & DSS_DISABLED) {
    // Embossed inside the box: highlight one pixel down and right, then
    // shadow in place.
    const RECT box{x, y, x + cx, y + cy};
    const RECT shifted{x + 1, y + 1, x + cx + 1, y + cy + 1};
    Stamp(bitmap, coverage, left + 1, y + 1, shifted, detail::DeviceValue(bitmap, GetSysColor(COLOR_3DHILIGHT)));
    Stamp(bitmap, coverage, left, y, box, detail::DeviceValue(bitmap, GetSysColor(COLOR_3DSHADOW)));
    return true;
  }
  if (dc.bkMode == OPAQUE) {
    const RECT cell{left, y, left + shownWidth, y + QFontMetrics(font).ascent() + QFontMetrics(font).descent()};
    HBRUSH brush = CreateSolidBrush(dc.bkColour);
    FillRect(hdc, &cell, brush);
    DeleteObject(brush);
  }
  const RECT unclipped{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
  Stamp(bitmap, coverage, left, y, unclipped, detail::DeviceValue(bitmap, dc.textColour));
  return true;
}

}  // namespace orvanta::gdi
