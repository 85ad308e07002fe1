/*
 * Shows the engine's recorded pages one at a time in a modal dialog: a toolbar row of close,
 * print, zoom and page controls sits above a scroll area whose canvas holds the page widget. The
 * page widget paints the form's image_ member. applyZoom reallocates image_ at the zoomed size,
 * drawCurrentPage has the engine draw page_ onto it, and layoutPage positions it in the pane.
 * showModal restores placement and zoom from storage_, calls start and runs the dialog; done saves
 * them back on every close. Keys pressed in any child pass first through handleKey by way of the
 * event filter.
 */
#include "print/preview/PreviewForm.h"

#include "platform/Dialogs.h"
#include "print/engine/DocumentStop.h"
#include "print/preview/GradientButton.h"
#include "print/preview/PreviewGlyphs.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace quarn {

namespace {

// The page image as a widget.
class PageImage : public QWidget {
public:
    PageImage(const QImage& image, QWidget* parent)
        : QWidget(parent)
        , image_(image)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Draws at the widget's origin with no scaling; applyZoom gives the widget the image's own
        // size.
        p.drawImage(0, 0, image_);
    }

private:
    // A reference, not a copy: it is bound to the form's image_ member, so each reallocation of
    // that member in applyZoom is what this widget paints next.
    const QImage& image_;
};

// Makes a 21 by 22 auto-raised tool button whose icon is the glyph with its corner colour turned
// transparent, so the glyph's background does not show on the button.
QToolButton* flatButton(QWidget* parent, const QImage& glyph, const QString& hint)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(true);
    button->setFixedSize(21, 22);
    button->setIcon(QPixmap::fromImage(glyphs::transparentFromCorner(glyph)));
    button->setToolTip(hint);
    return button;
}

} // namespace

TPreviewForm::TPreviewForm(TMWPrintObject& engine, QWidget* parent)
    : QDialog(parent)
    , engine_(engine)
{
    setObjectName(QStringLiteral("PreviewForm"));
    setWindowTitle(QStringLiteral("Podgląd wydruku"));
    resize(620, 460);
    setMinimumWidth(480);
    // Silver window background for the dialog and its toolbar row.
    QPalette silver = palette();
    silver.setColor(QPalette::Window, QColor(192, 192, 192));
    // Black on silver: a dark desktop palette's light text would be pale on it.
    silver.setColor(QPalette::WindowText, Qt::black);
    setPalette(silver);
    setAutoFillBackground(true);

    auto* top = new QWidget(this);
    top->setFixedHeight(34);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(4);

    CloseBtn = new TGradientButton(top);
    CloseBtn->setObjectName(QStringLiteral("CloseBtn"));
    CloseBtn->setFixedSize(32, 32);
    CloseBtn->setGlyph(glyphs::close());
    CloseBtn->setToolTip(QStringLiteral("Zamknij podgląd"));
    PrintBtn = new TGradientButton(top);
    PrintBtn->setObjectName(QStringLiteral("PrintBtn"));
    PrintBtn->setFixedSize(50, 32);
    PrintBtn->setGlyph(glyphs::printer());
    PrintBtn->setToolTip(QStringLiteral("Drukuj dokument"));

    ZoomLabel = new QLabel(QStringLiteral("Skala"), top);
    ZoomLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ZoomFactor = new QComboBox(top);
    ZoomFactor->addItems({QStringLiteral("60 %"), QStringLiteral("70 %"), QStringLiteral("80 %"),
                          QStringLiteral("90 %"), QStringLiteral("100 %")});
    // Index 4 is "100 %"; start later replaces it with the start percentage or the stored zoom.
    ZoomFactor->setCurrentIndex(4);

    FirstPage = flatButton(top, glyphs::first(), QStringLiteral("początek"));
    PrevPage = flatButton(top, glyphs::previous(), QStringLiteral("wstecz"));
    PgNumb = new QLineEdit(QStringLiteral("1"), top);
    PgNumb->setFixedWidth(35);
    // Digits only, including none; pageBoxLeft treats an empty box as page 1 and clamps the number
    // to the document.
    PgNumb->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), PgNumb));
    NextPage = flatButton(top, glyphs::next(), QStringLiteral("dalej"));
    LastPage = flatButton(top, glyphs::last(), QStringLiteral("koniec"));

    row->addWidget(CloseBtn);
    row->addWidget(PrintBtn);
    row->addSpacing(12);
    row->addWidget(ZoomLabel);
    row->addWidget(ZoomFactor);
    row->addSpacing(12);
    row->addWidget(FirstPage);
    row->addWidget(PrevPage);
    row->addWidget(PgNumb);
    row->addWidget(NextPage);
    row->addWidget(LastPage);
    row->addStretch(1);

    PreviewPane = new QScrollArea(this);
    PreviewPane->setObjectName(QStringLiteral("PreviewPane"));
    // Not resizable: the canvas keeps the size layoutPage gives it, so a page larger than the
    // viewport brings up scroll bars.
    PreviewPane->setWidgetResizable(false);
    QPalette workspace = PreviewPane->palette();
    // The grey workspace around the page, set on the pane only so the toolbar keeps its silver.
    workspace.setColor(QPalette::Window, QColor(128, 128, 128));
    PreviewPane->setPalette(workspace);
    PreviewPane->setBackgroundRole(QPalette::Window);
    canvas_ = new QWidget;
    canvas_->setAutoFillBackground(false);
    // A 2000 by 2000 white placeholder until start runs applyZoom, which replaces it with an image
    // of the page's zoomed size.
    image_ = QImage(2000, 2000, QImage::Format_RGB32);
    image_.fill(Qt::white);
    DisplayPage = new PageImage(image_, canvas_);
    DisplayPage->setObjectName(QStringLiteral("DisplayPage"));
    // Placed 10 pixels into the canvas; layoutPage keeps this vertical offset and recomputes only
    // the horizontal one.
    DisplayPage->setGeometry(10, 10, 2000, 2000);
    canvas_->resize(2030, 2030);
    PreviewPane->setWidget(canvas_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(top);
    column->addWidget(PreviewPane, 1);

    // Closing goes through reject and so through done, which saves placement and zoom.
    connect(CloseBtn, &QAbstractButton::clicked, this, &QDialog::reject);
    connect(PrintBtn, &QAbstractButton::clicked, this, &TPreviewForm::printDocument);
    // activated is emitted only for a choice made by the user, not for the setCurrentIndex calls
    // in start and stepZoom, which call applyZoom themselves.
    connect(ZoomFactor, &QComboBox::activated, this, [this] { applyZoom(); });
    connect(FirstPage, &QToolButton::clicked, this, [this] { showPage(1); });
    // showPage clamps the number and returns early for a document with no pages.
    connect(LastPage, &QToolButton::clicked, this, [this] { showPage(engine_.pageCount()); });
    connect(PrevPage, &QToolButton::clicked, this, [this] {
        if (page_ > 1)
            showPage(page_ - 1);
    });
    connect(NextPage, &QToolButton::clicked, this, [this] {
        if (page_ < engine_.pageCount())
            showPage(page_ + 1);
    });
    // Enter only moves the focus on, out of the box; the number itself is read through
    // editingFinished.
    connect(PgNumb, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(PgNumb, &QLineEdit::editingFinished, this, &TPreviewForm::pageBoxLeft);

    // Key preview: the window sees every key before the focused control.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

TPreviewForm::~TPreviewForm() = default;

int TPreviewForm::zoomIndex() const
{
    return ZoomFactor->currentIndex();
}

void TPreviewForm::start(TMWStartPercent percent)
{
    // The start percentage's enum value is used as the list index, clamped to the five items, so
    // anything above 4 means 100 %.
    ZoomFactor->setCurrentIndex(std::clamp(static_cast<int>(percent), 0, 4));
    page_ = 1;
    PgNumb->setText(QStringLiteral("1"));
    // The last page's number goes into its hint, read once per showing.
    LastPage->setToolTip(QStringLiteral("koniec (%1)").arg(engine_.pageCount()));
    applyZoom();
}

namespace {
// Settings key of the zoom index, written by done and read by showModal.
const QString kZoomKey = QStringLiteral("Skala");
}

QSize TPreviewForm::firstSize() const
{
    // Falls back to the primary screen while the dialog has none yet, and to a 1024 by 768 area
    // when there is no screen at all.
    const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect available = where ? where->availableGeometry() : QRect(0, 0, 1024, 768);
    // A whole page height as far as the screen allows; as wide as the page at full size
    // with the pane's margins and scroll bar.
    const int height = available.height() * 9 / 10;
    const double dpi = where ? where->logicalDotsPerInchX() : 96;
    const int pageWidth = static_cast<int>(engine_.sheetSizeInches().width() * dpi) + 60;
    // For example, an 8.27 inch wide sheet at 96 dpi gives 793 + 60 = 853 pixels; on a 1920 by
    // 1040 area that lies between 620 and 1728, so the window is 853 by 936.
    const int width = std::clamp(pageWidth, std::min(620, available.width()), available.width() * 9 / 10);
    return {width, height};
}

int TPreviewForm::showModal(TMWStartPercent percent)
{
    // restorePlacement reports whether a placement was stored; only without one is the window
    // sized by firstSize and centred on the available area.
    if (!storage_.restorePlacement(this)) {
        resize(firstSize());
        if (const QScreen* where = screen() ? screen() : QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), size());
            frame.moveCenter(where->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    // A stored index in 0..4 overrides the caller's percentage; text that is not a number, or is
    // out of range, leaves the percentage as given.
    bool known = false;
    const int stored = storage_.readString(kZoomKey).toInt(&known);
    if (known && stored >= 0 && stored <= 4)
        percent = static_cast<TMWStartPercent>(stored);
    start(percent);
    return exec();
}

// Every way of closing, accept, reject or Escape, ends here, so placement and zoom are saved
// before exec returns.
void TPreviewForm::done(int result)
{
    storage_.savePlacement(this);
    storage_.writeString(kZoomKey, QString::number(zoomIndex()));
    QDialog::done(result);
}

void TPreviewForm::applyZoom()
{
    // The list index picks an entry of kZoomFactors: index 2, "80 %", gives 0.78.
    const float factor = kZoomFactors.at(static_cast<std::size_t>(std::clamp(zoomIndex(), 0, 4)));
    const double screen = engine_.screenResolution();
    const QSizeF sheet = engine_.sheetSizeInches();
    // Hidden while the image is rebuilt and shown again once it has its new size.
    DisplayPage->hide();
    // Pixels are factor times screen dots per inch times sheet inches, at least 1: 0.78 × 96 ×
    // 8.27 rounds to 619 wide and 0.78 × 96 × 11.69 to 875 high.
    const int width = std::max(1, static_cast<int>(std::lround(factor * screen * sheet.width())));
    const int height = std::max(1, static_cast<int>(std::lround(factor * screen * sheet.height())));
    image_ = QImage(width, height, QImage::Format_RGB32);
    // Fonts on the page are sized at the zoomed screen resolution.
    const int fontDpi = std::max(1, static_cast<int>(std::trunc(factor * screen)));
    // With factor 0.78 at 96 dpi, fontDpi is trunc(74.88) = 74, stored as lround(74 / 0.0254) =
    // 2913 dots per metre.
    image_.setDotsPerMeterX(static_cast<int>(std::lround(fontDpi / 0.0254)));
    image_.setDotsPerMeterY(static_cast<int>(std::lround(fontDpi / 0.0254)));
    // The engine gets the factor before the page is drawn onto the new image.
    engine_.SetZoom(factor);
    drawCurrentPage();
    DisplayPage->resize(width, height);
    DisplayPage->show();
    // Runs after the resize so that centring uses the new image width.
    layoutPage();
}

bool TPreviewForm::drawCurrentPage()
{
    // Cleared to white first: a freshly allocated image holds no defined pixels, and a redrawn one
    // would still hold the previous page.
    image_.fill(Qt::white);
    // Set on every draw because applyZoom may have replaced image_ since the last one.
    engine_.SetSurface(&image_);
    const bool drawn = engine_.DrawPage(page_);
    DisplayPage->update();
    // A failed draw still repaints the widget, which then shows the white sheet, and reports an
    // error.
    if (!drawn)
        dialogs::message(dialogs::Kind::Error, QStringLiteral("There was an error displaying the page."),
                         QString(), this);
    return drawn;
}

void TPreviewForm::layoutPage()
{
    // Scroll positions are read before the canvas is resized and put back afterwards, so a window
    // resize or page change does not jump the view.
    const int paneWidth = PreviewPane->viewport()->width();
    const int hValue = PreviewPane->horizontalScrollBar()->value();
    const int vValue = PreviewPane->verticalScrollBar()->value();
    // At least as wide as the viewport so there is room to centre, with 30 pixels of margin beyond
    // the page.
    canvas_->resize(std::max(image_.width() + 30, paneWidth), image_.height() + 30);
    // Centred when narrower than the viewport: 619 wide in an 800 wide viewport starts at 90;
    // otherwise 5 pixels from the left.
    const int left = image_.width() < paneWidth ? (paneWidth - image_.width()) / 2 : 5;
    // Keeps the current top offset, which the constructor set to 10.
    DisplayPage->move(left, DisplayPage->y() > 0 ? DisplayPage->y() : 10);
    PreviewPane->horizontalScrollBar()->setValue(hValue);
    PreviewPane->verticalScrollBar()->setValue(vValue);
}

void TPreviewForm::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    layoutPage();
}

void TPreviewForm::showPage(int page)
{
    // With no pages, the page number and the image stay as they are.
    if (engine_.pageCount() < 1)
        return;
    // Out-of-range numbers go to the nearest page: 0 shows page 1, 99 of 5 shows page 5; the box
    // is then rewritten with the page shown.
    page_ = std::clamp(page, 1, engine_.pageCount());
    PgNumb->setText(QString::number(page_));
    drawCurrentPage();
    layoutPage();
}

void TPreviewForm::pageBoxLeft()
{
    QString text = PgNumb->text().trimmed();
    // An empty box means page 1.
    if (text.isEmpty())
        text = QStringLiteral("1");
    bool ok = false;
    const int number = text.toInt(&ok);
    // The validator lets only digits in, so this fails only when the number does not fit an int;
    // the box then reverts to the current page.
    if (!ok) {
        dialogs::message(dialogs::Kind::Error,
                         QStringLiteral("Error in page number.\n'%1' is not a valid integer value").arg(text),
                         QString(), this);
        PgNumb->setText(QString::number(page_));
        return;
    }
    showPage(number);
}

void TPreviewForm::stepZoom(int step)
{
    const int index = zoomIndex() + step;
    // Steps past either end are ignored: "+" at 100 % changes nothing.
    if (index < 0 || index > 4)
        return;
    ZoomFactor->setCurrentIndex(index);
    applyZoom();
}

void TPreviewForm::printDocument()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Pages print at true size; the preview's zoom is put back on every way out, each exception
    // included.
    const float zoom = engine_.zoom();
    engine_.SetZoom(1.0f);
    try {
        engine_.PrintPages();
    } catch (const TMWDocumentStop&) {
        // Stopped by the user while printing: nothing went out, nothing to say.
        QApplication::restoreOverrideCursor();
        engine_.SetZoom(zoom);
        return;
    } catch (const TMWOutputFailure& failure) {
        QApplication::restoreOverrideCursor();
        engine_.SetZoom(zoom);
        // A failure with empty text gets no message; TSystemPrinterTarget::deliver throws such a
        // one when the user declines its alternatives.
        if (!failure.text().isEmpty())
            dialogs::message(dialogs::Kind::Error, failure.text(), QString(), this);
        return;
    } catch (...) {
        QApplication::restoreOverrideCursor();
        engine_.SetZoom(zoom);
        dialogs::message(dialogs::Kind::Error, QStringLiteral("Error showing/printing final report."), QString(),
                         this);
        return;
    }
    engine_.SetZoom(zoom);
    QApplication::restoreOverrideCursor();
}

bool TPreviewForm::handleKey(QKeyEvent* event)
{
    QScrollBar* vertical = PreviewPane->verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Escape:
        // Escape closes even while another control has focus, as the filter sees the key first.
        reject();
        return true;
    case Qt::Key_PageUp:
        NextPage->click();
        return true;
    case Qt::Key_PageDown:
        PrevPage->click();
        return true;
    case Qt::Key_Up:
        // The arrow keys scroll the page by 10 pixels within the bar's range instead of moving the
        // focus.
        vertical->setValue(std::max(vertical->minimum(), vertical->value() - 10));
        return true;
    case Qt::Key_Down:
        vertical->setValue(std::min(vertical->maximum(), vertical->value() + 10));
        return true;
    default:
        break;
    }
    // Matched on the typed text rather than the key code, so every key that types "+" or "-"
    // counts.
    if (event->text() == QLatin1String("+")) {
        stepZoom(1);
        return true;
    }
    if (event->text() == QLatin1String("-")) {
        stepZoom(-1);
        return true;
    }
    return false;
}

bool TPreviewForm::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses that handleKey takes are swallowed; all other events reach the watched
    // widget as usual.
    if (event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

void TPreviewForm::keyPressEvent(QKeyEvent* event)
{
    // Keys that reach the dialog itself get the same handling as those caught from its children.
    if (!handleKey(event))
        QDialog::keyPressEvent(event);
}

void attachPreviewWindow(TMWPrintObject& engine, QWidget* parent)
{
    // Each document shown gets a new modal form on the stack, built with the parent captured here
    // and opened at the document's start percentage; the form is destroyed when the preview
    // closes.
    engine.showPreview = [parent](TMWPrintObject& document) {
        TPreviewForm form(document, parent);
        form.showModal(document.StartPercent);
    };
}

} // namespace quarn
