// Recorded pages drawn on an image: filled boxes, text backgrounds, lines and pictures.

#include "PageEngineSupport.h"

#include "print/engine/PrintPicture.h"

#include <QBuffer>
#include <QFile>

namespace quarn::test {

TEST_F(PageEngineTest, FillBoxCoversItsPixelsButNotItsRightAndBottomEdges)
{
    engine.Measurement = mtInches;
    ASSERT_TRUE(engine.BeginDocument());
    // FillBox takes the frame flag, the colour, then left, top, right and bottom; with inches at
    // 96 pixels each, 0.5 and 1.0 across give columns 48 to 96.
    engine.FillBox(0, Qt::red, 0.5, 0.25, 1.0, 0.5); // pixels 48..96 × 24..48
    const QImage image = renderPage(1);
    const QRgb red = qRgb(255, 0, 0);
    // The whole 200 × 200 corner holds exactly the box's 48 × 24 pixels, so nothing is painted
    // outside it.
    EXPECT_EQ(countPixels(image, QRect(0, 0, 200, 200), red), 48 * 24);
    // A QRect built from two points includes both corners, so this spans columns 48..95 and rows
    // 24..47, the box's full interior.
    EXPECT_EQ(countPixels(image, QRect(QPoint(48, 24), QPoint(95, 47)), red), 48 * 24);
    EXPECT_EQ(countPixels(image, QRect(96, 24, 1, 24), red), 0);  // right edge
    EXPECT_EQ(countPixels(image, QRect(48, 48, 48, 1), red), 0);  // bottom edge
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(PageEngineTest, FillBoxScalesWithTheZoom)
{
    engine.Measurement = mtInches;
    ASSERT_TRUE(engine.BeginDocument());
    engine.FillBox(0, Qt::blue, 0.5, 0.25, 1.0, 0.5);
    // A zoom of 0.5 halves every pixel coordinate: 48 becomes 24, 24 becomes 12, and the box
    // shrinks to 24 × 12.
    const QImage image = renderPage(1, 0.5f);
    EXPECT_EQ(countPixels(image, QRect(QPoint(24, 12), QPoint(47, 23)), qRgb(0, 0, 255)), 24 * 12);
    // The count over the whole image equals the box's area, so halving adds no stray rounded
    // pixels at the edges.
    EXPECT_EQ(countPixels(image, image.rect(), qRgb(0, 0, 255)), 24 * 12);
}

TEST_F(PageEngineTest, FramedFillBoxGetsItsOutlineInThePenColour)
{
    engine.Measurement = mtInches;
    ASSERT_TRUE(engine.BeginDocument());
    engine.SetPenColor(Qt::green);
    // A first argument of 1 asks for a frame, drawn in the pen colour set just before; the other
    // tests pass 0 and get no outline.
    engine.FillBox(1, Qt::red, 0.5, 0.5, 1.0, 1.0);
    const QImage image = renderPage(1);
    // Row 48 is the box's top at 0.5 inch. Masking with 0xFFFFFF drops the alpha byte so that only
    // the RGB values are compared.
    EXPECT_EQ(image.pixel(70, 48) & 0xFFFFFF, qRgb(0, 255, 0) & 0xFFFFFF); // top side
    EXPECT_EQ(image.pixel(70, 70) & 0xFFFFFF, qRgb(255, 0, 0) & 0xFFFFFF); // inside
}

TEST_F(PageEngineTest, OpaqueTextKeepsItsBackgroundWhenTransparencyIsSwitchedOnLater)
{
    engine.Measurement = mtInches;
    ASSERT_TRUE(engine.BeginDocument());
    // The gray band covers 3 × 1 inch, or pixels 0..288 × 0..96, so any white found in it can only
    // be a text background.
    engine.FillBox(0, Qt::gray, 0, 0, 3, 1);
    engine.Transparent = false;
    // WriteText takes the row first and the column second, so this text starts at pixel (24, 24)
    // and the next one at (168, 24).
    engine.WriteText(QStringLiteral("MMMM"), 0.25, 0.25);
    engine.Transparent = true;
    engine.WriteText(QStringLiteral("MMMM"), 0.25, 1.75);
    const auto texts = commandsOf<TMWText>(engine.pages().page(1));
    ASSERT_EQ(texts.size(), 2u);
    // Each recorded text keeps the Transparent value it was written with, so switching the flag
    // later leaves earlier commands unchanged.
    EXPECT_FALSE(texts[0].transparent);
    EXPECT_TRUE(texts[1].transparent);
    const QImage image = renderPage(1);
    const QRgb white = qRgb(255, 255, 255);
    // Over 50 white pixels in the first text's area show that its opaque background was painted
    // over the gray.
    EXPECT_GT(countPixels(image, QRect(24, 24, 48, 12), white), 50);
    // No white under the transparent text: the gray shows through around its glyphs.
    EXPECT_EQ(countPixels(image, QRect(168, 24, 48, 12), white), 0);
}

TEST_F(PageEngineTest, LineOfWidthZeroIsTheThinnestLine)
{
    engine.Measurement = mtInches;
    ASSERT_TRUE(engine.BeginDocument());
    // A width of 0 from (0.5, 1) to (2.5, 1) inches gives row 96, columns 48 to 240.
    engine.DrawLine(0, 0.5, 1, 2.5, 1);
    const QImage image = renderPage(1);
    // One pixel row from 48 to 240.
    EXPECT_EQ(countPixels(image, QRect(40, 96, 210, 1), qRgb(0, 0, 0)), 193);
    // 193 counts both ends, 240 − 48 + 1. The same count in a 20-row band around the line shows
    // that it is exactly one pixel thick.
    EXPECT_EQ(countPixels(image, QRect(40, 86, 210, 20), qRgb(0, 0, 0)), 193);
}

TEST_F(PageEngineTest, PagesDrawTheSameWhateverWasDrawnBefore)
{
    engine.Measurement = mtInches;
    ASSERT_TRUE(engine.BeginDocument());
    engine.WriteText(QStringLiteral("Pierwsza"), 1, 1);
    // The pen colour and font size set at the end of page 1 carry on into page 2, whose line is
    // then red.
    engine.SetPenColor(Qt::red);
    engine.SetFontSize(30);
    engine.NewPage();
    engine.DrawLine(5, 1, 2, 3, 2);
    engine.Preview = true;
    QImage once, again;
    // EndDocument calls showPreview because Preview is set; the callback draws the recorded pages
    // onto its own images.
    engine.showPreview = [&](TMWPrintObject& e) {
        const auto draw = [&](int page) {
            // 797 × 1123 pixels is 8.3 × 11.7 inches at 96 per inch, rounded.
            QImage image(797, 1123, QImage::Format_RGB32);
            image.fill(Qt::white);
            e.SetSurface(&image);
            e.DrawPage(page);
            return image;
        };
        once = draw(2);
        // Drawing page 1 between the two draws of page 2 checks that a page does not inherit state
        // left on the surface by the page drawn before it.
        draw(1);
        again = draw(2);
    };
    engine.EndDocument();
    EXPECT_EQ(once, again);
    // Red pixels show that page 2 takes its pen colour from the state recorded for it, not from
    // the surface's current state.
    EXPECT_GT(countPixels(once, once.rect(), qRgb(255, 0, 0)), 0);
}

namespace {

QByteArray jpegBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // EXPECT is used rather than ASSERT, because gtest's ASSERT macros only work in functions that
    // return void.
    EXPECT_TRUE(image.save(&buffer, "JPG", 90));
    return bytes;
}

QImage solid(int width, int height, QColor colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A picture whose compressed data is mostly the scan, past the tables.
QImage busy(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Every pixel differs from its neighbours, so the compressed scan data is large and damage to
    // its second half hits that data.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) * 4 % 256));
    return image;
}

// A one-pixel GIF.
const QByteArray kGif = QByteArray::fromHex("474946383961010001008000"
                                            "00ffffff00000021f90401000000002c000000000100010000020244"
                                            "01003b");

} // namespace

TEST(PictureLoadTest, JpegBitmapAndIconLoadOthersDoNot)
{
    QTemporaryDir dir;
    const QImage red = solid(64, 48, Qt::red);
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QByteArray bmp, ico;
    {
        QBuffer b(&bmp);
        b.open(QIODevice::WriteOnly);
        red.save(&b, "BMP");
        QBuffer i(&ico);
        i.open(QIODevice::WriteOnly);
        solid(32, 32, Qt::red).save(&i, "ICO");
    }
    struct Case {
        QString name;
        QByteArray bytes;
        PictureLoad status;
        int width;
    };
    // The upper-case B.JPEG shows that extensions are matched without regard to case; g.bmp shows
    // that a known extension with wrong content still fails.
    const Case cases[] = {
        {QStringLiteral("a.jpg"), jpegBytes(red), PictureLoad::Loaded, 64},
        {QStringLiteral("B.JPEG"), jpegBytes(red), PictureLoad::Loaded, 64},
        {QStringLiteral("c.bmp"), bmp, PictureLoad::Loaded, 64},
        {QStringLiteral("d.ico"), ico, PictureLoad::Loaded, 32},
        {QStringLiteral("e.gif"), kGif, PictureLoad::Unreadable, 0},
        {QStringLiteral("f.wmf"), QByteArray("\xd7\xcd\xc6\x9a", 4), PictureLoad::Unreadable, 0},
        {QStringLiteral("g.bmp"), QByteArray("not a bitmap"), PictureLoad::Unreadable, 0},
    };
    for (const Case& c : cases) {
        const PictureFile file = loadPicture(write(c.name, c.bytes));
        EXPECT_EQ(file.status, c.status) << c.name.toStdString();
        if (c.status == PictureLoad::Loaded) {
            ASSERT_TRUE(file.picture);
            EXPECT_TRUE(file.picture->drawable()) << c.name.toStdString();
            EXPECT_EQ(file.picture->width(), c.width);
            // A red pixel within JPEG's loss tolerance shows that the decoded image, not only its
            // size, came through.
            const QRgb pixel = file.picture->image().pixel(5, 5);
            EXPECT_GT(qRed(pixel), 240);
            EXPECT_LT(qGreen(pixel), 16);
        } else {
            // Every rejected file carries an error text for the user.
            EXPECT_FALSE(file.error.isEmpty());
        }
    }
    // A file that does not exist is reported as Missing, not as Unreadable.
    EXPECT_EQ(loadPicture(dir.filePath(QStringLiteral("missing.jpg"))).status, PictureLoad::Missing);
}

TEST_F(PageEngineTest, DamagedJpegDrawsNothingAndThePageGoesOn)
{
    const QByteArray good = jpegBytes(busy(64, 48));
    QByteArray scrambled = good;
    // The XOR runs from the middle up to two bytes before the end, so the last two bytes stay as
    // they were.
    for (qsizetype i = good.size() / 2; i < good.size() - 2; ++i)
        scrambled[i] = static_cast<char>(0xA5 ^ i);
    struct Case {
        const char* what;
        QByteArray bytes;
        int width;
    };
    // The truncated and scrambled data keep their headers, so the width of 64 is still known;
    // without a header, or with no bytes at all, it is 0.
    const Case cases[] = {
        {"truncated", good.left(good.size() / 2), 64},
        {"scrambled data", scrambled, 64},
        {"no header", QByteArray("\xff\xd8\xff\x00 garbage", 13), 0},
        {"empty", QByteArray(), 0},
    };
    engine.Measurement = mtInches;
    for (const Case& c : cases) {
        const PictureFile file = loadPictureData(c.bytes, QStringLiteral("jpg"));
        // Damaged data still loads with the jpg extension; the damage only shows in the picture
        // not being drawable.
        ASSERT_EQ(file.status, PictureLoad::Loaded) << c.what;
        EXPECT_FALSE(file.picture->drawable()) << c.what;
        EXPECT_EQ(file.picture->width(), c.width) << c.what;

        // A fresh ScriptedAnswers for each case records only that case's dialogs, so exactly one
        // message is expected each time.
        dialogs::ScriptedAnswers seen;
        ASSERT_TRUE(engine.BeginDocument());
        // DrawPicture takes left, top, width and height; this square covers pixels 48..144, which
        // must stay white.
        engine.DrawPicture(file.picture, 0.5, 0.5, 1, 1);
        // The blue box is recorded after the failing picture; its 48 × 48 pixels prove that
        // drawing goes on past the error.
        engine.FillBox(0, Qt::blue, 2, 2, 2.5, 2.5);
        const QImage image = renderPage(1);
        ASSERT_EQ(seen.asked().size(), 1) << c.what;
        EXPECT_EQ(seen.asked().at(0).text, QStringLiteral("Error in Graphics Drawing routine."));
        EXPECT_EQ(countPixels(image, QRect(48, 48, 96, 96), qRgb(255, 255, 255)), 96 * 96) << c.what;
        EXPECT_EQ(countPixels(image, image.rect(), qRgb(0, 0, 255)), 48 * 48) << c.what;
    }
}

TEST_F(PageEngineTest, PictureIsStretchedIntoItsRectangleOrCentred)
{
    const PictureFile file = loadPictureData(jpegBytes(solid(48, 24, Qt::red)), QStringLiteral("jpg"));
    ASSERT_TRUE(file.picture && file.picture->drawable());
    engine.Measurement = mtInches;
    ASSERT_TRUE(engine.BeginDocument());
    engine.DrawPicture(file.picture, 1, 1, 2, 1);   // 192 × 96 pixels at (96, 96)
    // Passing −1 for the column and for both sizes draws the picture at its own 48 × 24 pixels,
    // centred across the page, at the row 5 inches down (pixel 480).
    engine.DrawPicture(file.picture, -1, 5, -1, -1); // its own size, centred across
    const QImage image = renderPage(1);
    // The thresholds allow for JPEG's colour error around pure red.
    const auto reddish = [&](int x, int y) { return qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 60; };
    EXPECT_TRUE(reddish(97, 97));
    // The stretched picture covers columns 96..287 and rows 96..191, so (286, 190) is just inside
    // it.
    EXPECT_TRUE(reddish(286, 190));
    // Column 290 is past the right edge at 288, and row 194 below is past the bottom edge at 192.
    EXPECT_FALSE(reddish(290, 97));
    EXPECT_FALSE(reddish(97, 194));
    // (797 − 48) / 2 = 374, so the picture covers columns 374..421; the checks probe just inside
    // and just outside both of its sides.
    const int left = (797 - 48) / 2;
    EXPECT_TRUE(reddish(left + 1, 481));
    EXPECT_TRUE(reddish(left + 46, 481));
    EXPECT_FALSE(reddish(left - 2, 481));
    EXPECT_FALSE(reddish(left + 50, 481));
}

} // namespace quarn::test
