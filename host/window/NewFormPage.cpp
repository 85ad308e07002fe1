/*
 * Shows a tab for choosing which kind of declaration to start: a list of catalogue entries, the
 * chosen entry's title with its info page, and a button. The tab takes its rows from a catalogue
 * and marks each entry whose class is not registered, or whose library file is missing, as not
 * installed. That flag is stored with the row, so the check is made once per listing. The button
 * is enabled only for installed entries. Enter, a double-click and the button all go to the
 * window's newForm. showCatalogue must run before a selection can find the flag; until then every
 * entry counts as not installed.
 */
#include "NewFormPage.h"

#include "MainWindow.h"

#include "platform/com/ComRegistry.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace quarn::host {
namespace {

// The catalogue row's flag of an installed module, on its name cell.
constexpr int kInstalledRole = Qt::UserRole + 2; // + 1 holds the catalogue entry

// Whether the class of a declaration is registered with a library that is there.
bool formInstalled(const CLSID& clsid)
{
    // An entry with no registration, or whose registered library file is gone, counts as not
    // installed.
    const std::optional<com::RegisteredClass> registered = com::lookupClass(clsid);
    return registered && QFileInfo::exists(registered->libraryPath);
}

} // namespace

NewFormPage::NewFormPage(TfrmZefo2000& window, const QString& programDir) : window_(window), programDir_(programDir)
{
    auto* h = new QHBoxLayout(this);
    ListForms_ = new QTableWidget(0, 2, this);
    ListForms_->setObjectName(QStringLiteral("ListForms"));
    ListForms_->setAccessibleName(QStringLiteral("Rodzaje formularzy"));
    ListForms_->horizontalHeader()->hide();
    ListForms_->verticalHeader()->hide();
    ListForms_->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListForms_->setSelectionMode(QAbstractItemView::SingleSelection);
    ListForms_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListForms_->verticalHeader()->setDefaultSectionSize(25);
    ListForms_->setColumnWidth(0, 27);
    ListForms_->setColumnWidth(1, 94);
    ListForms_->setFixedWidth(140);
    QFont arial(QStringLiteral("Arial"));
    arial.setPixelSize(19);
    ListForms_->setFont(arial);
    ListForms_->setShowGrid(false);

    auto* right = new QVBoxLayout;
    TitlePanel_ = new QLabel(this);
    TitlePanel_->setObjectName(QStringLiteral("TitlePanel"));
    TitlePanel_->setWordWrap(true);
    QFont bold = TitlePanel_->font();
    bold.setBold(true);
    TitlePanel_->setFont(bold);
    HTMLInfo_ = new QTextBrowser(this);
    HTMLInfo_->setObjectName(QStringLiteral("HTMLInfo"));
    HTMLInfo_->setFocusPolicy(Qt::NoFocus); // the focus stays with the catalogue
    btnNowyPit_ = new QPushButton(QStringLiteral("Nowy PIT"), this);
    btnNowyPit_->setObjectName(QStringLiteral("btnNowyPit"));
    right->addWidget(TitlePanel_);
    right->addWidget(HTMLInfo_, 1);
    right->addWidget(btnNowyPit_, 0, Qt::AlignRight);
    h->addWidget(ListForms_);
    h->addLayout(right, 1);

    // The lambda ignores the signal's row and column, because formSelected reads the current row
    // itself.
    connect(ListForms_, &QTableWidget::currentCellChanged, this, [this] { formSelected(); });
    connect(ListForms_, &QTableWidget::cellDoubleClicked, this, [this] { window_.newForm(); });
    connect(btnNowyPit_, &QPushButton::clicked, this, [this] { window_.newForm(); });
}

void NewFormPage::showCatalogue(TFormList& catalogue)
{
    // Once the catalogue has the table, this loop decorates every row it holds.
    catalogue.setGrid(ListForms_);
    for (int row = 0; row < ListForms_->rowCount(); ++row) {
        if (QTableWidgetItem* first = ListForms_->item(row, 0)) {
            first->setText(QStringLiteral(" "));
            first->setIcon(style()->standardIcon(QStyle::SP_FileIcon));
        }
        // A null entry is an empty slot or a hidden entry, so the row is hidden.
        const TFormInfo* entry = catalogue.selectedEntry(row);
        // Empty slots and hidden entries take no room in the list.
        ListForms_->setRowHidden(row, entry == nullptr);
        // A declaration whose module is not installed is shown, greyed.
        // Whether its module is installed is read from the registry once and kept with the row.
        const bool installed = entry && formInstalled(entry->FormClassId);
        // If a row has no name cell, no flag is stored, and formSelected treats the entry as not
        // installed.
        if (QTableWidgetItem* name = ListForms_->item(row, 1))
            name->setData(kInstalledRole, installed);
        if (entry && !installed) {
            for (int column = 0; column < ListForms_->columnCount(); ++column)
                if (QTableWidgetItem* item = ListForms_->item(row, column))
                    item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
        }
    }
    // The name column fills whatever the icon column leaves in the viewport; for example, a
    // 136-pixel viewport gives 136 - 27 = 109.
    ListForms_->setColumnWidth(1, ListForms_->viewport()->width() - ListForms_->columnWidth(0));
}

void NewFormPage::entered()
{
    ListForms_->setFocus();
    ListForms_->setCurrentCell(0, 1);
    // Called directly because currentCellChanged is not emitted when cell (0, 1) is already
    // current.
    formSelected();
}

bool NewFormPage::handleKey(QKeyEvent* key)
{
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        window_.newForm();
        return true;
    }
    // Every other key is left to the window.
    return false;
}

void NewFormPage::formSelected()
{
    TFormList* catalogue = window_.catalogue();
    // There is nothing to show before the catalogue has been read.
    if (!catalogue)
        return;
    const TFormInfo* entry = catalogue->selectedEntry(ListForms_->currentRow());
    if (!entry)
        return;
    const std::optional<QString> page = infoPage(programDir_, *entry);
    TitlePanel_->setText(entry->FormTitle);
    const QTableWidgetItem* name = ListForms_->item(ListForms_->currentRow(), 1);
    const bool installed = name && name->data(kInstalledRole).toBool();
    btnNowyPit_->setEnabled(installed);
    if (!installed) {
        HTMLInfo_->clear();
        // The entry's name is HTML-escaped, so characters such as < or & appear as written.
        HTMLInfo_->setHtml(QString::fromUtf8("<p><b>%1</b></p><p>Moduł tego formularza nie jest zainstalowany. "
                                             "Formularza nie można jeszcze wypełnić.</p>")
                               .arg(entry->ListName.toHtmlEscaped()));
        return;
    }
    // When there is no info page, the browser keeps whatever it showed before.
    if (!page || !QFileInfo::exists(*page))
        return;
    HTMLInfo_->clear();
    // Loading the page as a local file lets its relative links and images resolve against its own
    // folder.
    HTMLInfo_->setSource(QUrl::fromLocalFile(*page));
}

} // namespace quarn::host
