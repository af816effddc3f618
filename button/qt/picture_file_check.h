#pragma once

#include <QByteArray>

namespace orvanta {

// Whether the bytes of a picture file reach the end their format promises.
// Qt decodes a JPEG or BMP file that was cut short without an error, filling
// the missing part with grey or black, so these two are checked here; the
// decoders of the other formats refuse such a file themselves.
// `format` is the name QImageReader gives the format ("jpeg", "bmp", ...).
bool PictureFileIsWhole(const QByteArray& format, const QByteArray& bytes);

}  // namespace orvanta
