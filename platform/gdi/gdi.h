#pragma once

// The raster layer: device contexts, bitmaps, brushes and fonts with the names
// and the pixel semantics of the Windows GDI and USER drawing functions the
// button uses. Surfaces are true-colour (32 bits per pixel) or monochrome
// (1 bit per pixel). Everything runs on the user-interface thread.
//
// Text is the only part drawn through the windowing toolkit, so the text
// functions need a running QGuiApplication (the offscreen platform is enough).
// Nothing of the toolkit shows in this header.

#include <cstdint>
#include <string>
#include <string_view>

namespace orvanta::gdi {

using BYTE = std::uint8_t;
using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;

// 0x00BBGGRR, red in the low byte.
using COLORREF = std::uint32_t;
// A COLORREF, or with the top bit set a system colour index in the low byte.
using OLE_COLOR = std::uint32_t;

constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
  return BYTE(c & 0xFF);
}
constexpr BYTE GetGValue(COLORREF c) {
  return BYTE((c >> 8) & 0xFF);
}
constexpr BYTE GetBValue(COLORREF c) {
  return BYTE((c >> 16) & 0xFF);
}

// GetPixel's answer for a point outside the surface.
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct RECT {
  LONG left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const RECT&) const = default;
};
struct SIZE {
  LONG cx = 0, cy = 0;
  bool operator==(const SIZE&) const = default;
};
struct POINT {
  LONG x = 0, y = 0;
  bool operator==(const POINT&) const = default;
};

// ---- Handles -----------------------------------------------------------
// Objects are created by the Create* functions and freed by DeleteObject /
// DeleteDC. Their contents are private to the implementation.

class GdiObject {
 public:
  virtual ~GdiObject() = default;
  GdiObject(const GdiObject&) = delete;
  GdiObject& operator=(const GdiObject&) = delete;

 protected:
  GdiObject() = default;
};
class Bitmap : public GdiObject {
 protected:
  Bitmap() = default;
};
class Brush : public GdiObject {
 protected:
  Brush() = default;
};
class Font : public GdiObject {
 protected:
  Font() = default;
};
class DeviceContext {
 public:
  virtual ~DeviceContext() = default;
  DeviceContext(const DeviceContext&) = delete;
  DeviceContext& operator=(const DeviceContext&) = delete;

 protected:
  DeviceContext() = default;
};

using HGDIOBJ = GdiObject*;
using HBITMAP = Bitmap*;
using HBRUSH = Brush*;
using HFONT = Font*;
using HDC = DeviceContext*;

// ---- System colours (the classic "Windows Standard" scheme) ------------

constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVECAPTION = 3;
constexpr int COLOR_MENU = 4;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_MENUTEXT = 7;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_CAPTIONTEXT = 9;
constexpr int COLOR_ACTIVEBORDER = 10;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;    // 0xC0C0C0
constexpr int COLOR_BTNSHADOW = 16;  // 0x808080
constexpr int COLOR_GRAYTEXT = 17;   // 0x808080
constexpr int COLOR_BTNTEXT = 18;    // 0x000000
constexpr int COLOR_INACTIVECAPTIONTEXT = 19;
constexpr int COLOR_BTNHIGHLIGHT = 20;  // 0xFFFFFF
constexpr int COLOR_3DDKSHADOW = 21;    // 0x000000
constexpr int COLOR_3DLIGHT = 22;       // 0xC0C0C0
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_3DFACE = COLOR_BTNFACE;
constexpr int COLOR_3DSHADOW = COLOR_BTNSHADOW;
constexpr int COLOR_3DHIGHLIGHT = COLOR_BTNHIGHLIGHT;
constexpr int COLOR_3DHILIGHT = COLOR_BTNHIGHLIGHT;

// The colour of a system colour index; 0 for an unknown index.
COLORREF GetSysColor(int index);

// Resolves an OLE colour: a system colour reference (top bit set) gives the
// system colour of its low byte, any other value its low 24 bits.
COLORREF TranslateColor(OLE_COLOR colour);

// ---- Device contexts ---------------------------------------------------

// A memory context. Starts with a white background colour, a black text
// colour, OPAQUE background mode, the system font and a 1 x 1 monochrome
// bitmap selected. `hdc` may be null (compatible with the screen).
HDC CreateCompatibleDC(HDC hdc);
// Frees the context; the bitmap, brush and font selected into it survive.
bool DeleteDC(HDC hdc);

// Each returns the object it replaced (null on failure).
HBITMAP SelectObject(HDC hdc, HBITMAP bitmap);
HBRUSH SelectObject(HDC hdc, HBRUSH brush);
HFONT SelectObject(HDC hdc, HFONT font);

// Colours are COLORREF values; the high byte is ignored. Each setter returns
// the previous colour (CLR_INVALID for a null context).
COLORREF SetBkColor(HDC hdc, COLORREF colour);
COLORREF GetBkColor(HDC hdc);
COLORREF SetTextColor(HDC hdc, COLORREF colour);
COLORREF GetTextColor(HDC hdc);

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
// OPAQUE text fills its cell with the background colour, TRANSPARENT does not.
int SetBkMode(HDC hdc, int mode);
int GetBkMode(HDC hdc);

// ---- Bitmaps -------------------------------------------------------------

// bitCount 1 (monochrome) or 32 (true colour); planes must be 1. `bits`, if
// given, holds the rows top to bottom: for 32 bits one std::uint32_t per
// pixel, 0x00RRGGBB (the Windows memory layout); for 1 bit each row padded to
// 16 bits, leftmost pixel in the most significant bit, 1 = white. A zero
// width or height gives a 1 x 1 monochrome bitmap, as Windows does.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitCount, const void* bits);
// A bitmap in the format and at the device scale of the bitmap selected into
// `hdc`: monochrome when a memory context still holds its initial 1 x 1
// bitmap (the Windows rule), true colour otherwise and for a null `hdc`.
HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height);

// ---- Device scale ----------------------------------------------------------
// For high-density screens a bitmap may hold `scale` x `scale` device pixels
// for each of its (logical) pixels, much as a Windows mapping mode maps
// logical units to device pixels. Every function here takes and answers
// logical coordinates and sizes, so a caller draws the same at any scale:
// FillRect, SetPixel, DrawEdge and DrawFocusRect paint whole blocks, BitBlt
// between bitmaps of different scales repeats or skips device pixels
// (nearest neighbour), GetPixel reads a block's top-left device pixel. Only
// text is drawn at the device resolution (DrawStateA), while the text
// metrics stay those of scale 1, so layouts do not move. Bitmaps made by
// CreateBitmap have scale 1.
constexpr int kMaxDeviceScale = 8;

// As CreateCompatibleBitmap with the given device scale (1 to
// kMaxDeviceScale); null for a scale outside that range or a size too large.
HBITMAP CreateScaledBitmap(HDC hdc, int width, int height, int scale);
// The device scale of the bitmap selected into `hdc` (0 for a null context).
int GetDeviceScale(HDC hdc);

// Sizes and bits are the bitmap's device pixels.
struct BITMAP {
  LONG bmType = 0;
  LONG bmWidth = 0;
  LONG bmHeight = 0;
  LONG bmWidthBytes = 0;
  std::uint16_t bmPlanes = 1;
  std::uint16_t bmBitsPixel = 0;
  // 32-bit bitmaps: the pixels, one std::uint32_t each, 0xFFRRGGBB (the high
  // byte reads as 0xFF), rows top to bottom, bmWidthBytes apart. Null for
  // monochrome bitmaps.
  void* bmBits = nullptr;
};
// Describes a bitmap (the BITMAP form of Windows' GetObject). Returns the
// bytes written, 0 for anything that is not a bitmap.
int GetObject(HGDIOBJ object, int size, void* out);

// Frees a bitmap, brush or font. Stock objects are ignored; an object still
// selected into a context is not freed and false is returned.
bool DeleteObject(HGDIOBJ object);

// ---- Raster operations -----------------------------------------------------

constexpr DWORD SRCCOPY = 0x00CC0020;     // D = S
constexpr DWORD NOTSRCCOPY = 0x00330008;  // D = NOT S
constexpr DWORD SRCAND = 0x008800C6;      // D = S AND D
constexpr DWORD SRCINVERT = 0x00660046;   // D = S XOR D

// Copies a rectangle with a raster code, clipped to both surfaces. Between a
// colour and a monochrome surface the Windows conversion rules apply:
// colour to monochrome, a pixel equal to the source context's background
// colour becomes 1 (white), every other pixel 0; monochrome to colour, 1
// becomes the destination context's background colour and 0 its text colour.
// Fails for a null context or an unknown raster code.
bool BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);

// CLR_INVALID outside the surface. Monochrome pixels read black or white.
COLORREF GetPixel(HDC hdc, int x, int y);
// Returns the colour set, CLR_INVALID outside. On a monochrome surface a
// colour becomes white when the mean of its channels is 128 or more.
COLORREF SetPixel(HDC hdc, int x, int y, COLORREF colour);

// ---- Brushes and filling -------------------------------------------------

HBRUSH CreateSolidBrush(COLORREF colour);
// A stock brush of a system colour; DeleteObject ignores it.
HBRUSH GetSysColorBrush(int index);
// Fills left..right-1, top..bottom-1 (clipped).
int FillRect(HDC hdc, const RECT* rect, HBRUSH brush);

// ---- Edges and focus rectangle -------------------------------------------

constexpr UINT BDR_RAISEDOUTER = 0x0001;
constexpr UINT BDR_SUNKENOUTER = 0x0002;
constexpr UINT BDR_RAISEDINNER = 0x0004;
constexpr UINT BDR_SUNKENINNER = 0x0008;
constexpr UINT BDR_OUTER = BDR_RAISEDOUTER | BDR_SUNKENOUTER;
constexpr UINT BDR_INNER = BDR_RAISEDINNER | BDR_SUNKENINNER;
constexpr UINT EDGE_RAISED = BDR_RAISEDOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_SUNKEN = BDR_SUNKENOUTER | BDR_SUNKENINNER;
constexpr UINT EDGE_ETCHED = BDR_SUNKENOUTER | BDR_RAISEDINNER;
constexpr UINT EDGE_BUMP = BDR_RAISEDOUTER | BDR_SUNKENINNER;

constexpr UINT BF_LEFT = 0x0001;
constexpr UINT BF_TOP = 0x0002;
constexpr UINT BF_RIGHT = 0x0004;
constexpr UINT BF_BOTTOM = 0x0008;
constexpr UINT BF_RECT = BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM;
constexpr UINT BF_MIDDLE = 0x0800;
constexpr UINT BF_SOFT = 0x1000;
constexpr UINT BF_ADJUST = 0x2000;
constexpr UINT BF_FLAT = 0x4000;
constexpr UINT BF_MONO = 0x8000;

// Draws up to two 1-pixel rings (outer, inner) in the system colours, as
// Windows does: top and left lines first, then bottom and right, so the
// bottom-right colour owns the top-right and bottom-left corners. BF_MONO
// draws the outer ring in the window-frame colour, BF_FLAT in the shadow
// colour. BF_ADJUST shrinks `rect` by the rings drawn. BF_DIAGONAL is not
// supported (returns false).
bool DrawEdge(HDC hdc, RECT* rect, UINT edge, UINT flags);

// Inverts a dotted 1-pixel rectangle: the pixels on the border whose x + y is
// odd are XORed with the context's background colour, the others with its
// text colour (a 50 % pattern brush and PATINVERT, as Windows draws it), so
// with the default white background and black text the odd pixels invert and
// the even ones stay. Drawing the same rectangle twice restores the pixels.
bool DrawFocusRect(HDC hdc, const RECT* rect);

// ---- Fonts and text --------------------------------------------------------

constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE DEFAULT_CHARSET = 1;
constexpr BYTE GB2312_CHARSET = 134;

struct LOGFONTA {
  LONG lfHeight = 0;  // < 0: character height in pixels; > 0: cell height
  LONG lfWidth = 0;
  LONG lfEscapement = 0;
  LONG lfOrientation = 0;
  LONG lfWeight = FW_NORMAL;  // 0 counts as FW_NORMAL
  BYTE lfItalic = 0;
  BYTE lfUnderline = 0;
  BYTE lfStrikeOut = 0;
  BYTE lfCharSet = DEFAULT_CHARSET;
  std::string lfFaceName;  // UTF-8; "宋体" and "SimSun" map to a Song-style CJK font
};
HFONT CreateFontIndirectA(const LOGFONTA* font);

struct TEXTMETRICA {
  LONG tmHeight = 0;
  LONG tmAscent = 0;
  LONG tmDescent = 0;
  LONG tmInternalLeading = 0;
  LONG tmExternalLeading = 0;
  LONG tmAveCharWidth = 0;
  LONG tmMaxCharWidth = 0;
};
bool GetTextMetricsA(HDC hdc, TEXTMETRICA* metrics);

// Width of the UTF-8 text as written ("&" included) and the font's cell
// height (ascent + descent) in the context's font.
bool GetTextExtentPoint32A(HDC hdc, std::string_view text, SIZE* size);

constexpr UINT DST_TEXT = 0x0001;
constexpr UINT DST_PREFIXTEXT = 0x0002;
constexpr UINT DSS_NORMAL = 0x0000;
constexpr UINT DSS_DISABLED = 0x0020;
constexpr UINT DSS_HIDEPREFIX = 0x0200;
constexpr UINT DSS_RIGHT = 0x8000;

// Draws UTF-8 text (Windows' lData/wData with no output callback) in the
// context's font. The box is (x, y, x + cx, y + cy); a zero cx or cy is taken
// from GetTextExtentPoint32A of the text as written. DST_PREFIXTEXT removes
// each single "&" and underlines the character after the last one; "&&"
// shows one "&". Normal text is drawn in the text colour, unclipped;
// DSS_DISABLED embosses it inside the box: the 3-D highlight colour offset by
// (1, 1), then the shadow colour at (x, y). DSS_RIGHT aligns the text to the
// box's right edge. `brush` is unused by these states. Text is not
// antialiased, so every drawn pixel has exactly one of the colours.
// Returns false for a null context or an unsupported type or state.
bool DrawStateA(HDC hdc, HBRUSH brush, std::string_view text, int x, int y, int cx, int cy, UINT flags);

}  // namespace orvanta::gdi
