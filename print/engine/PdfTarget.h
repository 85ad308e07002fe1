#pragma once
// A PDF file as the printer: real text with embedded fonts, the job's paper size, one
// PDF page per recorded page, written through QSaveFile so a failed job leaves no half
// file. Positions are measured from the sheet's corner (no unprintable edges).

#include "print/engine/PrintTarget.h"

#include <QPageLayout>

#include <memory>

class QBuffer;
class QPdfWriter;
class QSaveFile;

namespace quarn {

class TMWPdfTarget : public TMWPrintTarget {
public:
    explicit TMWPdfTarget(QString fileName, int resolution = 600);
    ~TMWPdfTarget() override;

    const QString& fileName() const { return fileName_; }
    void setFileName(const QString& fileName) { fileName_ = fileName; }

    bool exists(bool withDialog) const override;
    TMWPaperSetting paper() const override { return paper_; }
    void setPaper(const TMWPaperSetting& paper) override { paper_ = paper; }
    int copies() const override { return copies_; }
    void setCopies(int copies) override { copies_ = copies; }
    bool choosePages(int pageCount, TMWPageRange& range) override;
    QPagedPaintDevice* begin(const QString& title) override;
    TMWDeviceMeasures measures() const override;
    bool finish() override;
    void abort() override;
    QString errorString() const override { return error_; }

private:
    QPageLayout layout() const;

    QString fileName_;
    int resolution_;
    TMWPaperSetting paper_;
    int copies_ = 1;
    std::unique_ptr<QSaveFile> file_;
    // The writer's output, completed with the document information in finish().
    std::unique_ptr<QBuffer> buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QString error_;
};

} // namespace quarn
