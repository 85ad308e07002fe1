/*
 * Shows the chooser: a read-only table with one selected row, built from the request's headers and
 * rows. The window placement is restored from a druki.ini section when the request names one.
 * run() executes the dialog modally, saves the placement after it closes and returns the current
 * row or -1. Key presses on the grid go through answerDialogKey.
 */
#include "TfrmWybierz.h"

#include "DialogKeys.h"

#include "platform/FormStorage.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace quarn::movax {
namespace {

// Every chooser shares this settings file; the request's placement section keeps their placements
// apart.
const QString kSettingsFile = QStringLiteral("druki.ini");

} // namespace

TfrmWybierz::TfrmWybierz(const ChooserRequest& request, QWidget* parent)
    : QDialog(parent), placementSection_(request.placementSection)
{
    setObjectName(request.windowClass);
    setWindowTitle(request.caption);
    if (request.stayOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint);
    resize(420, 320);

    // Columns come from the headers, not the rows, so a row's cells beyond the header count are
    // not shown.
    grid_ = new QTableWidget(static_cast<int>(request.rows.size()), static_cast<int>(request.headers.size()), this);
    grid_->setHorizontalHeaderLabels(request.headers);
    grid_->verticalHeader()->hide();
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < request.rows.size(); ++r) {
        const QStringList& cells = request.rows[r];
        // A row shorter than the headers leaves its remaining cells empty.
        for (int c = 0; c < grid_->columnCount() && c < cells.size(); ++c)
            grid_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // With more than one column, the first gets 280 pixels and the last stretches; a single column
    // just stretches.
    if (grid_->columnCount() > 1)
        grid_->setColumnWidth(0, 280);
    // The first row is made current, so confirming at once returns 0; with no rows, currentRow
    // stays -1 and run returns -1 even when confirmed.
    if (grid_->rowCount() > 0)
        grid_->setCurrentCell(0, 0);
    grid_->installEventFilter(this);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);

    auto* choose = new QPushButton(QStringLiteral("Wybierz"), this);
    auto* abandon = new QPushButton(QStringLiteral("Porzuć"), this);
    connect(choose, &QPushButton::clicked, this, &QDialog::accept);
    connect(abandon, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(choose);
    buttons->addWidget(abandon);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addLayout(buttons);

    // Centring happens first, and the stored placement is restored after it.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    if (!placementSection_.isEmpty())
        FormStorage(kSettingsFile, placementSection_).restorePlacement(this);
}

TfrmWybierz::~TfrmWybierz() = default;

int TfrmWybierz::run()
{
    grid_->setFocus();
    const bool confirmed = exec() == QDialog::Accepted;
    // The placement is saved whether the user confirmed or cancelled.
    if (!placementSection_.isEmpty())
        FormStorage(kSettingsFile, placementSection_).savePlacement(this);
    return confirmed ? grid_->currentRow() : -1;
}

bool TfrmWybierz::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grid_ && answerDialogKey(*this, event))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace quarn::movax
