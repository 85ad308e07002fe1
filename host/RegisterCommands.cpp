// The register of filled forms: the list the forms database reports, and the commands
// that create, reopen, correct, delete, annotate and lock its entries.

#include "HostCallback.h"
#include "MainWindow.h"

#include "platform/Dialogs.h"
#include "platform/com/Guarded.h"

#include <QTableWidget>
#include <QTreeWidget>

namespace quarn::host {
namespace {

// Column indexes of the register tree, in display order; ColIdentifier holds the entry's database
// identifier, by which rows are found.
enum Column { ColTaxpayer, ColForm, ColRemark, ColIdentifier, ColLock };

// Marker written into the lock column when a form is locked; any non-empty lock text counts as
// locked.
const QString kLocked = QStringLiteral("xxx");

// The access password, scrambled byte by byte with a constant of the program; it is
// put together only when compared.
constexpr unsigned char kScramble = 0x5C;
// Each byte is a password character XORed with kScramble, so passwordMatches applies the same XOR
// to the typed characters instead of rebuilding the password text.
constexpr unsigned char kScrambledPassword[] = {'Z' ^ kScramble, 'E' ^ kScramble, 'F' ^ kScramble, 'O' ^ kScramble};

void fillItem(QTreeWidgetItem* item, const QString& id, const QString& formName, const QString& part1,
              const QString& part2, const QString& remark, const QString& lock)
{
    item->setText(ColTaxpayer, part1 + QLatin1Char(' ') + part2);
    item->setText(ColForm, formName);
    item->setText(ColRemark, remark);
    item->setText(ColIdentifier, id);
    item->setText(ColLock, lock);
}

using com::guarded;

} // namespace

// Runs the window call inside guarded and returns its HRESULT; with no window attached the call
// does nothing.
HRESULT HostCallback::ClearList()
{
    return guarded([&] {
        if (window_)
            window_->clearList();
    });
}

// The unnamed int argument is accepted and ignored; the taxpayer column shows the two name parts
// joined by a blank.
HRESULT HostCallback::AddItem(QString identifier, QString formName, QString namePart1, QString namePart2, int,
                              QString remark, QString lock)
{
    return guarded([&] {
        if (window_)
            window_->addItem(identifier, formName, namePart1, namePart2, remark, lock);
    });
}

HRESULT HostCallback::DeleteItem(QString identifier)
{
    return guarded([&] {
        if (window_)
            window_->deleteItem(identifier);
    });
}

HRESULT HostCallback::UpdateItem(QString identifier, QString formName, QString namePart1, QString namePart2, int,
                                 QString remark, QString lock)
{
    return guarded([&] {
        if (window_)
            window_->updateItem(identifier, formName, namePart1, namePart2, remark, lock);
    });
}

// Compares without regard to case: the typed text is upper-cased, must have exactly as many
// characters as the table, and each character XORed with kScramble must equal its byte; a
// character above 0xFF never matches.
bool TfrmZefo2000::passwordMatches(const QString& typed)
{
    const QString upper = typed.toUpper();
    if (upper.size() != static_cast<qsizetype>(sizeof kScrambledPassword))
        return false;
    for (qsizetype i = 0; i < upper.size(); ++i)
        if (upper[i].unicode() > 0xFF || (upper[i].unicode() ^ kScramble) != kScrambledPassword[i])
            return false;
    return true;
}

void TfrmZefo2000::clearList()
{
    GridForms_->clear();
}

void TfrmZefo2000::addItem(const QString& id, const QString& formName, const QString& part1, const QString& part2,
                           const QString& remark, const QString& lock)
{
    // The new row becomes current and is scrolled into view, so after a store a caller can reach
    // it through selectedItem.
    auto* item = new QTreeWidgetItem(GridForms_);
    fillItem(item, id, formName, part1, part2, remark, lock);
    GridForms_->setCurrentItem(item);
    GridForms_->scrollToItem(item);
}

void TfrmZefo2000::deleteItem(const QString& id)
{
    for (int i = 0; i < GridForms_->topLevelItemCount(); ++i) {
        if (GridForms_->topLevelItem(i)->text(ColIdentifier) == id) {
            // takeTopLevelItem detaches the row and delete frees it; only the first row with the
            // identifier goes, and an unknown identifier changes nothing.
            delete GridForms_->takeTopLevelItem(i);
            return;
        }
    }
}

void TfrmZefo2000::updateItem(const QString& id, const QString& formName, const QString& part1, const QString& part2,
                              const QString& remark, const QString& lock)
{
    // No early return: every row carrying the identifier is refilled.
    for (int i = 0; i < GridForms_->topLevelItemCount(); ++i)
        if (QTreeWidgetItem* item = GridForms_->topLevelItem(i); item->text(ColIdentifier) == id)
            fillItem(item, id, formName, part1, part2, remark, lock);
}

// Stores a confirmed form: a new entry, or the entry `id` replaced. A refused store
// is reported; the form keeps what the user typed until its type is used again.
static void storeForm(IFormsDatabase* db, IQuarnDruk* form, const QString& id = {})
{
    if (!db)
        return;
    VARIANT_BOOL stored = VARIANT_FALSE;
    // An empty id adds a new entry; otherwise the stored entry id is replaced. A failed call and a
    // refused store both show the same error.
    const HRESULT hr = id.isEmpty() ? db->AddForm(form, &stored) : db->UpdateForm(id, form, &stored);
    if (FAILED(hr) || !fromVariantBool(stored))
        dialogs::message(dialogs::Kind::Error, QStringLiteral("Błąd zapisu formularza!"));
}

// Reads a stored entry into the form component; false when it cannot.
static bool loadForm(IFormsDatabase* db, const QString& id, IQuarnDruk* form)
{
    VARIANT_BOOL loaded = VARIANT_FALSE;
    // db must be non-null; every caller checks it first. A failing call or a VARIANT_FALSE answer
    // both give false.
    return SUCCEEDED(db->LoadForm(id, form, &loaded)) && fromVariantBool(loaded);
}

QTreeWidgetItem* TfrmZefo2000::selectedItem() const
{
    QTreeWidgetItem* item = GridForms_->currentItem();
    // The current item can remain set while nothing is selected, so both are required before a row
    // counts as chosen.
    return item && item->isSelected() ? item : nullptr;
}

void TfrmZefo2000::newForm()
{
    try {
        // Missing prerequisites throw so that the single catch below reports them; a form type the
        // catalogue cannot supply returns silently instead.
        if (!catalogue_)
            throw std::runtime_error("no catalogue");
        const TFormInfo* entry = catalogue_->selectedEntry(ListForms_->currentRow());
        if (!entry)
            throw std::runtime_error("no catalogue entry selected");
        ComPtr<IQuarnDruk> form = catalogue_->FindByClassId(entry->FormClassId);
        if (!form)
            return;
        components_.ensurePrintManager();
        components_.handOver(form.get());
        int result = 0;
        if (FAILED(form->NewExecute(&result)))
            throw std::runtime_error("form failed");
        // A result of 1 means the user confirmed the form; it is then stored as a new entry with
        // no identifier.
        if (result == 1)
            storeForm(components_.DBManager.get(), form.get());
    } catch (...) {
        dialogs::message(dialogs::Kind::Error, QStringLiteral("Błąd tworzenia nowego formularza!"));
    }
}

bool TfrmZefo2000::accessCheck()
{
    QTreeWidgetItem* item = selectedItem();
    // An unlocked entry, or no selection at all, needs no password; callers that act on a row
    // check the row themselves.
    if (!item || item->text(ColLock).isEmpty())
        return true;
    const QString typed = dialogs::input(QStringLiteral("Blokada dostępu!"),
                                         QStringLiteral("Podaj hasło dostępu do formularza:"), QString(), nullptr,
                                         false, this);
    return passwordMatches(typed);
}

void TfrmZefo2000::editForm()
{
    QTreeWidgetItem* item = selectedItem();
    IFormsDatabase* db = components_.DBManager.get();
    // accessCheck comes last, so the password box appears only when a row, the database and the
    // catalogue are all there.
    if (!item || !db || !catalogue_ || !accessCheck())
        return;
    const QString id = item->text(ColIdentifier);
    ComPtr<IQuarnDruk> form = catalogue_->FindByName(item->text(ColForm));
    if (!form)
        return;
    if (!loadForm(db, id, form.get()))
        return;
    components_.ensurePrintManager();
    components_.handOver(form.get());
    int result = 0;
    // The HRESULT is not checked; result stays 0 unless the form reports 1, so a failed run stores
    // nothing.
    form->Execute(&result);
    if (result == 1)
        storeForm(components_.DBManager.get(), form.get(), id);
}

void TfrmZefo2000::correctForm()
{
    QTreeWidgetItem* item = selectedItem();
    IFormsDatabase* db = components_.DBManager.get();
    if (!item || !db || !catalogue_ || !accessCheck())
        return;
    const QString formName = item->text(ColForm);
    const QString id = item->text(ColIdentifier);
    // Two components of the same form type: source is filled from the stored entry, and target
    // receives its values and comments to be edited as the correction.
    ComPtr<IQuarnDruk> source = catalogue_->FindByName(formName);
    ComPtr<IQuarnDruk> target = catalogue_->FindByName(formName);
    if (!source || !target)
        return;
    if (!loadForm(db, id, source.get()))
        return;
    components_.ensurePrintManager();
    QString values, comments;
    source->get_Values(&values);
    target->put_Values(values);
    source->get_Comments(&comments);
    target->put_Comments(comments);
    // Releases the source component before the target is shown; only the copied text is needed
    // from it.
    source = nullptr;
    if (formName == QLatin1String("PIT-36") || formName == QLatin1String("PIT-37"))
        target->put_BoolValue(208, VARIANT_TRUE);
    components_.handOver(target.get());
    int result = 0;
    target->Execute(&result);
    if (result != 1 || !components_.DBManager)
        return;
    // Stored without an id, so the corrected entry stays and a new one is added.
    storeForm(components_.DBManager.get(), target.get());
    // The new entry is now selected (or, after a failed store, still the corrected one).
    if (QTreeWidgetItem* current = selectedItem())
        setItemRemark(current, QStringLiteral("Korekta"));
}

void TfrmZefo2000::deleteForm()
{
    QTreeWidgetItem* item = selectedItem();
    IFormsDatabase* db = components_.DBManager.get();
    if (!item || !db || !accessCheck())
        return;
    const QString id = item->text(ColIdentifier);
    // Only the database entry is deleted here; the list row is left to DeleteItem.
    if (dialogs::message(dialogs::Kind::Question, QStringLiteral("Czy na pewno usunąć ten formularz?"), {}, this) ==
        dialogs::Answer::Yes)
        db->DeleteForm(id);
}

void TfrmZefo2000::setItemRemark(QTreeWidgetItem* item, const QString& remark)
{
    item->setText(ColRemark, remark);
    // The list shows the new remark even when no database is attached; it is written back only
    // when there is one.
    if (components_.DBManager)
        components_.DBManager->put_Remark(item->text(ColIdentifier), remark);
}

void TfrmZefo2000::setItemLock(QTreeWidgetItem* item, const QString& lock)
{
    item->setText(ColLock, lock);
    // As with the remark, the lock column changes at once and is persisted only when a database is
    // attached.
    if (components_.DBManager)
        components_.DBManager->put_Lock(item->text(ColIdentifier), lock);
}

void TfrmZefo2000::addRemark()
{
    if (GridForms_->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* item = selectedItem();
    const QString current = item ? item->text(ColRemark) : QString();
    const QString answer = dialogs::input(QStringLiteral("Uwagi do formularza podatkowego"), QStringLiteral("Uwagi"),
                                          current, nullptr, false, this);
    // With no selected row the box still opens, but the answer is discarded; an unchanged answer
    // writes nothing.
    if (answer != current && item)
        setItemRemark(item, answer);
}

void TfrmZefo2000::toggleLock()
{
    if (GridForms_->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* item = selectedItem();
    if (!item)
        return;
    // Unlocking requires the password, while locking only needs the user to confirm.
    if (!item->text(ColLock).isEmpty()) {
        if (accessCheck())
            setItemLock(item, QString());
    } else if (dialogs::message(dialogs::Kind::Question,
                                QStringLiteral("Czy na pewno zablokować dostęp do formularza hasłem?"), {},
                                this) == dialogs::Answer::Yes) {
        setItemLock(item, kLocked);
    }
}

void TfrmZefo2000::jumpToLetter(QChar c)
{
    const char16_t code = c.unicode();
    // Accepts codes 65 to 122 ('A' to 'z', including the few signs between 'Z' and 'a'); other
    // keys, Polish letters among them, do nothing, as does a list with no selected row.
    if (code < 65 || code > 122 || !selectedItem())
        return;
    auto upper = [](char16_t ch) { return ch >= u'a' && ch <= u'z' ? static_cast<char16_t>(ch - 32) : ch; };
    for (int i = 0; i < GridForms_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = GridForms_->topLevelItem(i);
        const QString caption = item->text(ColTaxpayer);
        // Case is ignored only for a to z: pressing 'k' jumps to the first row whose taxpayer
        // starts with "K" or "k", for example "Kowalski Jan".
        if (!caption.isEmpty() && upper(caption[0].unicode()) == upper(code)) {
            GridForms_->setCurrentItem(item);
            GridForms_->scrollToItem(item);
            return;
        }
    }
}

} // namespace quarn::host
