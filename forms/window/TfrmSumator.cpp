/*
 * Runs the adder: a grid of AdderList::kRows rows, each an amount and a description, with their
 * sum shown below. The accepted sum and the list text go back to the caller. runAdder first offers
 * the list through the dialogs seam. Without a reply, it reuses one lazily created TfrmSumator,
 * loads its AdderList and calls run(), which fills the grid and runs the dialog modally. Cell
 * edits reach cellEdited through cellChanged, which writes them into list_ and shows the sum
 * again; filling_ keeps the code's own writes from being taken as edits. While the window is
 * shown, an application-wide event filter handles Insert, F2, Escape and Delete before the cell
 * editors see them.
 */
#include "TfrmSumator.h"

#include "AppOwned.h"
#include "SmallDialogs.h"
#include "platform/Dialogs.h"
#include "platform/FormStorage.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace quarn::forms {

// The grid, able to end the editing of a cell on request.
class AdderGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    bool editing() const { return state() == QAbstractItemView::EditingState; }
    void finishEditing()
    {
        if (!editing())
            return;
        // The focus widget inside the grid, other than the grid itself, is the open cell editor.
        // commitData writes its text to the item, which fires cellChanged, before closeEditor
        // closes it, so a typed but unconfirmed amount still counts.
        if (QWidget* editor = QApplication::focusWidget(); editor && editor != this && isAncestorOf(editor)) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

namespace {
const QString kPlacementFile = QStringLiteral("quarn_sumator.ini");
const QString kPlacementSection = QStringLiteral("mainform");
} // namespace

TfrmSumator::TfrmSumator(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSumator"));
    setWindowTitle(QStringLiteral("Sumator"));
    // A tool window that stays on top; CustomizeWindowHint with only WindowTitleHint asks for a
    // title bar without the default frame buttons.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedWidth(200);
    setMinimumHeight(50);
    resize(200, 300);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QToolBar(this);
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* insert = bar->addAction(QStringLiteral("INS Wstaw"), this, &TfrmSumator::accept);
    QAction* cancel = bar->addAction(QStringLiteral("ESC Porzuć"), this, &TfrmSumator::reject);
    bar->widgetForAction(insert)->setObjectName(QStringLiteral("btnInsert"));
    bar->widgetForAction(cancel)->setObjectName(QStringLiteral("btnCancel"));
    layout->addWidget(bar);

    // Column 0 holds the amount and column 1 the description.
    grid_ = new AdderGrid(AdderList::kRows, 2, this);
    grid_->setObjectName(QStringLiteral("Lista"));
    grid_->horizontalHeader()->hide();
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setDefaultSectionSize(19);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, 80);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // With AnyKeyPressed, typing a digit on a cell starts editing it at once.
    grid_->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                           QAbstractItemView::EditKeyPressed);
    // cellChanged also fires for each setItem in fillGrid and for setText in cellEdited; filling_
    // filters those out.
    connect(grid_, &QTableWidget::cellChanged, this, &TfrmSumator::cellEdited);
    layout->addWidget(grid_, 1);

    sum_ = new QLabel(this);
    sum_->setObjectName(QStringLiteral("EditSUMA"));
    sum_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sum_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    layout->addWidget(sum_);
}

TfrmSumator::~TfrmSumator()
{
    FormStorage(kPlacementFile, kPlacementSection).savePlacement(this);
}

QTableWidget* TfrmSumator::grid() const
{
    return grid_;
}

void TfrmSumator::fillGrid()
{
    // Set while the rows are written, so the cellChanged signals from setItem do not write back
    // into list_.
    filling_ = true;
    for (int r = 0; r < list_.rowCount(); ++r) {
        auto* amount = new QTableWidgetItem(list_.row(r).amount);
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid_->setItem(r, 0, amount);
        grid_->setItem(r, 1, new QTableWidgetItem(list_.row(r).description));
    }
    filling_ = false;
}

void TfrmSumator::cellEdited(int row, int column)
{
    if (filling_)
        return;
    QTableWidgetItem* item = grid_->item(row, column);
    const QString text = item ? item->text() : QString();
    if (column == 0) {
        // The amount is stored through AdderList. When the text it keeps differs from what was
        // typed, the cell is rewritten to match, under filling_ so that this write does not
        // re-enter cellEdited.
        list_.setAmount(row, text);
        if (item && item->text() != list_.row(row).amount) {
            filling_ = true;
            item->setText(list_.row(row).amount);
            filling_ = false;
        }
    } else {
        list_.setDescription(row, text);
    }
    showSum();
}

void TfrmSumator::showSum()
{
    sum_->setText(AdderList::formatAmount(list_.sum()));
}

void TfrmSumator::leaveEditing()
{
    grid_->finishEditing();
    grid_->setCurrentCell(0, 0);
}

bool TfrmSumator::run(double& amount, QString& listText)
{
    fillGrid();
    showSum();
    // If the first row has no amount, the cursor starts in the amount column; otherwise it starts
    // in the description column of row 0.
    grid_->setCurrentCell(0, list_.row(0).amount.isEmpty() ? 0 : 1);
    grid_->setFocus();
    // On any result but Accepted, amount and listText are left untouched.
    if (exec() != QDialog::Accepted)
        return false;
    amount = list_.sum();
    listText = list_.listText();
    return true;
}

void TfrmSumator::accept()
{
    // The open editor is committed first, so its text is in list_ before run reads list_.sum().
    leaveEditing();
    QDialog::accept();
}

void TfrmSumator::reject()
{
    leaveEditing();
    QDialog::reject();
}

void TfrmSumator::showEvent(QShowEvent* e)
{
    // The stored placement is taken once; the window is reused, and where the user
    // moves it is where it opens next.
    if (!placed_) {
        FormStorage(kPlacementFile, kPlacementSection).restorePlacement(this);
        placed_ = true;
    }
    // The window sees its keys before the grid and the cell editors.
    qApp->installEventFilter(this);
    QDialog::showEvent(e);
}

void TfrmSumator::hideEvent(QHideEvent* e)
{
    qApp->removeEventFilter(this);
    QDialog::hideEvent(e);
}

bool TfrmSumator::eventFilter(QObject* watched, QEvent* event)
{
    auto* target = qobject_cast<QWidget*>(watched);
    // Only events for this window or its children are handled; the rest of the application's
    // events pass through.
    const bool mine = target && (target == this || isAncestorOf(target));
    // ShortcutOverride is accepted too, so these keys are not taken as shortcuts elsewhere; only
    // the KeyPress acts.
    if (mine && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool press = event->type() == QEvent::KeyPress;
        switch (key->key()) {
        case Qt::Key_Insert:
        case Qt::Key_F2:
            if (press)
                accept();
            event->accept();
            return true;
        case Qt::Key_Escape:
            if (press)
                reject();
            event->accept();
            return true;
        case Qt::Key_Delete:
            // Delete clears the current row's amount only when the grid itself has focus and no
            // editor is open; inside an editor it deletes characters as usual.
            if (target == grid_ && !grid_->editing() && grid_->currentRow() >= 0) {
                if (press) {
                    if (QTableWidgetItem* item = grid_->item(grid_->currentRow(), 0))
                        item->setText(QString()); // cellChanged refreshes the sum
                }
                event->accept();
                return true;
            }
            break;
        default: break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool runAdder(double& amount, QString& listText)
{
    // One window is kept between calls, so its placement and grid carry over.
    static QPointer<TfrmSumator> window;
    AdderList scripted;
    scripted.load(amount, listText);
    dialogs::Request request{QStringLiteral("adder"), QStringLiteral("Sumator"), scripted.listText(),
                             dialogs::Kind::Information, {}};
    // The items are the list text's lines, split on CRLF with empty lines dropped.
    request.items = scripted.listText().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (const std::optional<dialogs::Reply> reply = dialogs::ask(request)) {
        // Cancel or No leaves the caller's amount and listText untouched.
        if (reply->answer == dialogs::Answer::Cancel || reply->answer == dialogs::Answer::No)
            return false;
        // Reply lines replace the list. Each line is split at " - ", so "12.50 - fuel" gives
        // amount "12.50" and description "fuel". A line without " - " is an amount only, and lines
        // past kRows are dropped. An empty reply keeps the loaded list.
        if (!reply->lines.isEmpty()) {
            scripted.clear();
            for (int i = 0; i < reply->lines.size() && i < AdderList::kRows; ++i) {
                const QString& line = reply->lines.at(i);
                const qsizetype at = line.indexOf(QStringLiteral(" - "));
                scripted.setAmount(i, at < 0 ? line : line.left(at));
                if (at >= 0)
                    scripted.setDescription(i, line.mid(at + 3));
            }
        }
        amount = scripted.sum();
        listText = scripted.listText();
        return true;
    }
    if (!window) {
        window = new TfrmSumator;
        deleteWithApplication(window);
    }
    // The caller's current values go into the reused window's list before it runs.
    window->list().load(amount, listText);
    return window->run(amount, listText);
}

} // namespace quarn::forms
