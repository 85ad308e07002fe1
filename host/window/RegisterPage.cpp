#include "RegisterPage.h"

#include "MainWindow.h"
#include "host/RegisterSearch.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quarn::host {
namespace {

// An item of the list ordered as a clerk expects: letters without regard to case or
// diacritics, identifiers by number, times by the stored time. Its keys and its search
// text are worked out once, when first asked for after a change, not at every
// comparison of a sort or every key typed into the search box.
class ListItem final : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        const auto& that = static_cast<const ListItem&>(other);
        const int order = key(column).compare(that.key(column));
        if (order != 0)
            return order < 0;
        return key(RegisterPage::ColIdentifier) < that.key(RegisterPage::ColIdentifier);
    }
    void setData(int column, int role, const QVariant& value) override
    {
        QTreeWidgetItem::setData(column, role, value);
        keyColumn_ = -1;
        idKey_.reset();
        search_.reset();
    }
    // Shown or hidden by the search, told to the list only when it changes: asking the
    // list whether a row is hidden costs a lookup of its index, and the search looks at
    // every entry at every key typed.
    void setShown(bool shown)
    {
        if (shown_ == shown)
            return;
        shown_ = shown;
        setHidden(!shown);
    }
    const SearchText& searchText() const
    {
        if (!search_) {
            RegisterRow row;
            row.surname = text(RegisterPage::ColTaxpayer);
            row.formName = text(RegisterPage::ColForm);
            row.nip = text(RegisterPage::ColNip);
            row.remark = text(RegisterPage::ColRemark);
            search_ = searchTextOf(row);
        }
        return *search_;
    }

private:
    // The key of the column the list is sorted by, kept for the next comparison (a
    // sort asks for it about twenty times an item), and the identifier's for ties.
    const QString& key(int column) const
    {
        if (column == RegisterPage::ColIdentifier) {
            if (!idKey_)
                idKey_ = keyOf(column);
            return *idKey_;
        }
        if (keyColumn_ != column) {
            key_ = keyOf(column);
            keyColumn_ = column;
        }
        return key_;
    }
    QString keyOf(int column) const
    {
        switch (column) {
        case RegisterPage::ColIdentifier:
        case RegisterPage::ColCorrectionOf:
            return text(column).rightJustified(20, QLatin1Char('0'));
        case RegisterPage::ColCreated:
        case RegisterPage::ColChanged:
        case RegisterPage::ColPrinted:
            return data(column, Qt::UserRole).toString();
        case RegisterPage::ColNip: {
            QString digits;
            for (const QChar c : text(column))
                if (c.isDigit())
                    digits.append(c);
            return digits;
        }
        default:
            return searchFolded(text(column));
        }
    }

    bool shown_ = true;
    mutable int keyColumn_ = -1;
    mutable QString key_;
    mutable std::optional<QString> idKey_;
    mutable std::optional<SearchText> search_;
};

void fillItem(QTreeWidgetItem* item, const QString& id, const QString& formName, const QString& part1,
              const QString& part2, const QString& remark, const QString& lock)
{
    item->setText(RegisterPage::ColTaxpayer, part1 + QLatin1Char(' ') + part2);
    item->setText(RegisterPage::ColForm, formName);
    item->setText(RegisterPage::ColRemark, remark);
    item->setText(RegisterPage::ColIdentifier, id);
    item->setText(RegisterPage::ColLock, lock);
}

} // namespace

RegisterPage::RegisterPage(TfrmZefo2000& window) : window_(window)
{
    auto* v = new QVBoxLayout(this);
    auto* buttons = new QHBoxLayout;
    struct Button {
        const char* name;
        const char* caption;
        void (TfrmZefo2000::*command)();
    };
    const Button list[] = {
        {"btnEditForm", "Edycja", &TfrmZefo2000::editForm},
        {"btnDeleteForm", "Usuń", &TfrmZefo2000::deleteForm},
        {"btnAddComment", "Notatka", &TfrmZefo2000::addRemark},
        {"btnKorektaPita", "Korekta zeznania", &TfrmZefo2000::correctForm},
    };
    for (const Button& b : list) {
        auto* button = new QPushButton(QString::fromUtf8(b.caption), this);
        button->setObjectName(QString::fromLatin1(b.name));
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, &window_, b.command);
        buttons->addWidget(button);
    }
    auto* chosen = new QPushButton(QStringLiteral("Zaznaczone"), this);
    chosen->setObjectName(QStringLiteral("btnZaznaczone"));
    chosen->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(chosen);
    buildChosenMenu(chosen);
    buttons->addStretch();
    auto* archive = new QPushButton(QStringLiteral(" Archiwizacja"), this);
    archive->setObjectName(QStringLiteral("btnArchiwizacja"));
    archive->setFocusPolicy(Qt::NoFocus);
    buttons->addWidget(archive);
    buildArchiveMenu(archive);
    GridForms_ = new QTreeWidget(this);
    GridForms_->setObjectName(QStringLiteral("GridForms"));
    GridForms_->setAccessibleName(QStringLiteral("Kartoteka formularzy"));
    GridForms_->setColumnCount(ColumnCount);
    GridForms_->setHeaderLabels({QStringLiteral("Podatnik"), QStringLiteral("Formularz"), QStringLiteral("Uwagi"),
                                 QStringLiteral("Identyfikator"), QStringLiteral("Blokada"),
                                 QStringLiteral("Otwarty"), QStringLiteral("NIP"), QStringLiteral("Urząd skarbowy"),
                                 QStringLiteral("Utworzony"), QStringLiteral("Zmieniony"),
                                 QStringLiteral("Wydrukowany"), QStringLiteral("Korekta wpisu")});
    // Clicking a header orders the list by that column; the hidden identifier gives
    // the register's own order.
    GridForms_->setSortingEnabled(true);
    GridForms_->sortByColumn(ColIdentifier, Qt::AscendingOrder);
    GridForms_->header()->setSortIndicatorShown(true);
    connect(GridForms_->header(), &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        if (sortChanged_)
            sortChanged_(column, order);
    });
    edSzukaj_ = new QLineEdit(this);
    edSzukaj_->setObjectName(QStringLiteral("edSzukaj"));
    edSzukaj_->setAccessibleName(QStringLiteral("Szukaj w kartotece"));
    edSzukaj_->setPlaceholderText(QStringLiteral("Szukaj: podatnik, NIP, uwagi, formularz"));
    edSzukaj_->setClearButtonEnabled(true);
    connect(edSzukaj_, &QLineEdit::textChanged, this, [this] { applySearch(); });
    GridForms_->header()->setSectionsMovable(false);
    GridForms_->setRootIsDecorated(false);
    GridForms_->setUniformRowHeights(true);
    GridForms_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several entries at once with Shift and Ctrl, for the commands of "Zaznaczone".
    GridForms_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    GridForms_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridForms_->setColumnWidth(ColTaxpayer, 180);
    GridForms_->setColumnWidth(ColForm, 80);
    GridForms_->setColumnHidden(ColIdentifier, true);
    GridForms_->setColumnHidden(ColLock, true);
    GridForms_->setColumnHidden(ColOpenedAt, true); // shown while an entry is open elsewhere
    // The remark takes the room the mark of an entry open elsewhere leaves.
    GridForms_->header()->setStretchLastSection(false);
    GridForms_->header()->setSectionResizeMode(ColRemark, QHeaderView::Interactive);
    GridForms_->setColumnWidth(ColRemark, 160);
    GridForms_->header()->setSectionResizeMode(ColOpenedAt, QHeaderView::ResizeToContents);
    GridForms_->setColumnWidth(ColNip, 100);
    GridForms_->setColumnWidth(ColTaxOffice, 160);
    for (const int column : {ColCreated, ColChanged, ColPrinted})
        GridForms_->setColumnWidth(column, 125);
    auto* status = new QLabel(
        QStringLiteral("ENTER Edycja      DELETE Usuń      INSERT Notatka     F5 Korekta    F7 Archiwizacja"), this);
    status->setObjectName(QStringLiteral("StatusBar"));
    lbRegisterNote_ = new QLabel(this);
    lbRegisterNote_->setObjectName(QStringLiteral("lbRegisterNote"));
    lbRegisterNote_->setWordWrap(true);
    lbRegisterNote_->setStyleSheet(QStringLiteral("color: #a00000; font-weight: bold"));
    lbRegisterNote_->hide();
    v->addLayout(buttons);
    v->addWidget(edSzukaj_);
    v->addWidget(GridForms_, 1);
    v->addWidget(lbRegisterNote_);
    v->addWidget(status);
    connect(GridForms_, &QTreeWidget::itemDoubleClicked, this, [this] { window_.editForm(); });
}

RegisterPage::~RegisterPage()
{
    qDeleteAll(pendingItems_);
}

void RegisterPage::buildArchiveMenu(QPushButton* button)
{
    btnArchiwizacja_ = button;
    PopupMenuArchiwizacja_ = new QMenu(this);
    PopupMenuArchiwizacja_->setObjectName(QStringLiteral("PopupMenuArchiwizacja"));
    PopupMenuArchiwizacja_->addAction(QStringLiteral("Archiwizacja danych"), this, [this] { window_.archiveData(); })
        ->setObjectName(QStringLiteral("miArchiwizacja"));
    PopupMenuArchiwizacja_->addAction(QStringLiteral("Odtwarzanie danych"), this, [this] { window_.restoreData(); })
        ->setObjectName(QStringLiteral("miOdtwarzanie"));
    PopupMenuArchiwizacja_->addSeparator();
    PopupMenuArchiwizacja_->addAction(QString::fromUtf8("Pokaż zawartość katalogu..."), this,
                                      [this] { window_.viewFolder(); })
        ->setObjectName(QStringLiteral("miPokazKatalog"));
    connect(button, &QPushButton::clicked, this, [this] { showArchiveMenu(); });
}

void RegisterPage::buildChosenMenu(QPushButton* button)
{
    btnZaznaczone_ = button;
    PopupMenuZaznaczone_ = new QMenu(this);
    PopupMenuZaznaczone_->setObjectName(QStringLiteral("PopupMenuZaznaczone"));
    PopupMenuZaznaczone_->addAction(QString::fromUtf8("Drukuj..."), this, [this] { window_.printChosen(); })
        ->setObjectName(QStringLiteral("miDrukujZaznaczone"));
    PopupMenuZaznaczone_->addAction(QString::fromUtf8("Zapisz jako pliki PDF..."), this,
                                    [this] { window_.saveChosenAsPdf(); })
        ->setObjectName(QStringLiteral("miZapiszPdf"));
    PopupMenuZaznaczone_->addAction(QString::fromUtf8("Eksportuj wartości do folderu..."), this,
                                    [this] { window_.exportChosenValues(); })
        ->setObjectName(QStringLiteral("miEksportujWartosci"));
    PopupMenuZaznaczone_->addSeparator();
    PopupMenuZaznaczone_->addAction(QString::fromUtf8("Usuń zaznaczone..."), this, [this] { window_.deleteChosen(); })
        ->setObjectName(QStringLiteral("miUsunZaznaczone"));
    connect(button, &QPushButton::clicked, this, [this] {
        PopupMenuZaznaczone_->popup(btnZaznaczone_->mapToGlobal(QPoint(0, btnZaznaczone_->height())));
    });
}

void RegisterPage::showArchiveMenu()
{
    PopupMenuArchiwizacja_->adjustSize();
    const QPoint below = btnArchiwizacja_->mapToGlobal(
        QPoint(btnArchiwizacja_->width() - PopupMenuArchiwizacja_->sizeHint().width(), btnArchiwizacja_->height()));
    PopupMenuArchiwizacja_->popup(below);
}

// ----- the list, as the database reports it --------------------------------------

// A new listing: it may come at any time, when another seat changes a shared register;
// the entry the user had selected stays selected.
void RegisterPage::clearList()
{
    if (!keptSelection_) {
        const QTreeWidgetItem* current = GridForms_->currentItem();
        if (current && current->isSelected())
            keptSelection_ = current->text(ColIdentifier);
    }
    qDeleteAll(pendingItems_);
    pendingItems_.clear();
    GridForms_->clear();
    GridForms_->setColumnHidden(ColOpenedAt, true);
    // The listing ends with a flush, even an empty one: the kept selection ends with it.
    if (!flushQueued_) {
        flushQueued_ = true;
        QTimer::singleShot(0, this, [this] { flushList(); });
    }
}

// A reported entry waits with the others of the same listing; the list takes them all
// in one step (see flushList), before anything reads the list or the window paints.
void RegisterPage::addItem(const QString& id, const QString& formName, const QString& part1, const QString& part2,
                           const QString& remark, const QString& lock)
{
    auto* item = new ListItem;
    fillItem(item, id, formName, part1, part2, remark, lock);
    pendingItems_.append(item);
    if (!flushQueued_) {
        flushQueued_ = true;
        QTimer::singleShot(0, this, [this] { flushList(); });
    }
}

// Puts the waiting entries into the list at once; the last one added becomes the
// selected and focused item, scrolled into view once. After a new listing the entry
// selected before is selected again; when it is gone nothing is (no command may fall
// on another entry than the one the user chose).
void RegisterPage::flushList()
{
    flushQueued_ = false;
    const std::optional<QString> kept = std::exchange(keptSelection_, std::nullopt);
    if (pendingItems_.isEmpty())
        return;
    const QList<QTreeWidgetItem*> items = std::exchange(pendingItems_, {});
    GridForms_->addTopLevelItems(items);
    // New items are shown: only those the search leaves out are touched, as hiding an
    // item looks up its row, which would make a listing of many entries quadratic.
    for (QTreeWidgetItem* item : items)
        static_cast<ListItem*>(item)->setShown(matches(item));
    QTreeWidgetItem* selected = items.last();
    if (kept) {
        const auto found =
            std::find_if(items.begin(), items.end(), [&](const QTreeWidgetItem* i) { return i->text(ColIdentifier) == *kept; });
        selected = found == items.end() ? nullptr : *found;
    }
    GridForms_->setCurrentItem(selected);
    if (selected)
        GridForms_->scrollToItem(selected);
    else
        GridForms_->clearSelection();
}

QTreeWidget* RegisterPage::list()
{
    flushList();
    return GridForms_;
}

void RegisterPage::deleteItem(const QString& id)
{
    QTreeWidget* grid = list();
    for (int i = 0; i < grid->topLevelItemCount(); ++i) {
        if (grid->topLevelItem(i)->text(ColIdentifier) == id) {
            delete grid->takeTopLevelItem(i);
            return;
        }
    }
}

void RegisterPage::updateItem(const QString& id, const QString& formName, const QString& part1, const QString& part2,
                              const QString& remark, const QString& lock)
{
    QTreeWidget* grid = list();
    for (int i = 0; i < grid->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = grid->topLevelItem(i); item->text(ColIdentifier) == id)
            fillItem(item, id, formName, part1, part2, remark, lock);
}

void RegisterPage::markOpened(const QString& id, const QString& seats)
{
    QTreeWidgetItem* item = itemById(id);
    if (!item || seats.isEmpty())
        return;
    item->setText(ColOpenedAt, QStringLiteral("otwarty na stanowisku %1").arg(seats));
    GridForms_->setColumnHidden(ColOpenedAt, false);
}

void RegisterPage::setDetails(const QString& id, const QStringList& details)
{
    QTreeWidgetItem* item = nullptr;
    // Details follow the entry just reported, which still waits or was just put in.
    for (auto it = pendingItems_.rbegin(); it != pendingItems_.rend() && !item; ++it)
        if ((*it)->text(ColIdentifier) == id)
            item = *it;
    if (!item)
        item = itemById(id);
    if (!item)
        return;
    item->setText(ColNip, details.value(0));
    item->setText(ColTaxOffice, details.value(1));
    const int times[] = {ColCreated, ColChanged, ColPrinted};
    for (int i = 0; i < 3; ++i) {
        item->setData(times[i], Qt::UserRole, details.value(2 + i));
        item->setText(times[i], shownTime(details.value(2 + i)));
    }
    item->setText(ColCorrectionOf, details.value(5));
    if (item->treeWidget())
        static_cast<ListItem*>(item)->setShown(matches(item));
}

bool RegisterPage::matches(const QTreeWidgetItem* item) const
{
    return quarn::matchesSearch(quarn::searchWords(searchFolded(edSzukaj_->text())),
                                static_cast<const ListItem*>(item)->searchText());
}

// Shows the entries that match the search box; when the chosen one is hidden, the
// first shown becomes chosen, so no command falls on an entry the user cannot see.
void RegisterPage::applySearch()
{
    QTreeWidget* grid = list();
    const QList<quarn::SearchWord> words = quarn::searchWords(searchFolded(edSzukaj_->text()));
    QTreeWidgetItem* firstShown = nullptr;
    for (int i = 0; i < grid->topLevelItemCount(); ++i) {
        auto* item = static_cast<ListItem*>(grid->topLevelItem(i));
        const bool shown = quarn::matchesSearch(words, item->searchText());
        item->setShown(shown);
        if (shown && !firstShown)
            firstShown = item;
    }
    QTreeWidgetItem* current = grid->currentItem();
    if (!current || current->isHidden()) {
        grid->setCurrentItem(firstShown);
        if (!firstShown)
            grid->clearSelection();
    }
}

void RegisterPage::sortBy(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColumnCount)
        column = ColIdentifier, order = Qt::AscendingOrder;
    GridForms_->sortByColumn(column, order);
}

namespace {

constexpr std::pair<RegisterPage::Column, RegisterColumn> kNamedColumns[] = {
    {RegisterPage::ColTaxpayer, RegisterColumn::Taxpayer},   {RegisterPage::ColForm, RegisterColumn::Form},
    {RegisterPage::ColRemark, RegisterColumn::Remark},       {RegisterPage::ColIdentifier, RegisterColumn::Id},
    {RegisterPage::ColLock, RegisterColumn::Lock},           {RegisterPage::ColNip, RegisterColumn::Nip},
    {RegisterPage::ColTaxOffice, RegisterColumn::TaxOffice}, {RegisterPage::ColCreated, RegisterColumn::Created},
    {RegisterPage::ColChanged, RegisterColumn::Changed},     {RegisterPage::ColPrinted, RegisterColumn::Printed},
    {RegisterPage::ColCorrectionOf, RegisterColumn::CorrectionOf},
};

} // namespace

QString RegisterPage::columnName(int column)
{
    for (const auto& [shown, named] : kNamedColumns)
        if (shown == column)
            for (const QString& name : registerColumnNames())
                if (registerColumnNamed(name) == named)
                    return name;
    return {};
}

int RegisterPage::columnNamed(const QString& name)
{
    const std::optional<RegisterColumn> named = registerColumnNamed(name);
    for (const auto& [shown, column] : kNamedColumns)
        if (named && column == *named)
            return shown;
    return -1;
}

int RegisterPage::sortColumn() const
{
    return GridForms_->sortColumn();
}

Qt::SortOrder RegisterPage::sortOrder() const
{
    return GridForms_->header()->sortIndicatorOrder();
}

QTreeWidgetItem* RegisterPage::itemById(const QString& id)
{
    QTreeWidget* grid = list();
    for (int i = 0; i < grid->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = grid->topLevelItem(i); item->text(ColIdentifier) == id)
            return item;
    return nullptr;
}

QList<QTreeWidgetItem*> RegisterPage::chosenItems()
{
    QTreeWidget* grid = list();
    QList<QTreeWidgetItem*> chosen;
    for (int i = 0; i < grid->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = grid->topLevelItem(i); item->isSelected() && !item->isHidden())
            chosen.append(item);
    return chosen;
}

QTreeWidgetItem* RegisterPage::selectedItem()
{
    QTreeWidgetItem* item = list()->currentItem();
    return item && item->isSelected() && !item->isHidden() ? item : nullptr;
}

void RegisterPage::jumpToLetter(QChar c)
{
    const char16_t code = c.unicode();
    if (code < 65 || code > 122 || !selectedItem())
        return;
    auto upper = [](char16_t ch) { return ch >= u'a' && ch <= u'z' ? static_cast<char16_t>(ch - 32) : ch; };
    for (int i = 0; i < GridForms_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = GridForms_->topLevelItem(i);
        const QString caption = item->text(ColTaxpayer);
        if (!item->isHidden() && !caption.isEmpty() && upper(caption[0].unicode()) == upper(code)) {
            GridForms_->setCurrentItem(item);
            GridForms_->scrollToItem(item);
            return;
        }
    }
}

void RegisterPage::setNote(const QString& note)
{
    lbRegisterNote_->setText(note);
    lbRegisterNote_->setVisible(!note.isEmpty());
}

QString RegisterPage::note() const
{
    return lbRegisterNote_->text();
}

// ----- the tab in the window ---------------------------------------------------------

void RegisterPage::fitColumns()
{
    // The remark takes what the other shown columns leave, but never less than a few words.
    int rest = GridForms_->width() - 20;
    for (int column = 0; column < ColumnCount; ++column)
        if (column != ColRemark && !GridForms_->isColumnHidden(column))
            rest -= GridForms_->columnWidth(column);
    GridForms_->setColumnWidth(ColRemark, std::max(rest, 160));
}

void RegisterPage::selectFirst()
{
    if (list()->topLevelItemCount() > 0) {
        GridForms_->setCurrentItem(GridForms_->topLevelItem(0));
        GridForms_->setFocus();
    }
}

void RegisterPage::entered()
{
    list()->setFocus();
    if (!GridForms_->currentItem() && GridForms_->topLevelItemCount() > 0)
        GridForms_->setCurrentItem(GridForms_->topLevelItem(0));
}

bool RegisterPage::handleKey(QKeyEvent* key, QWidget* receiver)
{
    // In the search box the keys edit the text; Enter and the down arrow go to the
    // entries found.
    if (receiver == edSzukaj_) {
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Down:
            GridForms_->setFocus();
            applySearch();
            return true;
        case Qt::Key_Escape:
            edSzukaj_->clear();
            return true;
        case Qt::Key_Delete:
        case Qt::Key_Insert:
            return false;
        default:
            if (!key->text().isEmpty() && !(key->modifiers() & Qt::ControlModifier))
                return false;
            break;
        }
    }
    if (key->key() == Qt::Key_H && key->modifiers() == Qt::ControlModifier) {
        window_.toggleLock();
        return true;
    }
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        window_.editForm();
        return true;
    case Qt::Key_Delete:
        window_.deleteForm();
        return true;
    case Qt::Key_Insert:
        window_.addRemark();
        return true;
    case Qt::Key_F5:
        window_.correctForm();
        return true;
    case Qt::Key_F7:
        showArchiveMenu();
        return true;
    default:
        break;
    }
    const bool inList = receiver == GridForms_ || GridForms_->isAncestorOf(receiver);
    if (inList && !key->text().isEmpty() && !(key->modifiers() & Qt::ControlModifier)) {
        jumpToLetter(key->text().at(0));
        return true;
    }
    return false;
}

} // namespace quarn::host
