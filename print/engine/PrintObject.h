#pragma once
// The page engine: records a document as pages of drawing commands and replays them on
// a painter — the preview image, a printer or a PDF writer. While recording, every
// measure is taken on the preview page (the sheet at screen resolution, no unprintable
// edges, zoom 1); on output the printer's offsets are subtracted so a point lands at the
// same place on the sheet on every device.

#include "print/engine/PaperTable.h"
#include "print/engine/PrintCommands.h"
#include "print/engine/PrintTarget.h"
#include "print/engine/Units.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QSize>

#include <QHash>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

class QPainter;
class QPaintDevice;

namespace quarn {

enum TMWStartPercent { P2_Sixty, P3_Seventy, P4_Eighty, P5_Ninety, P6_Full };

class TMWPrintObject {
public:
    TMWPrintObject();
    ~TMWPrintObject();
    TMWPrintObject(const TMWPrintObject&) = delete;
    TMWPrintObject& operator=(const TMWPrintObject&) = delete;

    // Properties.
    bool AutomaticPaging = false;
    QString Title;
    bool Preview = false;
    bool ShowProgress = true;
    bool ShowPrintDialog = true;
    TMWOrientation Orientation = poPortrait;
    bool ShowTotalPages = true;
    bool PrintPageNumbers = false;
    int ProgressBarMax = 100;
    int ProgressBarInc = 1;
    bool Transparent = false;
    TMWStartPercent StartPercent = P6_Full;
    int PaperSize = PAPER_LETTER;
    bool ShowCancelBtn = false;
    TMWMeasurement Measurement = mtInches;
    bool AutoPageFeed = true;

    // Events.
    std::function<void()> OnNewPage, AfterNewPage, BeforePrint, AfterPrint, OnFirstPage, OnLastPage, PrintDone,
        OnCancel;

    // Where printed pages go (a printer or a PDF file); not owned. Without one every
    // document reports that no printer is installed.
    void setTarget(TMWPrintTarget* target) { target_ = target; }
    TMWPrintTarget* target() const { return target_; }
    // Shows the recorded document (the preview window); called by EndDocument.
    std::function<void(TMWPrintObject&)> showPreview;

    // Called after each page sent to the printer or the file, with the pages sent and
    // the pages to send; false stops the output and the target drops the document
    // (nothing printed, no file).
    std::function<bool(int done, int total)> OnPageOut;

    // Document.
    bool BeginDocument();
    // False when the recorded document could not be shown or printed (the message
    // has been shown then), or when it was stopped (TMWDocumentStop): by the blocks of
    // its last page, with their message shown, or by OnPageOut.
    // `appended`: the pages of documents recorded before (EndRecording), put after
    // this one's last page once its blocks have run: one document of several forms.
    bool EndDocument(std::vector<TMWPages> appended = {});
    // Ends the recording as EndDocument does, the last page's blocks included, but
    // sends nothing out: the recorded pages are handed over and the document is closed.
    // None when those blocks stopped the document (their message has been shown).
    std::optional<TMWPages> EndRecording();
    // Ends the document without output: the recorded pages are dropped and nothing goes
    // to the printer, the file or the preview.
    void AbandonDocument();
    void NewPage();

    // Position and measures, in the unit of Measurement.
    void SetCurrentY(double y);
    double CurrentY() const;
    void SetBodyArea(double bottom, double top);
    double LineHeight() const;
    int LinesPerPage() const;
    QSize PrintableSize() const;
    double PageWidth() const;
    double RightMargin() const;
    double TextWidth(const QString& text) const;
    int UnitsToPixelsX(double value) const;
    int UnitsToPixelsY(double value) const;
    double PixelsToUnitsX(double pixels) const;
    double PixelsToUnitsY(double pixels) const;

    // Text. y −1 is the next line, −2 the current one; x −1 follows the last text and
    // any other negative x is the left margin.
    void WriteText(const QString& text, double y, double x);
    void WriteTextRight(const QString& text, double y, double x);
    void WriteTextCentred(const QString& text, double y, double x);
    void WriteWrapped(const QString& text, double y, double left, double right);

    // Graphics.
    void DrawLine(int width, double x1, double y1, double x2, double y2);
    void DrawFrame(int width, double x1, double y1, double x2, double y2);
    void DrawRoundFrame(int width, double x1, double y1, double x2, double y2, double radius);
    void FillBox(int width, const QColor& colour, double x1, double y1, double x2, double y2);
    void FillRoundBox(int width, const QColor& colour, double x1, double y1, double x2, double y2, double radius);
    void DrawPicture(const TMWPictureRef& picture, double x, double y, double w, double h);

    // Fonts and pen.
    void SetFont(const TMWFontSpec& font);
    void SetFontName(const QString& name);
    void SetFontSize(int points);
    void SetFontStyle(std::uint8_t style);
    void SetFontColor(const QColor& colour);
    void SetFontAngle(int degrees);
    void PushFont();
    void PopFont();
    void SetPenColor(const QColor& colour);
    const TMWFontSpec& font() const { return state_.font; }

    // For the preview window.
    int pageCount() const { return pages_.count(); }
    QSizeF sheetSizeInches() const;
    // The image becomes the drawing surface, measured as the preview page; fonts are
    // sized at the image's own resolution.
    void SetSurface(QImage* image);
    void SetZoom(float factor);
    float zoom() const { return zoom_; }
    // Draws recorded page n on the drawing surface; false when there is no such page.
    bool DrawPage(int page);
    // Prints the recorded pages on the target; throws on failure.
    void PrintPages();

    // The recorded document, for whoever needs to look at it.
    const TMWPages& pages() const { return pages_; }
    bool active() const { return active_; }
    bool recording() const { return recording_; }

    // The screen resolution the preview page is measured at (the primary screen's).
    double screenResolution() const { return screenResolution_; }
    void setScreenResolution(double dpi);

private:
    struct Surface {
        QPaintDevice* device = nullptr;
        TMWDeviceMeasures measures;
        bool previewPage = true;
    };
    // A font as the surface draws it, with the advance of each text measured in it: a
    // script switches among a few fonts for every box and measures the same texts
    // again and again (a value while it is fitted, then written, then its width taken).
    struct MeasuredFont {
        MeasuredFont(const QFont& f, const QFontMetrics& m)
            : font(f)
            , metrics(m)
        {
        }
        QFont font;
        QFontMetrics metrics;
        int advance(const QString& text);

    private:
        QHash<QString, int> advances_;
    };
    // Where the last text written ends, measured when it is first asked for: most
    // texts are followed by one placed on its own.
    struct PendingX {
        double left; // inches
        QString text;
        MeasuredFont* font;
        double zoom;
        double resolutionX;
    };

    void record(TMWPrintCommand command);
    void measure();
    // The fonts measured so far are for another surface from now on.
    void forgetFonts();
    double currentX();
    void setCurrentX(double inches);
    void usePreviewPage(QImage* image);
    double inchesX(double value) const;
    double inchesY(double value) const;
    double fromInchesX(double inches) const;
    double fromInchesY(double inches) const;
    int pixelX(double inches) const;
    int pixelY(double inches) const;
    int previewPixelsX(double inches) const;
    int previewPixelsY(double inches) const;
    int scaledRectPixels(int previewPixels) const;
    int leftMarginPixels() const;
    int lineHeightPixels() const;
    double lineHeightInches() const;
    int textWidthPixels(const QString& text) const;
    double textWidthInches(const QString& text) const;
    int penWidth(int width) const;
    int printerPrintableWidth() const;

    void writeText(const QString& text, double y, double x, const QColor& background, bool transparent);
    void nextLine();
    void topOfPage();
    void raisePageEvent(const std::function<void()>& event);
    void setFontState(const TMWFontSpec& font);
    void runCommand(const TMWPrintCommand& command);
    void drawRoundRect(const TMWRoundFrameRect& rect);
    void drawPictureNow(const TMWGraphic& graphic);
    void printRange(const TMWPageRange& range);
    bool output();
    // Runs the last page's blocks and stops recording; false when they stopped the
    // document (their message shown).
    bool closeRecording();
    void closeDocument();

    TMWPrintTarget* target_ = nullptr;
    TMWPages pages_;
    bool active_ = false;
    bool recording_ = false;
    float zoom_ = 1.0f;
    double screenResolution_ = 96;
    Surface surface_;
    QPainter* painter_ = nullptr; // open while a page is drawn or a job prints
    QImage* previewImage_ = nullptr;

    TMWDrawState state_;
    bool transparentNow_ = false; // transparency of the text being replayed
    double currentX_ = 0; // with pendingX_, when set, in its place
    std::optional<PendingX> pendingX_;
    double currentY_ = 0;
    double leftMargin_ = 0; // inches
    std::deque<TMWFontSpec> fontStack_;
    std::optional<TMWPaperSetting> savedPaper_;
    TMWPageRange printRange_;

    // By the script's font name, size and style, on the surface of fontsResolution_.
    std::map<std::tuple<QString, int, int>, std::unique_ptr<MeasuredFont>> fonts_;
    double fontsResolution_ = 0;
    MeasuredFont* font_ = nullptr; // the font of state_ on the surface
};

// Message texts of the engine.
namespace engine_messages {
QString forCommandKind(int kind);
}

} // namespace quarn
