/*
 * Lets the user shift each page of a print script and save the shifts. SetFile loads the script
 * into pages_. The arrow buttons, the arrow keys and the digit keys call Move and SelectPage on
 * pages_, and every change ends in redraw. redraw rebuilds the grid of page offsets and moves a
 * sketch of the page by the current page's DX and DY. Confirm writes pages_.Saved() back through
 * saveScript, which may put the result in a user copy, and SavedFile tells the caller which file
 * to use from then on.
 */
#include "print/manager/TfrmUstawXY.h"

#include "platform/Dialogs.h"
#include "platform/RegionalSettings.h"
#include "print/manager/WindowParts.h"
#include "print/script/ScriptSave.h"

#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>

namespace quarn {

namespace {

constexpr int kRowHeight = 24;
constexpr int kGridLine = 1;

// Auto-repeat every 50 ms, so holding a button keeps calling Move one step at a time, about twenty
// times a second.
QToolButton* arrowButton(QWidget* parent, Qt::ArrowType arrow, const QRect& place)
{
    QToolButton* b = speedButton(parent, {}, place, false);
    b->setArrowType(arrow);
    b->setAutoRepeat(true);
    b->setAutoRepeatDelay(50);
    b->setAutoRepeatInterval(50);
    return b;
}

QFrame* sampleBox(QWidget* parent)
{
    auto* box = new QFrame(parent);
    box->setFrameShape(QFrame::Box);
    box->setStyleSheet(QStringLiteral("QFrame { background: white; border: 1px solid black; }"));
    box->resize(90, 18);
    return box;
}

QString oneDecimal(double value)
{
    // Uses the regional settings, so 12.34 shows with one decimal and the local decimal sign, for
    // example 12,3 where the comma is used.
    return RegionalSettings::current().formatFixed(value, 1);
}

} // namespace

TfrmUstawXY::TfrmUstawXY(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUstawXY"));
    setWindowTitle(QStringLiteral("Ustawienia współrzędnych"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    setFixedSize(553, 475);

    btnConfirm = speedButton(this, QStringLiteral("F2 Zapisz"), {4, 4, 90, 24});
    btnCancel = speedButton(this, QStringLiteral("ESC Porzuć"), {98, 4, 90, 24});
    auto* label1 = new QLabel(QStringLiteral("Formularz:"), this);
    label1->setGeometry(8, 38, 70, 16);
    lbForm = new QLabel(this);
    lbForm->setGeometry(80, 38, 460, 16);
    QFont bold = lbForm->font();
    bold.setBold(true);
    lbForm->setFont(bold);

    Panel3 = new QScrollArea(this);
    Panel3->setGeometry(8, 62, 329, 405);
    Panel3->setWidgetResizable(false);
    auto* sheet = new QWidget;
    // The sheet is larger than the 329×405 scroll area and is not resized by it, so a page shifted
    // far still has room and can be scrolled to.
    sheet->resize(900, 900);
    // The sketch is paper: dark text on light whatever the desktop's palette, so the
    // sample texts on their white boxes and the maroon shift stay readable.
    QPalette paper = sheet->palette();
    paper.setColor(QPalette::Window, Qt::white);
    paper.setColor(QPalette::WindowText, Qt::black);
    sheet->setPalette(paper);
    sheet->setAutoFillBackground(true);
    Panel3->setWidget(sheet);

    // BaseImage marks where an unshifted page lies; redrawSketch places PageImage and the samples
    // relative to it.
    BaseImage = new QFrame(sheet);
    BaseImage->setGeometry(48, 56, 289, 355);
    BaseImage->setStyleSheet(QStringLiteral("QFrame { background: silver; }"));
    PageImage = new QFrame(sheet);
    PageImage->resize(800, 800);
    PageImage->setStyleSheet(QStringLiteral("QFrame { background: transparent; border: 1px dotted black; }"));
    // The first three samples are amounts, right-aligned in 76-pixel labels; the last two are
    // texts in 84-pixel labels.
    const char* samples[5] = {"1200,00", "800,00", "3600,00", "ABC 123", "DEF 456"};
    for (int i = 0; i < 5; ++i) {
        Shape[i] = sampleBox(sheet);
        Shape[i]->setObjectName(QStringLiteral("Shape%1").arg(i + 1));
    }
    for (int i = 0; i < 5; ++i) {
        Tekst[i] = new QLabel(QString::fromUtf8(samples[i]), sheet);
        Tekst[i]->setObjectName(QStringLiteral("Tekst%1").arg(i + 1));
        Tekst[i]->resize(i < 3 ? 76 : 84, 16);
        if (i < 3)
            Tekst[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    lbMove = new QLabel(sheet);
    lbMove->setStyleSheet(QStringLiteral("color: maroon;"));
    lbMove->resize(160, 14);

    // Rows are filled by redrawGrid; the table is read-only, selects whole rows and takes no
    // focus, so arrow keys stay with the window.
    GridNumbers = new QTableWidget(0, 5, this);
    GridNumbers->setHorizontalHeaderLabels(
        {QStringLiteral("Strona"), QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("DX"), QStringLiteral("DY")});
    // The first column is wider than 40 so that its title fits our font.
    const int widths[5] = {50, 35, 35, 35, 35};
    for (int c = 0; c < 5; ++c)
        GridNumbers->setColumnWidth(c, widths[c]);
    GridNumbers->verticalHeader()->hide();
    GridNumbers->horizontalHeader()->setFixedHeight(kRowHeight);
    GridNumbers->verticalHeader()->setDefaultSectionSize(kRowHeight + kGridLine);
    GridNumbers->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridNumbers->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridNumbers->setSelectionMode(QAbstractItemView::SingleSelection);
    GridNumbers->setFocusPolicy(Qt::NoFocus);
    GridNumbers->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridNumbers->move(345, 62);
    // 50 + 4×35 + 4 = 194 pixels wide and 2×25 + 3 = 53 high, which holds the header and one row
    // until redrawGrid sizes it.
    GridNumbers->resize(50 + 4 * 35 + 4, 2 * (kRowHeight + kGridLine) + 3);

    // The arrows form a cross around ax = 415, ay = 330: left at x 363, right at x 467, down at y
    // 398, with the label in the middle.
    const int ax = 345 + 70, ay = 330;
    btnMoveUp = arrowButton(this, Qt::UpArrow, {ax, ay, 40, 30});
    btnMoveLeft = arrowButton(this, Qt::LeftArrow, {ax - 52, ay + 34, 40, 30});
    btnMoveRight = arrowButton(this, Qt::RightArrow, {ax + 52, ay + 34, 40, 30});
    btnMoveDown = arrowButton(this, Qt::DownArrow, {ax, ay + 68, 40, 30});
    auto* label2 = new QLabel(QStringLiteral("przesuń"), this);
    label2->setAlignment(Qt::AlignCenter);
    label2->setGeometry(ax - 10, ay + 41, 60, 16);

    for (auto [widget, name] : {std::pair<QWidget*, const char*>{btnConfirm, "btnConfirm"}, {btnCancel, "btnCancel"},
                                {lbForm, "lbForm"}, {Panel3, "Panel3"}, {BaseImage, "BaseImage"},
                                {PageImage, "PageImage"}, {lbMove, "lbMove"}, {GridNumbers, "GridNumbers"},
                                {btnMoveUp, "btnMoveUp"}, {btnMoveDown, "btnMoveDown"},
                                {btnMoveLeft, "btnMoveLeft"}, {btnMoveRight, "btnMoveRight"}})
        widget->setObjectName(QLatin1String(name));

    connect(btnConfirm, &QToolButton::clicked, this, &TfrmUstawXY::Confirm);
    connect(btnCancel, &QToolButton::clicked, this, &QDialog::reject);
    // Each click or repeat moves the current page by one kStep in that direction; up and left are
    // negative.
    const double step = TScriptPages::kStep;
    connect(btnMoveUp, &QToolButton::clicked, this, [this, step] { Move(0, -step); });
    connect(btnMoveDown, &QToolButton::clicked, this, [this, step] { Move(0, step); });
    connect(btnMoveLeft, &QToolButton::clicked, this, [this, step] { Move(-step, 0); });
    connect(btnMoveRight, &QToolButton::clicked, this, [this, step] { Move(step, 0); });
    // Rows count from 0 and pages from 1, so clicking row 0 selects page 1.
    connect(GridNumbers, &QTableWidget::cellClicked, this, [this](int row, int) { SelectPage(row + 1); });

    // Installed on every child that exists now, so arrow keys are caught before a focused child,
    // such as the scroll area, uses them to scroll.
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    centreOnScreen(this);
    // Centred first; restorePlacement may then move the window to its stored place.
    storage_.restorePlacement(this);
    // Draws the empty state until SetFile loads a script.
    redraw();
}

TfrmUstawXY::~TfrmUstawXY() = default;

bool TfrmUstawXY::SetFile(const QString& fileName)
{
    // Cleared first, so a file that cannot be opened shows an empty window; fileName_ changes only
    // when the file was read.
    pages_.Clear();
    QFile file(fileName);
    const bool ok = !fileName.isEmpty() && file.exists() && file.open(QIODevice::ReadOnly);
    if (ok) {
        pages_.Load(file.readAll());
        fileName_ = fileName;
    }
    lbForm->setText(pages_.FormName());
    redraw();
    return ok;
}

void TfrmUstawXY::SelectPage(int n)
{
    pages_.SelectPage(n);
    redraw();
}

void TfrmUstawXY::Move(double dx, double dy)
{
    pages_.Move(dx, dy);
    redraw();
}

void TfrmUstawXY::redraw()
{
    redrawGrid();
    redrawSketch();
}

void TfrmUstawXY::redrawGrid()
{
    const TFormPageInfoArray& pages = pages_.Pages();
    // At least one row, so an empty script still shows a blank line under the header.
    const int rows = std::max<int>(1, static_cast<int>(pages.size()));
    GridNumbers->clearContents();
    GridNumbers->setRowCount(rows);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const TFormPageInfo& page = pages[k];
        const QString cells[5] = {QString::number(k + 1), oneDecimal(page.X), oneDecimal(page.Y), oneDecimal(page.DX),
                                  oneDecimal(page.DY)};
        for (int c = 0; c < 5; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            item->setTextAlignment(c == 0 ? Qt::AlignCenter : Qt::AlignRight | Qt::AlignVCenter);
            GridNumbers->setItem(static_cast<int>(k), c, item);
        }
    }
    // The height covers the header plus the rows at 25 pixels each, capped at 260. Three pages
    // give 4 × 25 + 3 = 103; ten pages would give 278 and are cut to 260.
    GridNumbers->resize(GridNumbers->width(), std::min(260, (rows + 1) * (kRowHeight + kGridLine) + 3));
    GridNumbers->clearSelection();
    // CurrentPage counts from 1; 0 leaves no row selected.
    if (pages_.CurrentPage() > 0)
        GridNumbers->selectRow(pages_.CurrentPage() - 1);
}

void TfrmUstawXY::redrawSketch()
{
    const TFormPageInfo* page = pages_.Current();
    const double DX = page ? page->DX : 0;
    const double DY = page ? page->DY : 0;
    // Millimetres to pixels: 2.5 mm at 96 dpi is 2.5 × 96 / 25.4 = 9.45, so the page is drawn 9
    // pixels right of the base.
    const int dx = static_cast<int>(std::lround(DX * logicalDpiX() / 25.4));
    const int dy = static_cast<int>(std::lround(DY * logicalDpiY() / 25.4));
    const int left = BaseImage->x() + dx;
    const int top = BaseImage->y() + dy;
    // One pixel in, so the dotted outline sits inside the base's edge when the page is unshifted.
    PageImage->move(left + 1, top + 1);
    const int shapeTops[5] = {50, 70, 90, 230, 250};
    const int textTops[5] = {52, 72, 92, 231, 251};
    for (int i = 0; i < 5; ++i) {
        Shape[i]->move(left + (i < 3 ? 70 : 150), top + shapeTops[i]);
        Tekst[i]->move(left + (i < 3 ? 80 : 153), top + textTops[i]);
    }
    lbMove->setText(QStringLiteral("dx:") + oneDecimal(DX) + QStringLiteral(" dy:") + oneDecimal(DY));
    // Sixteen pixels above the page outline, held at 1 or more so a page moved up or left cannot
    // push the label off the sheet.
    lbMove->move(std::max(1, PageImage->x()), std::max(1, PageImage->y() - 16));
    lbMove->raise();
}

// Shown after a save went to the user's copy, naming that copy as the file used for printing from
// then on.
void reportUserCopy(const QString& copy, QWidget* parent)
{
    dialogs::message(dialogs::Kind::Information,
                     QStringLiteral("Nie można zapisać formularza w katalogu programu.\n"
                                    "Zmieniony formularz zapisano w pliku:\n%1\n"
                                    "Odtąd będzie on używany do wydruku.")
                         .arg(copy),
                     {}, parent);
}

void TfrmUstawXY::Confirm()
{
    // Without a loaded script there is nothing to save; the window closes as accepted and
    // SavedFile stays empty.
    if (fileName_.isEmpty()) {
        accept();
        return;
    }
    const ScriptSaveResult saved = saveScript(fileName_, pages_.Saved());
    // A failed save keeps the window open with the changes, so the user can try again or leave
    // with Esc.
    if (!saved.ok) {
        dialogs::message(dialogs::Kind::Error, QStringLiteral("Błąd zapisu formularza!\n") + saved.error,
                         QStringLiteral("Błąd!!!"), this);
        return;
    }
    // Set only after a successful save; the caller switches to this file, which may be the user's
    // copy rather than the script.
    savedFile_ = saved.fileName;
    if (saved.userCopy)
        reportUserCopy(saved.fileName, this);
    accept();
}

void TfrmUstawXY::done(int result)
{
    // Every close path stores the window's place: F2, Esc or the title bar.
    storage_.savePlacement(this);
    QDialog::done(result);
}

bool TfrmUstawXY::eventFilter(QObject* watched, QEvent* event)
{
    // ShortcutOverride is accepted too, so no shortcut claims the arrow keys. Only the KeyPress
    // itself moves the page, so one press moves it once.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Ctrl and Alt combinations pass on to the child unchanged.
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                break;
            if (event->type() == QEvent::KeyPress)
                keyPressEvent(key);
            event->accept();
            return true;
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmUstawXY::keyPressEvent(QKeyEvent* event)
{
    const double step = TScriptPages::kStep;
    const int key = event->key();
    switch (key) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_F2:
        Confirm();
        return;
    case Qt::Key_Up:
        Move(0, -step);
        return;
    case Qt::Key_Down:
        Move(0, step);
        return;
    case Qt::Key_Left:
        Move(-step, 0);
        return;
    case Qt::Key_Right:
        Move(step, 0);
        return;
    // Swallowed so that Enter does not close the window through QDialog's default handling.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return;
    default:
        // Digits 1 to 9 choose that page; Qt's digit key codes are consecutive, so key 3 minus
        // Key_0 gives page 3, and pages past 9 are reached through the grid.
        if (key >= Qt::Key_1 && key <= Qt::Key_9) {
            SelectPage(key - Qt::Key_0);
            return;
        }
        QDialog::keyPressEvent(event);
    }
}

} // namespace quarn
