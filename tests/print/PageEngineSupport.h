#pragma once
// Fixtures for page engine tests: an engine measured at 96 pixels per inch that prints
// to a PDF file in a private folder, the dialog seam answering every question (and
// keeping the messages), and helpers to look at recorded pages and rendered images.

#include "platform/Dialogs.h"
#include "print/engine/PdfTarget.h"
#include "print/engine/PrintObject.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <vector>

namespace quarn::test {

inline std::vector<int> kinds(const TMWPageList& page)
{
    std::vector<int> result;
    for (const TMWPrintCommand& command : page.commands)
        result.push_back(commandKind(command));
    return result;
}

template <class T>
std::vector<T> commandsOf(const TMWPageList& page)
{
    std::vector<T> result;
    for (const TMWPrintCommand& command : page.commands)
        if (const T* c = std::get_if<T>(&command))
            result.push_back(*c);
    return result;
}

class PageEngineTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        engine.setTarget(&target);
        engine.setScreenResolution(96);
        engine.Measurement = mtMM;
        engine.PaperSize = PAPER_A4;
        engine.ShowPrintDialog = false;
    }

    QString pdfPath() const { return dir.filePath(QStringLiteral("out.pdf")); }

    // The texts of the message boxes shown so far.
    QStringList messages() const
    {
        QStringList texts;
        for (const dialogs::Request& request : answers.asked())
            texts << request.text;
        return texts;
    }

    // Ends the document with the preview, rendering page n at the given zoom on a white
    // image of the sheet (the preview page's size at that zoom).
    QImage renderPage(int page, float zoom = 1.0f)
    {
        QImage result;
        engine.Preview = true;
        engine.showPreview = [&](TMWPrintObject& e) {
            const QSizeF sheet = e.sheetSizeInches();
            result = QImage(qRound(sheet.width() * 96 * zoom), qRound(sheet.height() * 96 * zoom),
                            QImage::Format_RGB32);
            const double dpm = std::trunc(96 * zoom) / 0.0254;
            result.setDotsPerMeterX(qRound(dpm));
            result.setDotsPerMeterY(qRound(dpm));
            result.fill(Qt::white);
            e.SetZoom(zoom);
            e.SetSurface(&result);
            EXPECT_TRUE(e.DrawPage(page));
        };
        engine.EndDocument();
        return result;
    }

    QTemporaryDir dir;
    dialogs::ScriptedAnswers answers;
    TMWPdfTarget target{dir.filePath(QStringLiteral("out.pdf"))};
    TMWPrintObject engine;
};

// Pixels of the image inside the rectangle that have exactly the colour.
inline int countPixels(const QImage& image, const QRect& area, QRgb colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                ++count;
    return count;
}

} // namespace quarn::test
