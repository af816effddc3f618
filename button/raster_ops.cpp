#include "button/raster_ops.h"

#include <functional>

namespace orvanta {
namespace {

using ContextSource = std::function<gdi::HDC()>;

// A memory context with a bitmap of its own, made compatible with another
// context. Created and released explicitly, in the order the callers state.
struct MemoryContext {
  gdi::HDC dc = nullptr;
  gdi::HBITMAP bitmap = nullptr;
  gdi::HBITMAP kept = nullptr;

  static MemoryContext Monochrome(gdi::HDC compatible, int width, int height) {
    return Make(compatible, gdi::CreateBitmap(width, height, 1, 1, nullptr));
  }
  static MemoryContext Colour(gdi::HDC compatible, int width, int height) {
    return Make(compatible, gdi::CreateCompatibleBitmap(compatible, width, height));
  }
  void ReleaseBitmap() {
    if (kept) gdi::SelectObject(dc, kept);
    if (bitmap) gdi::DeleteObject(bitmap);
  }
  void ReleaseContext() {
    if (dc) gdi::DeleteDC(dc);
  }

 private:
  static MemoryContext Make(gdi::HDC compatible, gdi::HBITMAP bitmap) {
    MemoryContext made;
    made.dc = gdi::CreateCompatibleDC(compatible);
    made.bitmap = bitmap;
    if (made.dc && bitmap) made.kept = gdi::SelectObject(made.dc, bitmap);
    return made;
  }
};

// The colour that counts as see-through: a system colour reference resolved,
// or the source's pixel at `corner` for kColourFromSource.
gdi::COLORREF SeeThroughColour(std::uint32_t colour, gdi::HDC source, int corner) {
  if (colour == kColourFromSource) return gdi::GetPixel(source, corner, corner);
  return gdi::TranslateColor(colour);
}

// The eight blits that lay a picture with one see-through colour over what
// lies under it. With `stopAtFailure` the first failed blit skips the rest.
// True when every blit ran and succeeded.
bool TransparentBlits(const ContextSource& destDc, const ContextSource& sourceDc, gdi::COLORREF seeThrough, int destX,
                      int destY, int sourceX, int sourceY, int width, int height, bool stopAtFailure) {
  MemoryContext mask = MemoryContext::Monochrome(destDc(), width, height);
  MemoryContext inverse = MemoryContext::Monochrome(destDc(), width, height);
  MemoryContext result = MemoryContext::Colour(destDc(), width, height);
  MemoryContext sourceCopy = MemoryContext::Colour(destDc(), width, height);

  bool ok = true;
  auto blit = [&](gdi::HDC to, int x, int y, gdi::HDC from, int fromX, int fromY, gdi::DWORD rop) {
    if (ok || !stopAtFailure) ok = gdi::BitBlt(to, x, y, width, height, from, fromX, fromY, rop) && ok;
  };

  // Mask: 1 where the source has the see-through colour, 0 on the picture.
  const gdi::COLORREF keptBk = gdi::SetBkColor(sourceDc(), seeThrough);
  blit(mask.dc, 0, 0, sourceDc(), sourceX, sourceY, gdi::SRCCOPY);
  gdi::SetBkColor(sourceDc(), keptBk);
  blit(inverse.dc, 0, 0, mask.dc, 0, 0, gdi::NOTSRCCOPY);
  // What lies under the picture, blackened under its opaque pixels...
  blit(result.dc, 0, 0, destDc(), destX, destY, gdi::SRCCOPY);
  blit(result.dc, 0, 0, mask.dc, 0, 0, gdi::SRCAND);
  // ...the picture, blackened on its see-through pixels...
  blit(sourceCopy.dc, 0, 0, sourceDc(), sourceX, sourceY, gdi::SRCCOPY);
  blit(sourceCopy.dc, 0, 0, inverse.dc, 0, 0, gdi::SRCAND);
  // ...and the two combined, which do not overlap.
  blit(result.dc, 0, 0, sourceCopy.dc, 0, 0, gdi::SRCINVERT);
  blit(destDc(), destX, destY, result.dc, 0, 0, gdi::SRCCOPY);

  for (MemoryContext* c : {&mask, &inverse, &result, &sourceCopy}) c->ReleaseBitmap();
  for (MemoryContext* c : {&mask, &inverse, &result, &sourceCopy}) c->ReleaseContext();
  return ok;
}

}  // namespace

void DrawTransparent(gdi::HDC dest, RasterSurface& source, const gdi::POINT& destPoint, const gdi::POINT& sourcePoint,
                     int width, int height, std::uint32_t transparentColour) {
  // This one takes the source's pixel at (1, 1), unlike the others.
  const gdi::COLORREF seeThrough = SeeThroughColour(transparentColour, source.hDC(), 1);
  TransparentBlits([dest] { return dest; }, [&source] { return source.hDC(); }, seeThrough, destPoint.x, destPoint.y,
                   sourcePoint.x, sourcePoint.y, width, height,
                   /*stopAtFailure=*/false);
}

bool BlitSurface(RasterSurface& source, RasterSurface& dest, gdi::DWORD rop, int destX, int destY, int sourceX,
                 int sourceY, int width, int height, bool refresh) {
  const bool ok = gdi::BitBlt(dest.hDC(), destX, destY, width, height, source.hDC(), sourceX, sourceY, rop);
  if (refresh) dest.Refresh();
  return ok;
}

bool MakeMask(RasterSurface& source, RasterSurface& dest, std::uint32_t transparentColour, int destX, int destY,
              int sourceX, int sourceY, int width, int height, bool refresh) {
  const gdi::COLORREF seeThrough = SeeThroughColour(transparentColour, source.hDC(), 0);
  MemoryContext mask = MemoryContext::Monochrome(dest.hDC(), width, height);

  const gdi::COLORREF keptBk = gdi::SetBkColor(source.hDC(), seeThrough);
  const bool taken = gdi::BitBlt(mask.dc, 0, 0, width, height, source.hDC(), sourceX, sourceY, gdi::SRCCOPY);
  gdi::SetBkColor(source.hDC(), keptBk);
  // Monochrome to colour: the destination's background colour where the
  // source is see-through, its text colour on the picture.
  const bool written = taken && gdi::BitBlt(dest.hDC(), destX, destY, width, height, mask.dc, 0, 0, gdi::SRCCOPY);

  mask.ReleaseBitmap();
  mask.ReleaseContext();
  if (refresh) dest.Refresh();
  return taken && written;
}

bool BlitTransparent(RasterSurface& source, RasterSurface& dest, std::uint32_t transparentColour, int destX, int destY,
                     int sourceX, int sourceY, int width, int height, bool refresh) {
  const gdi::COLORREF seeThrough = SeeThroughColour(transparentColour, source.hDC(), 0);
  const bool ok = TransparentBlits([&dest] { return dest.hDC(); }, [&source] { return source.hDC(); }, seeThrough,
                                   destX, destY, sourceX, sourceY, width, height,
                                   /*stopAtFailure=*/true);
  if (refresh) dest.Refresh();
  return ok;
}

void DrawHighlighted(RasterSurface& source, RasterSurface& dest, RasterSurface& maskScratch,
                     RasterSurface& highlightScratch, std::uint32_t colour, int destX, int destY, int sourceX,
                     int sourceY, int width, int height, bool refresh) {
  // The results of the steps are not looked at: each step always runs.
  highlightScratch.SetBackColor(colour);
  MakeMask(source, maskScratch, kColourFromSource, 0, 0, sourceX, sourceY, width, height, false);
  BlitSurface(maskScratch, highlightScratch, gdi::SRCINVERT, 0, 0, 0, 0, width, height, false);
  BlitTransparent(highlightScratch, dest, kColourFromSource, destX, destY, 0, 0, width, height, refresh);
}

}  // namespace orvanta
