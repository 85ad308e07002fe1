/*
 * Decodes a JPEG held in memory with libjpeg into a 32-bit RGB QImage. A fatal libjpeg error
 * becomes a longjmp back into decodeJpeg, which frees what it allocated and returns the formatted
 * message. Warnings are only counted, and any warning makes the result count as damaged. storeRow
 * converts each decoded row from grey, RGB or CMYK samples, and the header's size is reported even
 * when decoding fails later.
 */
#include "print/engine/JpegReader.h"

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

namespace quarn {

namespace {

// pub must stay the first member, because libjpeg is handed &pub and onError casts that pointer
// back to the whole ErrorManager.
struct ErrorManager {
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

// This replaces libjpeg's default exit. The message is formatted into the manager before the jump
// because decodeJpeg reads it only after destroying the decoder.
void onError(j_common_ptr cinfo)
{
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings (corrupt data, premature end) are counted, not printed; a picture with any
// is treated as damaged.
void onMessage(j_common_ptr cinfo, int level)
{
    // Negative levels are warnings, while non-negative levels are trace messages and are ignored.
    if (level < 0)
        ++cinfo->err->num_warnings;
}

// Rows of the decoder's output into an RGB image.
void storeRow(QImage& image, int row, const JSAMPLE* samples, int components, bool invertedCmyk)
{
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(row));
    for (int x = 0; x < image.width(); ++x) {
        const JSAMPLE* p = samples + static_cast<std::ptrdiff_t>(x) * components;
        // Three components are RGB, one is grey repeated into all channels, and any other count
        // reaching here is four-component CMYK.
        if (components == 3) {
            out[x] = qRgb(p[0], p[1], p[2]);
        } else if (components == 1) {
            out[x] = qRgb(p[0], p[0], p[0]);
        } else {
            // CMYK as Adobe writes it (inverted): colour = c × k / 255.
            int c = p[0], m = p[1], y = p[2], k = p[3];
            // Without the Adobe marker the samples are plain CMYK and are inverted first. For
            // example, an inverted c of 200 with k of 255 gives red 200, and a plain c of 55 with
            // k of 0 becomes 200 and 255, which also gives red 200.
            if (!invertedCmyk) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            out[x] = qRgb(c * k / 255, m * k / 255, y * k / 255);
        }
    }
}

} // namespace

JpegPicture decodeJpeg(const QByteArray& data)
{
    JpegPicture result;
    // An empty array is refused here, before libjpeg is given a zero-length source.
    if (data.isEmpty()) {
        result.error = QStringLiteral("Pusty plik JPEG");
        return result;
    }
    jpeg_decompress_struct cinfo{};
    ErrorManager errors{};
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = onError;
    errors.pub.emit_message = onMessage;
    // Volatile: these are set between setjmp and a possible longjmp and read after it.
    QImage* volatile image = nullptr;
    volatile int headerWidth = 0;
    volatile int headerHeight = 0;
    // setjmp returns non-zero only when onError jumps back. image is still null if the failure
    // came before it was allocated, and deleting a null pointer does nothing.
    if (setjmp(errors.jump)) {
        delete image;
        jpeg_destroy_decompress(&cinfo);
        result.width = headerWidth;
        result.height = headerHeight;
        result.error = QStringLiteral("Uszkodzony plik JPEG: ") + QString::fromLocal8Bit(errors.message);
        return result;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(data.constData()),
                 static_cast<unsigned long>(data.size()));
    // A fatal error while reading the header jumps to the setjmp branch with both sizes still 0.
    jpeg_read_header(&cinfo, TRUE);
    headerWidth = static_cast<int>(cinfo.image_width);
    headerHeight = static_cast<int>(cinfo.image_height);
    result.width = headerWidth;
    result.height = headerHeight;
    // The product is taken in long long so two large dimensions cannot overflow. For example,
    // 10000 × 10000 = 100,000,000 exceeds kMaxJpegPixels and is refused before any pixel memory is
    // allocated.
    if (static_cast<long long>(cinfo.image_width) * cinfo.image_height > kMaxJpegPixels) {
        jpeg_destroy_decompress(&cinfo);
        result.error = QStringLiteral("Obraz JPEG jest za duży");
        return result;
    }
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    // CMYK and YCCK pictures are both asked for as CMYK, one-component pictures as grey, and every
    // other picture as RGB.
    cinfo.out_color_space = cmyk ? JCS_CMYK : (cinfo.num_components == 1 ? JCS_GRAYSCALE : JCS_RGB);
    const bool inverted = cinfo.saw_Adobe_marker;
    jpeg_start_decompress(&cinfo);
    const int components = cinfo.output_components;
    image = new QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                       QImage::Format_RGB32);
    // The component check guards storeRow, which handles only these three layouts.
    if (image->isNull() || (components != 1 && components != 3 && components != 4)) {
        delete image;
        image = nullptr;
        jpeg_destroy_decompress(&cinfo);
        result.error = QStringLiteral("Nie można odczytać obrazu JPEG");
        return result;
    }
    // The row buffer belongs to the decoder, so an error leaves nothing behind.
    JSAMPARRAY rows = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                 cinfo.output_width * static_cast<JDIMENSION>(components), 1);
    // output_scanline is read before the call because jpeg_read_scanlines advances it, and a call
    // that returns no row ends the loop.
    while (cinfo.output_scanline < cinfo.output_height) {
        const int line = static_cast<int>(cinfo.output_scanline);
        if (jpeg_read_scanlines(&cinfo, rows, 1) != 1)
            break;
        storeRow(*image, line, rows[0], components, inverted);
    }
    jpeg_finish_decompress(&cinfo);
    // The warning count is copied before the decoder is destroyed. Any warning, such as a
    // premature end of data, discards the image while width and height stay set.
    const long warnings = errors.pub.num_warnings;
    jpeg_destroy_decompress(&cinfo);
    if (warnings > 0) {
        delete image;
        result.error = QStringLiteral("Uszkodzone dane obrazu JPEG");
        return result;
    }
    // The pixels are moved out of the heap image before that image is deleted.
    result.image = std::move(*image);
    delete image;
    return result;
}

} // namespace quarn
