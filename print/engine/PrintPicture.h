#pragma once
// A picture placed on a page, and reading one from a file. JPEG files are decoded by
// libjpeg; bitmaps and icons by Qt. A JPEG whose data is damaged is still a picture
// (its size from the header, when readable) that cannot be drawn: drawing it fails and
// the page goes on without it. A GIF or metafile cannot be read at all.

#include <QImage>
#include <QString>

#include <memory>

namespace quarn {

class TMWPicture {
public:
    TMWPicture() = default;
    explicit TMWPicture(QImage image);
    static TMWPicture damaged(int width, int height, QString error);

    int width() const { return width_; }
    int height() const { return height_; }
    bool drawable() const { return !image_.isNull(); }
    const QImage& image() const { return image_; }
    const QString& error() const { return error_; }

private:
    QImage image_;
    int width_ = 0;
    int height_ = 0;
    QString error_;
};

using TMWPictureRef = std::shared_ptr<const TMWPicture>;

enum class PictureLoad {
    Loaded,     // a picture (perhaps a damaged JPEG that fails when drawn)
    Missing,    // no such file
    Unreadable, // a file the picture loader cannot read (GIF, metafile, not a picture)
};

struct PictureFile {
    PictureLoad status = PictureLoad::Missing;
    TMWPictureRef picture;
    QString error;
};

// Reads a picture by its extension: ".JPG" and ".JPEG" through libjpeg, ".BMP" and
// ".ICO" through Qt; every other extension, ".GIF" and ".WMF" among them, is unreadable.
PictureFile loadPicture(const QString& path);

// The same from bytes already read, with the extension that names their kind.
PictureFile loadPictureData(const QByteArray& data, const QString& extension);

} // namespace quarn
