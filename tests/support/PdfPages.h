#pragma once
// A PDF file as the poppler tools see it: its page count (pdfinfo) and its pages drawn
// small and grey (pdftoppm), to compare two printouts whose bytes differ only in their
// dates and identifiers.

#include "tests/support/TestEnv.h"

#include <QByteArray>
#include <QList>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace quarn::test {

// -1 when the file cannot be read as a PDF.
inline int pdfPageCount(const QString& pdf)
{
    QString info;
    if (runProgram(QStringLiteral("pdfinfo"), {pdf}, &info) != 0)
        return -1;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Every page at 30 dpi in grey, one image a page; empty when it cannot be drawn. To
// compare two files whose bytes differ in their dates and identifiers.
inline QList<QByteArray> pdfDrawnPages(const QString& pdf)
{
    QTemporaryDir dir;
    QString out;
    if (runProgram(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-gray"), pdf,
                                                dir.filePath(QStringLiteral("p"))},
                   &out)
        != 0)
        return {};
    QList<QByteArray> pages;
    for (const QFileInfo& page : QDir(dir.path()).entryInfoList(QDir::Files, QDir::Name))
        pages << readFile(page.absoluteFilePath());
    return pages;
}

// The same pages one after another.
inline QByteArray pdfDrawn(const QString& pdf)
{
    QByteArray all;
    for (const QByteArray& page : pdfDrawnPages(pdf))
        all += page;
    return all;
}

} // namespace quarn::test
