#pragma once
// Decoding JPEG pictures with libjpeg: a whole file's bytes to width, height and RGB
// pixels. Damaged or truncated data never crashes: the result says what went wrong,
// keeping the size when the header could be read.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace quarn {

struct JpegPicture {
    QImage image;      // RGB pixels; null unless the whole picture decoded cleanly
    int width = 0;     // from the header, when it could be read
    int height = 0;
    QString error;     // empty on success
    bool ok() const { return error.isEmpty(); }
};

// Pictures larger than this many pixels are refused rather than decoded.
constexpr long long kMaxJpegPixels = 80'000'000;

JpegPicture decodeJpeg(const QByteArray& data);

} // namespace quarn
