#pragma once
// What the page engine draws into a PDF file, kept instead of written: a print target
// measured as the PDF file target is (its resolution, its paper), whose paint device
// is a PDF writer that hands every drawing to a recording paint engine. A job printed
// on it draws what it draws into a PDF file, item for item.

#include "DrawnPages.h"

#include "print/engine/PdfTarget.h"

#include <QBuffer>
#include <QStringList>

#include <memory>

namespace drawn {

class RecordingEngine;
class RecordingWriter;

class RecordingTarget : public quarn::TMWPdfTarget {
public:
    RecordingTarget();
    ~RecordingTarget() override;

    bool exists(bool) const override { return true; }
    QPagedPaintDevice* begin(const QString& title) override;
    bool finish() override;
    void abort() override;
    QString errorString() const override { return {}; }

    // The last document finished on the target.
    const Document& document() const { return document_; }

private:
    Document document_;
    QBuffer sink_;
    std::unique_ptr<RecordingEngine> engine_;
    std::unique_ptr<RecordingWriter> writer_;
};

// A print script run with "n=value" parameters (all pages, or those of `pageFilter`,
// "1,3,") into a recording target: what printing it to a PDF file draws. False when
// the job fails.
bool recordScript(const QString& scriptFile, const QStringList& params, const QString& pageFilter, Document& document);

} // namespace drawn
