// The engine's document, surfaces, measures and fonts.
#include "print/engine/PrintObject.h"

#include "print/engine/DocumentStop.h"

#include "platform/Dialogs.h"

#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QScreen>

#include <cmath>
#include <stdexcept>

namespace quarn {

namespace {

// Depth of the font stack; once it holds this many fonts, PushFont drops the oldest one.
constexpr std::size_t kFontStackDepth = 10;

void showMessage(const QString& text)
{
    dialogs::message(dialogs::Kind::Error, text);
}

double primaryScreenResolution()
{
    // Falls back to 96 when there is no primary screen or it reports no positive DPI; a reported
    // value is rounded to a whole number.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const double dpi = screen->logicalDotsPerInchX();
        if (dpi > 0)
            return std::round(dpi);
    }
    return 96;
}

} // namespace

QString noPrinterMessage()
{
    return QStringLiteral("Nie zainstalowano żadnej drukarki.\n"
                          "Podgląd wydruku i „Drukuj do pliku PDF…” działają bez drukarki.");
}

TMWPrintObject::TMWPrintObject()
    : screenResolution_(primaryScreenResolution())
{
    // Starts on the preview page with no image, so the object has measures and a font before any
    // document begins.
    usePreviewPage(nullptr);
}

TMWPrintObject::~TMWPrintObject() = default;

void TMWPrintObject::setScreenResolution(double dpi)
{
    if (dpi > 0)
        screenResolution_ = dpi;
    // Remeasures even when a non-positive dpi is ignored.
    measure();
}

QSizeF TMWPrintObject::sheetSizeInches() const
{
    return sheetInches(PaperSize, Orientation);
}

void TMWPrintObject::record(TMWPrintCommand command)
{
    // The command is dropped when the object is not recording or no page has been added yet.
    if (recording_ && !pages_.empty())
        pages_.record(std::move(command));
}

void TMWPrintObject::usePreviewPage(QImage* image)
{
    // Fonts are dropped first because their metrics belong to the previous device; forgetFonts
    // also settles the pending X while its font still exists.
    forgetFonts();
    previewImage_ = image;
    surface_.device = image;
    surface_.previewPage = true;
    measure();
}

void TMWPrintObject::SetSurface(QImage* image)
{
    usePreviewPage(image);
}

void TMWPrintObject::SetZoom(float factor)
{
    // A zoom of 0 or less becomes 1.
    zoom_ = factor > 0 ? factor : 1.0f;
    measure();
}

// On the preview page, positions use the screen resolution and the sheet's size. Fonts use the
// image's DPI, or zoom × screen DPI when there is no image. Any other surface takes the target's
// measures. A change in font resolution empties the font cache.
void TMWPrintObject::measure()
{
    TMWDeviceMeasures m;
    if (surface_.previewPage) {
        const QSizeF sheet = sheetSizeInches();
        m.resolutionX = m.resolutionY = screenResolution_;
        m.fontResolution = previewImage_ ? previewImage_->logicalDpiX()
                                         : std::trunc(static_cast<double>(zoom_) * screenResolution_);
        // Example: a sheet of 8.5 × 11 inches at 96 dpi measures 816 × 1056 pixels.
        m.physicalWidth = units::roundHalfEven(sheet.width() * screenResolution_);
        m.physicalHeight = units::roundHalfEven(sheet.height() * screenResolution_);
    } else if (target_) {
        m = target_->measures();
    }
    // The font resolution is still 0 when the surface is not the preview page and there is no
    // target; the screen resolution is used then.
    if (m.fontResolution <= 0)
        m.fontResolution = screenResolution_;
    surface_.measures = m;
    if (m.fontResolution != fontsResolution_) {
        forgetFonts();
        fontsResolution_ = m.fontResolution;
    }
    // The key leaves out colour, so specs that differ only in colour share one measured font.
    std::unique_ptr<MeasuredFont>& measured = fonts_[{state_.font.name, state_.font.size, state_.font.style}];
    if (!measured) {
        const QFont font = makeSurfaceFont(state_.font, m.fontResolution);
        measured = std::make_unique<MeasuredFont>(
            font, surface_.device ? QFontMetrics(font, surface_.device) : QFontMetrics(font));
    }
    font_ = measured.get();
}

void TMWPrintObject::forgetFonts()
{
    // Must run before fonts_ is cleared, because the pending X points at a MeasuredFont owned by
    // fonts_.
    currentX(); // measured while its font is still there
    fonts_.clear();
    font_ = nullptr;
}

int TMWPrintObject::MeasuredFont::advance(const QString& text)
{
    if (const auto known = advances_.constFind(text); known != advances_.constEnd())
        return *known;
    // A job of many different texts keeps no more than a few thousand.
    constexpr qsizetype kKept = 4096;
    // At 4096 entries the whole cache is emptied, not just one entry.
    if (advances_.size() >= kKept)
        advances_.clear();
    const int width = metrics.horizontalAdvance(text);
    advances_.insert(text, width);
    return width;
}

double TMWPrintObject::currentX()
{
    if (pendingX_) {
        const PendingX& p = *pendingX_;
        // The advance is in device pixels at zoom; it is divided by zoom, truncated, then turned
        // into inches. Example: left 1.0, advance 150, zoom 1.5 and 96 dpi give 100/96, so X is
        // about 2.042.
        currentX_ = p.left + static_cast<int>(std::trunc(p.font->advance(p.text) / p.zoom)) / p.resolutionX;
        pendingX_.reset();
    }
    return currentX_;
}

void TMWPrintObject::setCurrentX(double inches)
{
    // Drops any pending measurement, so the X given here wins.
    pendingX_.reset();
    currentX_ = inches;
}

int TMWPrintObject::printerPrintableWidth() const
{
    // Prefers the target's printable width, so line widths recorded on the preview are scaled for
    // the printer. Otherwise it uses the surface's width, at least 1 so penWidth never divides by
    // zero.
    if (target_) {
        const int width = target_->measures().printableWidth();
        if (width > 0)
            return width;
    }
    return std::max(1, surface_.measures.printableWidth());
}

// ---- Units ----

double TMWPrintObject::inchesX(double value) const
{
    return units::toInches(value, Measurement, surface_.measures.resolutionX);
}

double TMWPrintObject::inchesY(double value) const
{
    return units::toInches(value, Measurement, surface_.measures.resolutionY);
}

double TMWPrintObject::fromInchesX(double inches) const
{
    return units::fromInches(inches, Measurement, surface_.measures.resolutionX);
}

double TMWPrintObject::fromInchesY(double inches) const
{
    return units::fromInches(inches, Measurement, surface_.measures.resolutionY);
}

int TMWPrintObject::pixelX(double inches) const
{
    return units::horizontalPixels(surface_.measures.resolutionX, inches, zoom_);
}

int TMWPrintObject::pixelY(double inches) const
{
    return units::verticalPixels(surface_.measures.resolutionY, inches, zoom_);
}

int TMWPrintObject::previewPixelsX(double inches) const
{
    // Always at screen resolution and zoom 1, whatever the surface, matching the pixels that
    // rectangles are recorded in.
    return units::horizontalPixels(screenResolution_, inches, 1.0f);
}

int TMWPrintObject::previewPixelsY(double inches) const
{
    return units::verticalPixels(screenResolution_, inches, 1.0f);
}

int TMWPrintObject::scaledRectPixels(int previewPixels) const
{
    // Example: a 600 dpi surface, a 96 dpi screen and zoom 1 turn 10 preview pixels into
    // trunc(62.5) = 62.
    const double ratio = std::max(surface_.measures.resolutionX, surface_.measures.resolutionY) / screenResolution_;
    return static_cast<int>(std::trunc(previewPixels * ratio * static_cast<double>(zoom_)));
}

int TMWPrintObject::leftMarginPixels() const
{
    // Never lands inside the device's unprintable left edge.
    return std::max(pixelX(leftMargin_), surface_.measures.offsetLeft);
}

int TMWPrintObject::UnitsToPixelsX(double value) const
{
    // In pixel units the value is used as it is, clamped to the int range and truncated; other
    // units go through units::roundHalfEven before conversion.
    if (Measurement == mtPixels)
        return static_cast<int>(std::trunc(std::clamp(value, -2.0e9, 2.0e9)));
    return pixelX(inchesX(units::roundHalfEven(value)));
}

int TMWPrintObject::UnitsToPixelsY(double value) const
{
    if (Measurement == mtPixels)
        return static_cast<int>(std::trunc(std::clamp(value, -2.0e9, 2.0e9)));
    return pixelY(inchesY(units::roundHalfEven(value)));
}

double TMWPrintObject::PixelsToUnitsX(double pixels) const
{
    if (Measurement == mtPixels)
        return pixels;
    return fromInchesX(pixels / surface_.measures.resolutionX);
}

double TMWPrintObject::PixelsToUnitsY(double pixels) const
{
    if (Measurement == mtPixels)
        return pixels;
    return fromInchesY(pixels / surface_.measures.resolutionY);
}

// ---- Measures ----

int TMWPrintObject::lineHeightPixels() const
{
    // Dividing by zoom gives the height in zoom-1 pixels even when fonts are sized for a zoomed
    // image.
    return static_cast<int>(std::trunc(font_->metrics.height() / static_cast<double>(zoom_)));
}

double TMWPrintObject::lineHeightInches() const
{
    return lineHeightPixels() / surface_.measures.resolutionY;
}

int TMWPrintObject::textWidthPixels(const QString& text) const
{
    return static_cast<int>(std::trunc(font_->advance(text) / static_cast<double>(zoom_)));
}

double TMWPrintObject::textWidthInches(const QString& text) const
{
    return textWidthPixels(text) / surface_.measures.resolutionX;
}

double TMWPrintObject::TextWidth(const QString& text) const
{
    if (Measurement == mtPixels)
        return textWidthPixels(text);
    return fromInchesX(textWidthInches(text));
}

double TMWPrintObject::LineHeight() const
{
    if (Measurement == mtPixels)
        return lineHeightPixels();
    return fromInchesY(lineHeightInches());
}

int TMWPrintObject::LinesPerPage() const
{
    const int line = lineHeightPixels();
    // Returns 0 when the line height is 0, rather than dividing by it.
    return line > 0 ? surface_.measures.printableHeight() / line : 0;
}

QSize TMWPrintObject::PrintableSize() const
{
    return {surface_.measures.printableWidth(), surface_.measures.printableHeight()};
}

double TMWPrintObject::PageWidth() const
{
    return PixelsToUnitsX(surface_.measures.physicalWidth);
}

double TMWPrintObject::RightMargin() const
{
    return PixelsToUnitsX(surface_.measures.marginRight);
}

double TMWPrintObject::CurrentY() const
{
    // In pixel units, the stored inches are turned into pixels at the surface's resolution and
    // zoom.
    if (Measurement == mtPixels)
        return pixelY(currentY_);
    return fromInchesY(currentY_);
}

void TMWPrintObject::SetCurrentY(double y)
{
    if (!active_)
        return;
    // Only while recording is y converted to inches; otherwise it is kept as given, and record
    // drops the command anyway.
    if (recording_)
        y = inchesY(y);
    record(TMWSetY{y});
    currentY_ = y;
}

void TMWPrintObject::SetBodyArea(double bottom, double top)
{
    if (!active_)
        return;
    if (recording_) {
        bottom = inchesY(bottom);
        top = inchesY(top);
    }
    record(TMWDetail{bottom, top});
    state_.bodyTop = top;
    state_.bodyBottom = bottom;
    // Current Y is set to one line height above the top of the body.
    currentY_ = top - lineHeightInches();
}

// ---- Fonts and pen ----

void TMWPrintObject::setFontState(const TMWFontSpec& font)
{
    // Colour alone needs no new measurement, because the font cache key leaves colour out.
    const bool remeasure = font.name != state_.font.name || font.size != state_.font.size
                           || font.style != state_.font.style;
    state_.font = font;
    if (remeasure)
        measure();
}

void TMWPrintObject::SetFont(const TMWFontSpec& font)
{
    if (!active_)
        return;
    // The command is recorded before the state changes; outside a recording, record drops it and
    // only the state changes.
    record(TMWFont{font});
    setFontState(font);
}

void TMWPrintObject::SetFontName(const QString& name)
{
    TMWFontSpec font = state_.font;
    font.name = name;
    SetFont(font);
}

void TMWPrintObject::SetFontSize(int points)
{
    TMWFontSpec font = state_.font;
    font.size = points;
    SetFont(font);
}

void TMWPrintObject::SetFontStyle(std::uint8_t style)
{
    TMWFontSpec font = state_.font;
    font.style = style;
    SetFont(font);
}

void TMWPrintObject::SetFontColor(const QColor& colour)
{
    if (!active_)
        return;
    record(TMWFColor{colour});
    state_.font.color = colour;
}

void TMWPrintObject::SetFontAngle(int degrees)
{
    if (!active_)
        return;
    record(TMWFontAngle{degrees});
    state_.angle = degrees;
}

// Ten fonts are kept; pushing an eleventh forgets the oldest.
void TMWPrintObject::PushFont()
{
    if (!active_)
        return;
    if (fontStack_.size() == kFontStackDepth)
        fontStack_.pop_front();
    fontStack_.push_back(state_.font);
}

void TMWPrintObject::PopFont()
{
    if (!active_ || fontStack_.empty())
        return;
    const TMWFontSpec font = fontStack_.back();
    fontStack_.pop_back();
    // Goes through SetFont, so restoring a font is recorded like any other font change.
    SetFont(font);
}

void TMWPrintObject::SetPenColor(const QColor& colour)
{
    if (!active_)
        return;
    record(TMWPColor{colour});
    state_.pen = colour;
}

// ---- Document ----

bool TMWPrintObject::BeginDocument()
{
    // Beginning while a document is open ends that document first, output included.
    if (active_)
        EndDocument();
    // A preview is measured on the preview page alone: the sheet of the script at the
    // screen's resolution. Only pages that go out need a printer (or a file).
    if (!Preview && (!target_ || !target_->exists(ShowPrintDialog))) {
        showMessage(noPrinterMessage());
        return false;
    }
    active_ = true;
    if (target_) {
        // Saves the target's paper so closeDocument can put it back.
        savedPaper_ = target_->paper();
        target_->setPaper({paperEntry(PaperSize).code, Orientation});
    }

    zoom_ = 1.0f;
    state_ = TMWDrawState{};
    // At first the body covers the whole sheet height, with top 0.
    state_.bodyBottom = sheetSizeInches().height();
    // Runs after state_ is reset, so the default font is the one measured on the preview page at
    // zoom 1.
    usePreviewPage(nullptr);
    pages_.clear();
    // The first page is added before recording starts, so the first record call has a page to
    // append to.
    pages_.add(state_);
    recording_ = true;

    leftMargin_ = 0;
    setCurrentX(0);
    currentY_ = 0;
    fontStack_.clear();
    return true;
}

void TMWPrintObject::raisePageEvent(const std::function<void()>& event)
{
    if (!event)
        return;
    // Auto paging is switched off while the event runs, and this is recorded so replay does the
    // same. If the event throws, the flag is restored but no "on" command is recorded.
    const bool paging = AutomaticPaging;
    if (paging) {
        record(TMWAutoPaging{false});
        AutomaticPaging = false;
    }
    try {
        event();
    } catch (...) {
        AutomaticPaging = paging;
        throw;
    }
    if (paging) {
        AutomaticPaging = true;
        record(TMWAutoPaging{true});
    }
}

void TMWPrintObject::topOfPage()
{
    record(TMWTopOfPage{});
    currentY_ = state_.bodyTop;
    // Converts the left margin's pixels back to inches by dividing by the resolution and the zoom.
    setCurrentX(leftMarginPixels() / (surface_.measures.resolutionX * zoom_));
}

void TMWPrintObject::NewPage()
{
    if (!active_)
        return;
    // The font is saved here and set again after both events, since their blocks may change it.
    const TMWFontSpec saved = state_.font;
    raisePageEvent(OnNewPage);
    // The new page starts from the state left by OnNewPage, so what those blocks set is carried
    // onto the page that follows.
    if (recording_)
        pages_.add(state_);
    topOfPage();
    raisePageEvent(AfterNewPage);
    SetFont(saved);
}

bool TMWPrintObject::closeRecording()
{
    bool stopped = false;
    try {
        // The last page's OnNewPage blocks run as its closing blocks.
        raisePageEvent(OnNewPage);
    } catch (const TMWDocumentStop& stop) {
        // The last page's own blocks ended the document: nothing goes out.
        stopped = true;
        if (!stop.byUser())
            showMessage(stop.text());
    } catch (...) {
        // Any other failure shows a message but still counts as closed; only a document stop
        // returns false.
        showMessage(QStringLiteral("Error in completing last page."));
    }
    recording_ = false;
    return !stopped;
}

std::optional<TMWPages> TMWPrintObject::EndRecording()
{
    std::optional<TMWPages> pages;
    if (active_ && closeRecording())
        pages = std::move(pages_);
    closeDocument();
    return pages;
}

bool TMWPrintObject::EndDocument(std::vector<TMWPages> appended)
{
    bool done = true;
    if (active_) {
        const bool closed = closeRecording();
        // Appended documents go after this one's pages only once its last blocks have run.
        for (TMWPages& document : appended)
            pages_.append(std::move(document));
        printRange_ = {1, pages_.count()};
        // When closing was stopped, no output happens.
        done = closed && output();
    }
    closeDocument();
    // PrintDone runs even when no document was active, and any exception it throws is swallowed.
    if (PrintDone) {
        try {
            PrintDone();
        } catch (...) {
        }
    }
    return done;
}

bool TMWPrintObject::output()
{
    bool done = true;
    // Output runs with paging off, angle 0 and inches as the unit. Every exception is caught, so
    // all three are always restored afterwards.
    const bool paging = AutomaticPaging;
    const int angle = state_.angle;
    const TMWMeasurement unit = Measurement;
    AutomaticPaging = false;
    state_.angle = 0;
    Measurement = mtInches;
    try {
        if (Preview) {
            // A missing preview callback becomes a failure, reported by the generic handler below.
            if (!showPreview)
                throw std::runtime_error("no preview window");
            showPreview(*this);
        } else {
            PrintPages();
        }
    } catch (const TMWDocumentStop&) {
        // Stopped by the user while the pages went out; the target has dropped them.
        done = false;
    } catch (const TMWOutputFailure& failure) {
        done = false;
        if (!failure.text().isEmpty())
            showMessage(failure.text());
    } catch (...) {
        done = false;
        showMessage(QStringLiteral("Error showing/printing final report."));
    }
    AutomaticPaging = paging;
    state_.angle = angle;
    Measurement = unit;
    return done;
}

void TMWPrintObject::AbandonDocument()
{
    if (active_)
        closeDocument();
}

void TMWPrintObject::closeDocument()
{
    pages_.clear();
    active_ = false;
    recording_ = false;
    zoom_ = 1.0f;
    // Goes back to the preview page at zoom 1 with its fonts measured again.
    usePreviewPage(nullptr);
    // Puts the target's paper back only when BeginDocument saved it.
    if (savedPaper_ && target_)
        target_->setPaper(*savedPaper_);
    savedPaper_.reset();
}

} // namespace quarn
