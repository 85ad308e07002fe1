// Any bytes as a picture file: JPEG through libjpeg, bitmaps and icons through Qt, the
// rest refused. Reading never crashes; a picture that claims to be drawable is.

#include "print/engine/PrintPicture.h"

#include <QGuiApplication>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_picture";
    static char* argv[] = {name, nullptr};
    static QGuiApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QGuiApplication(argc, argv);
    }();
    (void)app;
    if (size == 0)
        return 0;
    // The first byte picks the extension, the rest is the file.
    static const char* const extensions[] = {"jpg", "bmp", "ico", "gif"};
    const QString extension = QString::fromLatin1(extensions[data[0] % 4]);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
    const quarn::PictureFile file = quarn::loadPictureData(bytes, extension);
    if (file.status == quarn::PictureLoad::Loaded) {
        if (!file.picture)
            std::abort();
        if (file.picture->drawable()) {
            if (file.picture->image().width() != file.picture->width())
                std::abort();
            QImage target(32, 32, QImage::Format_RGB32);
            QPainter painter(&target);
            painter.drawImage(QRect(0, 0, 32, 32), file.picture->image());
        }
    } else if (file.error.isEmpty()) {
        std::abort();
    }
    return 0;
}
