#pragma once

// The button's raster operations: an icon drawn with one see-through colour,
// and an icon drawn as a one-colour silhouette. Each call creates the memory
// contexts and bitmaps it needs and frees them before it returns.

#include <cstdint>

#include "platform/gdi/gdi.h"

namespace orvanta {

// What the raster operations need of a surface (the control itself, the icon
// holder and the two scratch picture boxes).
class RasterSurface {
 public:
  virtual ~RasterSurface() = default;
  // The surface's device context. Its background and text colours are the
  // surface's back and fore colours. Read anew before every use.
  virtual gdi::HDC hDC() = 0;
  // Show the surface's pixels again.
  virtual void Refresh() = 0;
  // Set the back colour (an OLE colour) and fill the whole surface with it.
  virtual void SetBackColor(std::uint32_t oleColour) = 0;
};

// As a transparent colour: take the colour of one pixel of the source.
inline constexpr std::uint32_t kColourFromSource = 0xFFFFFFFF;

// Copies the source rectangle onto `dest` except the pixels that have exactly
// the transparent colour. kColourFromSource takes the source's pixel at
// (1, 1). A system colour reference is resolved first.
void DrawTransparent(gdi::HDC dest, RasterSurface& source, const gdi::POINT& destPoint, const gdi::POINT& sourcePoint,
                     int width, int height, std::uint32_t transparentColour);

// One blit with a raster code; true when it succeeded.
bool BlitSurface(RasterSurface& source, RasterSurface& dest, gdi::DWORD rop, int destX, int destY, int sourceX,
                 int sourceY, int width, int height, bool refresh);

// Writes into `dest` its background colour where the source has the
// transparent colour and its text colour elsewhere. kColourFromSource takes
// the source's pixel at (0, 0). True when both blits succeeded; the
// destination is left alone when the mask could not be taken.
bool MakeMask(RasterSurface& source, RasterSurface& dest, std::uint32_t transparentColour, int destX, int destY,
              int sourceX, int sourceY, int width, int height, bool refresh);

// As DrawTransparent between two surfaces, with kColourFromSource taking the
// source's pixel at (0, 0). Stops at the first failed blit; true when all
// eight succeeded.
bool BlitTransparent(RasterSurface& source, RasterSurface& dest, std::uint32_t transparentColour, int destX, int destY,
                     int sourceX, int sourceY, int width, int height, bool refresh);

// Paints, in `colour` XOR the mask surface's text colour, every pixel of the
// rectangle whose source pixel differs from the source's pixel at (0, 0).
// Uses the two scratch surfaces, which keep the result; paints nothing when
// the mask surface's background and text colours are equal.
void DrawHighlighted(RasterSurface& source, RasterSurface& dest, RasterSurface& maskScratch,
                     RasterSurface& highlightScratch, std::uint32_t colour, int destX, int destY, int sourceX,
                     int sourceY, int width, int height, bool refresh);

}  // namespace orvanta
