#pragma once
// Where recorded pages go on paper: a system printer or a PDF file. The engine gives the
// target the job's paper for the document and takes it back afterwards, asks it for
// the page range (the print dialog, when one is wanted), then draws every page on the
// paint device the target opens.

#include "print/engine/PaperTable.h"

#include <QString>

#include <stdexcept>

class QPagedPaintDevice;

namespace quarn {

// What is said when pages are to go to a printer and none is installed. A preview and a
// PDF file need no printer.
QString noPrinterMessage();

// A failure of the output that says what went wrong in its own words: the engine shows
// its text instead of its general message. An empty text has been said already (the
// user was asked and chose to stop).
class TMWOutputFailure : public std::runtime_error {
public:
    explicit TMWOutputFailure(QString text)
        : std::runtime_error("output failure")
        , text_(std::move(text))
    {
    }
    const QString& text() const { return text_; }

private:
    QString text_;
};

// How a drawing surface measures: resolutions, the physical sheet in pixels and the
// unprintable edges.
struct TMWDeviceMeasures {
    double resolutionX = 96; // pixels per inch for positions
    double resolutionY = 96;
    double fontResolution = 96; // pixels per inch at which fonts are sized
    int physicalWidth = 0;
    int physicalHeight = 0;
    int offsetLeft = 0; // printing offsets
    int offsetTop = 0;
    int marginRight = 0; // unprintable right and bottom margins
    int marginBottom = 0;

    int printableWidth() const { return physicalWidth - offsetLeft - marginRight; }
    int printableHeight() const { return physicalHeight - offsetTop - marginBottom; }
};

struct TMWPageRange {
    int first = 1;
    int last = 1;
};

// What a document says of itself where the target can keep it (a PDF file's
// information): an empty title leaves the title the engine opens the document with.
struct TMWDocumentInfo {
    QString title;
    QString author;
    QString subject;
};

class TMWPrintTarget {
public:
    virtual ~TMWPrintTarget() = default;

    // Whether pages can go anywhere: a printer is installed or a file is named. Only
    // printing asks; a preview needs no printer.
    virtual bool exists(bool withDialog) const = 0;

    virtual TMWPaperSetting paper() const = 0;
    virtual void setPaper(const TMWPaperSetting& paper) = 0;
    virtual int copies() const = 0;
    virtual void setCopies(int copies) = 0;

    // The print dialog: pages 1 to pageCount offered, all chosen. False when cancelled.
    virtual bool choosePages(int pageCount, TMWPageRange& range) = 0;

    // Opens the document; null with errorString() when it cannot be opened.
    virtual QPagedPaintDevice* begin(const QString& title) = 0;
    // The device's measures; valid before begin too (for the job's paper).
    virtual TMWDeviceMeasures measures() const = 0;
    // Called after the painter has ended: completes the document (a file is written
    // whole or not at all). False with errorString() on failure.
    virtual bool finish() = 0;
    // Drops an unfinished document.
    virtual void abort() = 0;

    virtual QString errorString() const = 0;

    // For the documents opened from now on.
    void setDocumentInfo(const TMWDocumentInfo& info) { info_ = info; }
    const TMWDocumentInfo& documentInfo() const { return info_; }

private:
    TMWDocumentInfo info_;
};

} // namespace quarn
