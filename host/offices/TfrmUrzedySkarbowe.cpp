/*
 * Runs a modal dialog that shows the tax office directory as a two-level tree: each group's header
 * row is a top-level item, and the rows that follow it are its children. An HTML-aware delegate
 * draws the cells, wrapping them to widths that fitColumns passes to it, so row heights follow
 * column widths. Typing in the search box, or a printable key pressed in the list, calls
 * applySearch to hide rows and open groups. The static open and choose load help/urzedy.csv from
 * the program folder, fill a window through setDirectory and run it with exec.
 */
#include "host/offices/TfrmUrzedySkarbowe.h"

#include "host/InfoWindow.h"
#include "host/RegisterSearch.h"
#include "platform/Dialogs.h"
#include "platform/FormStorage.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace quarn::host {
namespace {

// The window's placement is restored from this file and section on the first show and saved in
// done, both through FormStorage.
const QString kPlacementFile = QStringLiteral("druki.ini");
const QString kPlacementSection = QStringLiteral("urzedy");
constexpr int kRowHeight = 21;
constexpr int kScrollBar = 17;
// Pixel widths of the first five columns. fitColumns gives any further column the header's default
// section size and stretches the last column over the remaining space.
const int kWidths[] = {30, 30, 210, 210, 210};

// Draws a cell's text as HTML, wrapped to the column; rows grow to their content.
class HtmlCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The style draws the item with its text blanked, so background, selection and focus look
    // native. A QTextDocument set up by prepare then draws the saved text, shifted right by
    // kPadding and clipped to the cell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString text = item.text;
        item.text.clear();
        // Background, selection and focus as the style draws them, the text on top.
        const QStyle* style = item.widget ? item.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
        if (text.isEmpty())
            return;
        QTextDocument doc;
        prepare(doc, item, text);
        QAbstractTextDocumentLayout::PaintContext context;
        context.palette = item.palette;
        // The text colour is the highlighted-text colour on a selected row. Otherwise it is the
        // item's ForegroundRole brush (the navy set on silver rows), and failing that the
        // palette's text colour.
        const bool selected = item.state & QStyle::State_Selected;
        const QVariant foreground = index.data(Qt::ForegroundRole);
        context.palette.setColor(QPalette::Text, selected ? item.palette.color(QPalette::HighlightedText)
                                                 : foreground.isValid() ? foreground.value<QBrush>().color()
                                                                        : item.palette.color(QPalette::Text));
        painter->save();
        // After the translate the clip rect is in cell-local coordinates, so it starts at 0,0 and
        // covers the cell's size. The document draws from the painter's origin.
        painter->translate(item.rect.topLeft() + QPoint(kPadding, 0));
        painter->setClipRect(QRect(QPoint(0, 0), item.rect.size()));
        doc.documentLayout()->draw(painter, context);
        painter->restore();
    }

    // The height is the laid-out document's height plus 2, never below kRowHeight. A document 49
    // pixels high gives 51, and one short line still gives 21. An empty cell asks for zero width.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        if (item.text.isEmpty())
            return {0, kRowHeight};
        QTextDocument doc;
        prepare(doc, item, item.text);
        return {int(doc.idealWidth()) + 2 * kPadding, std::max(kRowHeight, int(doc.size().height()) + 2)};
    }

    // The tree asks with the column's width in the option only when painting; the
    // widths are known here instead.
    void setColumnWidth(int column, int width)
    {
        // The vector grows on demand, and new slots hold 0, which prepare treats as unknown.
        if (column >= widths_.size())
            widths_.resize(column + 1);
        widths_[column] = width;
    }

private:
    // The text's inset inside the cell. It is added twice to the width hint and subtracted twice
    // from the wrap width.
    static constexpr int kPadding = 3;

    void prepare(QTextDocument& doc, const QStyleOptionViewItem& item, const QString& text) const
    {
        doc.setDefaultFont(item.font);
        doc.setDocumentMargin(2);
        // Text that looks like markup is parsed as HTML. Anything else is set as plain text, so
        // its characters show as they are.
        if (Qt::mightBeRichText(text))
            doc.setHtml(text);
        else
            doc.setPlainText(text);
        const int column = item.index.column();
        // A stored width wins because sizeHint's option does not carry the column width; a stored
        // 0 or a missing column falls back to the cell rect. With 210 stored, the text wraps at
        // 204 pixels.
        const int width = column < widths_.size() && widths_[column] > 0 ? widths_[column] : item.rect.width();
        if (width > 0)
            doc.setTextWidth(width - 2 * kPadding);
    }

    QVector<int> widths_;
};

// A row's cells as one folded text to search in, without the HTML of the cells.
QString foldedRow(const QTreeWidgetItem* item)
{
    // Column 0 is left out. Cells from column 1 on are reduced to plain text, joined by single
    // spaces and folded by searchFolded, the same fold applySearch applies to the typed words, so
    // both sides compare alike.
    QStringList texts;
    for (int c = 1; c < item->columnCount(); ++c)
        if (const QString cell = item->text(c); !cell.isEmpty())
            texts << (Qt::mightBeRichText(cell) ? QTextDocumentFragment::fromHtml(cell).toPlainText() : cell);
    return searchFolded(texts.join(QLatin1Char(' ')));
}

// A plain substring test per word, so order does not matter and a word may match inside a longer
// one. An empty word list gives true.
bool holdsAll(const QString& folded, const QStringList& words)
{
    return std::all_of(words.begin(), words.end(), [&](const QString& w) { return folded.contains(w); });
}

} // namespace

TfrmUrzedySkarbowe::TfrmUrzedySkarbowe(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUrzedySkarbowe"));
    setWindowTitle(QStringLiteral("Urzędy Skarbowe"));
    // Wide enough for the five columns without sideways scrolling.
    resize(720, 477);

    auto* top = new QHBoxLayout;
    btnKoniec_ = new QPushButton(QStringLiteral("ESC Koniec"), this);
    btnKoniec_->setObjectName(QStringLiteral("btnKoniec"));
    // Enter belongs to the list's groups, never to this button.
    btnKoniec_->setAutoDefault(false);
    // With no focus, clicking the button never takes the focus from the list or the search box.
    btnKoniec_->setFocusPolicy(Qt::NoFocus);
    connect(btnKoniec_, &QPushButton::clicked, this, &QDialog::reject);
    top->addWidget(btnKoniec_);
    edSzukaj_ = new QLineEdit(this);
    edSzukaj_->setObjectName(QStringLiteral("edSzukaj"));
    edSzukaj_->setPlaceholderText(QStringLiteral("Szukaj: urząd, miejscowość, województwo"));
    edSzukaj_->setClearButtonEnabled(true);
    edSzukaj_->installEventFilter(this);
    // Every change refilters at once, including the setText in choose and the clear on Esc.
    connect(edSzukaj_, &QLineEdit::textChanged, this, [this] { applySearch(); });
    top->addWidget(edSzukaj_, 1);

    Lista_ = new QTreeWidget(this);
    Lista_->setObjectName(QStringLiteral("Lista"));
    Lista_->setHeaderHidden(true);
    Lista_->setSelectionBehavior(QAbstractItemView::SelectRows);
    Lista_->setSelectionMode(QAbstractItemView::SingleSelection);
    Lista_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Wrapped HTML cells differ in height, so uniform row heights must stay off.
    Lista_->setUniformRowHeights(false);
    Lista_->setWordWrap(true);
    // The group button sits in column 0, whose 30 pixels hold nothing else.
    Lista_->setIndentation(20);
    Lista_->setRootIsDecorated(true);
    Lista_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Lista_->setItemDelegate(new HtmlCellDelegate(Lista_));
    // The filter lets eventFilter see the list's key presses before the tree handles them.
    Lista_->installEventFilter(this);
    // A double-click on a group's row opens or closes it (the tree's own behaviour);
    // on an office, when choosing, it chooses the office.
    Lista_->setExpandsOnDoubleClick(true);
    connect(Lista_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        // Only a child row chooses. On a group row nothing is chosen, and the tree's own
        // double-click expansion opens or closes it.
        if (choosing_ && item && item->parent() && !currentOffice().isEmpty()) {
            chosen_ = currentOffice();
            accept();
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(top);
    layout->addWidget(Lista_);
}

void TfrmUrzedySkarbowe::setDirectory(const OfficeDirectory& directory)
{
    Lista_->clear();
    // There are at least five columns, matching kWidths, and a row with more cells widens the
    // tree.
    int columns = 5;
    for (const OfficeRow& row : directory.rows)
        columns = std::max(columns, int(row.cells.size()));
    Lista_->setColumnCount(columns);

    const QBrush silver(QColor(0xC0, 0xC0, 0xC0));
    const QBrush navy(QColor(0x00, 0x00, 0x80));
    auto makeItem = [&](const OfficeRow& row) {
        auto* item = new QTreeWidgetItem(row.cells);
        // A silver row gets the silver background and navy text in every column except column 0.
        if (row.silver) {
            for (int c = 1; c < columns; ++c) {
                item->setBackground(c, silver);
                item->setForeground(c, navy);
            }
        }
        return item;
    };
    for (const OfficeGroup& group : directory.groups) {
        // A group spans size rows starting at headerRow: the first becomes the top-level item, the
        // rest its children. With headerRow 10 and size 4, rows 11, 12 and 13 go under row 10.
        QTreeWidgetItem* header = makeItem(directory.rows.at(group.headerRow));
        Lista_->addTopLevelItem(header);
        for (int r = group.headerRow + 1; r < group.headerRow + group.size; ++r)
            header->addChild(makeItem(directory.rows.at(r)));
    }
    Lista_->collapseAll();
    if (QTreeWidgetItem* first = Lista_->topLevelItem(0))
        Lista_->setCurrentItem(first, 2);
    fitColumns();
}

void TfrmUrzedySkarbowe::fitColumns()
{
    if (!Lista_)
        return;
    // The cast holds because the constructor installed an HtmlCellDelegate. Each width goes to
    // both the tree and the delegate, which needs it to size rows.
    auto* delegate = static_cast<HtmlCellDelegate*>(Lista_->itemDelegate());
    const int columns = Lista_->columnCount();
    int used = 0;
    for (int c = 0; c < columns; ++c) {
        int width = c < int(std::size(kWidths)) ? kWidths[c] : Lista_->header()->defaultSectionSize();
        // The last column takes what the others and a scroll bar allowance leave. In a 720-pixel
        // list, 30+30+210+210 = 480 is used, so the fifth column gets max(210, 720-480-17) = 223.
        if (c == columns - 1)
            width = std::max(width, Lista_->width() - used - kScrollBar);
        Lista_->setColumnWidth(c, width);
        delegate->setColumnWidth(c, width);
        used += width;
    }
    // Row heights follow the new widths.
    Lista_->doItemsLayout();
}

void TfrmUrzedySkarbowe::showEvent(QShowEvent* event)
{
    // Placement is applied only on the first show; later shows keep the window where it is.
    if (!placed_) {
        placed_ = true;
        if (!FormStorage(kPlacementFile, kPlacementSection).restorePlacement(this)) {
            if (const QScreen* screen = QGuiApplication::primaryScreen()) {
                const QRect s = screen->availableGeometry();
                // Without a stored placement, the window is centred in the primary screen's
                // available area.
                move(s.x() + (s.width() - width()) / 2, s.y() + (s.height() - height()) / 2);
            }
        }
    }
    QDialog::showEvent(event);
    // Fitting after the base class's showEvent uses the list's width as shown.
    fitColumns();
    // Enter opens the groups: the list has the focus, the search box a letter away.
    Lista_->setFocus();
}

void TfrmUrzedySkarbowe::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    fitColumns();
}

void TfrmUrzedySkarbowe::done(int result)
{
    // Only a window that has been shown saves its placement. A window that tests answer without
    // showing it leaves the stored placement alone.
    if (placed_)
        FormStorage(kPlacementFile, kPlacementSection).savePlacement(this);
    QDialog::done(result);
}

// An office's continuation lines (an empty first field) go with it: the office is
// found by any of its lines and shown whole.
void TfrmUrzedySkarbowe::applySearch()
{
    // The typed text is folded like the rows and split on blanks, with empty parts dropped. An
    // office must hold every word somewhere in its lines.
    const QStringList words = searchFolded(edSzukaj_->text()).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QTreeWidgetItem* firstFound = nullptr;
    for (int g = 0; g < Lista_->topLevelItemCount(); ++g) {
        QTreeWidgetItem* group = Lista_->topLevelItem(g);
        // When the group's own row holds all the words (for example the voivodeship's name), every
        // office in it is shown.
        const bool wholeGroup = words.isEmpty() || holdsAll(foldedRow(group), words);
        bool any = wholeGroup;
        for (int i = 0; i < group->childCount();) {
            // One office: its line and the continuation lines after it.
            int end = i + 1;
            // A child with an empty column 1 is a continuation line. With children 0 (office), 1
            // and 2 (continuations) and 3 (office), the first block is 0..2, and it is searched as
            // one text and shown or hidden as one.
            while (end < group->childCount() && group->child(end)->text(1).isEmpty())
                ++end;
            QString text;
            for (int j = i; j < end; ++j)
                text += foldedRow(group->child(j)) + QLatin1Char(' ');
            const bool shown = wholeGroup || holdsAll(text, words);
            for (int j = i; j < end; ++j)
                group->child(j)->setHidden(!shown);
            // Only an office matched on its own becomes firstFound, not one shown through a
            // whole-group match, so the cursor lands on a real hit.
            if (shown && !wholeGroup && !firstFound)
                firstFound = group->child(i);
            any = any || shown;
            i = end;
        }
        group->setHidden(!any);
        // Groups are opened only while words are typed and only if something in them is shown.
        group->setExpanded(!words.isEmpty() && any);
    }
    // An empty box returns the list to the state setDirectory leaves: all groups closed, the first
    // one current.
    if (words.isEmpty()) {
        Lista_->collapseAll();
        if (QTreeWidgetItem* first = Lista_->topLevelItem(0))
            Lista_->setCurrentItem(first, 2);
    } else if (firstFound) {
        Lista_->setCurrentItem(firstFound, 2);
        Lista_->scrollToItem(firstFound);
    }
}

bool TfrmUrzedySkarbowe::eventFilter(QObject* watched, QEvent* event)
{
    // In the search box: Enter and the down arrow go to the offices found; Esc empties
    // the box first and closes the window only when it is empty.
    if (watched == edSzukaj_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true swallows the key so the line edit does not handle it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Down) {
            Lista_->setFocus();
            return true;
        }
        // Esc on an empty box is not filtered, so it reaches the dialog and closes it.
        if (key == Qt::Key_Escape && !edSzukaj_->text().isEmpty()) {
            edSzukaj_->clear();
            return true;
        }
    }
    if (watched == Lista_ && event->type() == QEvent::KeyPress) {
        auto* press = static_cast<QKeyEvent*>(event);
        // A letter typed in the list starts a search: it goes into the search box.
        const QString text = press->text();
        // Printable, non-blank characters without Ctrl or Alt move to the search box. Arrows,
        // Enter and shortcuts carry empty or non-printable text, so they stay with the list.
        if (!text.isEmpty() && text.at(0).isPrint() && !text.at(0).isSpace() &&
            !(press->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            edSzukaj_->setFocus();
            edSzukaj_->insert(text);
            return true;
        }
        const int key = press->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            QTreeWidgetItem* item = Lista_->currentItem();
            if (choosing_ && item && item->parent() && !currentOffice().isEmpty()) {
                chosen_ = currentOffice();
                accept();
                return true;
            }
            // Enter toggles a group row. On an office when not choosing, it is swallowed and does
            // nothing.
            if (item && !item->parent())
                item->setExpanded(!item->isExpanded());
            // Enter never reaches the dialog: it would close the window.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

QString TfrmUrzedySkarbowe::currentOffice() const
{
    QTreeWidgetItem* item = Lista_->currentItem();
    const QTreeWidgetItem* group = item ? item->parent() : nullptr;
    if (!group)
        return {};
    // A continuation line belongs to the office above it.
    for (int i = group->indexOfChild(item); i >= 0; --i) {
        const QTreeWidgetItem* line = group->child(i);
        if (!line->text(1).isEmpty()) {
            const QString name = line->text(2);
            return (Qt::mightBeRichText(name) ? QTextDocumentFragment::fromHtml(name).toPlainText() : name).simplified();
        }
    }
    return {};
}

QString TfrmUrzedySkarbowe::choose(const QString& programDir, const QString& typed, QWidget* parent)
{
    // When dialogs::ask returns a reply, it replaces the window: Ok gives the trimmed text, and
    // any other answer gives an empty string.
    if (const auto reply = dialogs::ask({QStringLiteral("wyborurzedu"), QStringLiteral("Urzędy Skarbowe"), typed,
                                         dialogs::Kind::Information, {}}))
        return reply->answer == dialogs::Answer::Ok ? reply->text.trimmed() : QString();
    QString error;
    const std::optional<OfficeDirectory> directory =
        loadOfficeDirectory(programDir + QStringLiteral("help/urzedy.csv"), &error);
    if (!directory) {
        dialogs::message(dialogs::Kind::Error,
                         QStringLiteral("Nie można wczytać kartoteki urzędów skarbowych.\n%1").arg(error), {}, parent);
        return {};
    }
    // The window lives on the stack and runs modally, and chosen_ is read after exec returns.
    TfrmUrzedySkarbowe window(parent);
    window.setWindowTitle(QStringLiteral("Urzędy Skarbowe — wybierz urząd (Enter)"));
    window.setChoosing(true);
    window.setDirectory(*directory);
    // setText fires textChanged, so the list is already filtered by typed when the window opens.
    window.edSzukaj_->setText(typed);
    if (window.exec() != QDialog::Accepted)
        return {};
    return window.chosen_;
}

void TfrmUrzedySkarbowe::open(const QString& programDir, QWidget* parent)
{
    TfrmInfo::instance().showInfo(QStringLiteral("Wczytywanie kartoteki urzędów skarbowych..."),
                                  QStringLiteral("Czekaj..."));
    QString error;
    const std::optional<OfficeDirectory> directory =
        loadOfficeDirectory(programDir + QStringLiteral("help/urzedy.csv"), &error);
    // The window is built even after a failed load, so the user sees an empty list after the error
    // message.
    TfrmUrzedySkarbowe window(parent);
    if (directory)
        window.setDirectory(*directory);
    // The wait window closes before any message box appears.
    TfrmInfo::instance().closeInfo();
    if (!directory)
        dialogs::message(dialogs::Kind::Error,
                         QStringLiteral("Nie można wczytać kartoteki urzędów skarbowych.\n%1").arg(error),
                         {}, parent);
    else if (directory->rows.isEmpty())
        dialogs::message(dialogs::Kind::Warning,
                         QStringLiteral("Kartoteka urzędów skarbowych jest pusta."), {}, parent);
    // Tests answer the window instead of showing it.
    if (dialogs::ask({QStringLiteral("urzedy"), window.windowTitle(), {}, dialogs::Kind::Information,
                      QStringList{QString::number(window.list()->topLevelItemCount())}}))
        return;
    window.exec();
}

} // namespace quarn::host
