/*
 * Turns a picture file, or its bytes, into a load status with a shared TMWPicture. loadPicture
 * checks that the path is a regular file and reads it whole. It then passes the bytes and the
 * file's suffix to loadPictureData, which picks the decoder by the upper-cased extension:
 * decodeJpeg for JPEG, Qt's reader for BMP and ICO, and an unreadable result for anything else. A
 * JPEG that fails to decode still counts as Loaded. It becomes a damaged picture with the size and
 * error that decodeJpeg reported but no image.
 */
#include "print/engine/PrintPicture.h"

#include "print/engine/JpegReader.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace quarn {

// Width and height come from the image itself, so a null image gives a 0×0 picture that drawable()
// reports as not drawable.
TMWPicture::TMWPicture(QImage image)
    : image_(std::move(image))
    , width_(image_.width())
    , height_(image_.height())
{
}

// Keeps the given size for layout but sets no image, so drawable() is false and error() carries
// the reason.
TMWPicture TMWPicture::damaged(int width, int height, QString error)
{
    TMWPicture picture;
    picture.width_ = width;
    picture.height_ = height;
    picture.error_ = std::move(error);
    return picture;
}

namespace {

PictureFile unreadable(const QString& error)
{
    return {PictureLoad::Unreadable, nullptr, error};
}

PictureFile loadedPicture(TMWPicture picture)
{
    return {PictureLoad::Loaded, std::make_shared<const TMWPicture>(std::move(picture)), {}};
}

// Bitmaps and icons through Qt's reader for exactly that format.
PictureFile loadWithQt(const QByteArray& data, const char* format)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    // The reader uses only the format named by the extension instead of guessing from the bytes,
    // so a file whose content is another kind fails to load.
    reader.setDecideFormatFromContent(false);
    // The size comes from the header before decoding, so an oversized image is refused without
    // decoding it. The product is formed in long long so two large int sides cannot overflow. An
    // invalid size, such as an unreadable header, skips this check and leaves the failure to
    // read().
    const QSize size = reader.size();
    if (size.isValid() && static_cast<long long>(size.width()) * size.height() > kMaxJpegPixels)
        return unreadable(QStringLiteral("Obraz jest za duży"));
    QImage image = reader.read();
    if (image.isNull())
        return unreadable(reader.error() == QImageReader::UnsupportedFormatError
                              ? QStringLiteral("Nie można odczytać obrazu: nieobsługiwany format")
                              : QStringLiteral("Nie można odczytać obrazu: dane obrazu są uszkodzone"));
    return loadedPicture(TMWPicture(std::move(image)));
}

} // namespace

PictureFile loadPictureData(const QByteArray& data, const QString& extension)
{
    // The extension is upper-cased, so "jpg", "Jpeg" and "JPG" all match. An empty extension falls
    // through to the unsupported-format result.
    const QString ext = extension.toUpper();
    if (ext == QLatin1String("JPG") || ext == QLatin1String("JPEG")) {
        JpegPicture jpeg = decodeJpeg(data);
        if (!jpeg.ok())
            return loadedPicture(TMWPicture::damaged(jpeg.width, jpeg.height, jpeg.error));
        return loadedPicture(TMWPicture(std::move(jpeg.image)));
    }
    if (ext == QLatin1String("BMP"))
        return loadWithQt(data, "bmp");
    if (ext == QLatin1String("ICO"))
        return loadWithQt(data, "ico");
    return unreadable(QStringLiteral("Nieobsługiwany format obrazu (.%1)").arg(ext));
}

PictureFile loadPicture(const QString& path)
{
    QFile file(path);
    // Missing means the path is not a regular file, such as an absent path or a directory. A file
    // that exists but cannot be opened is Unreadable instead.
    if (!QFileInfo(path).isFile())
        return {PictureLoad::Missing, nullptr, QStringLiteral("Brak pliku %1").arg(path)};
    if (!file.open(QIODevice::ReadOnly))
        return unreadable(QStringLiteral("Nie można otworzyć pliku %1").arg(path));
    // suffix() is the text after the last dot, so "scan.v2.JPG" gives "JPG".
    return loadPictureData(file.readAll(), QFileInfo(path).suffix());
}

} // namespace quarn
