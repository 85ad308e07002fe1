// The main window's commands on the register of filled forms: they create, reopen,
// correct, delete, annotate and lock its entries through the forms database. The list
// itself, its buttons and keys are the RegisterPage's.

#include "MainWindow.h"
#include "interfaces/IFormsDatabaseEntries.h"
#include "NewFormPage.h"
#include "RegisterPage.h"

#include "interfaces/IQuarnDrukWays.h"
#include "host/recovery/FormRecovery.h"
#include "platform/Dialogs.h"

#include <QTableWidget>
#include <QTreeWidget>

namespace quarn::host {
namespace {

using enum RegisterPage::Column;

const QString kLocked = QStringLiteral("xxx");

// The access password, scrambled byte by byte with a constant of the program; it is
// put together only when compared.
constexpr unsigned char kScramble = 0x5C;
constexpr unsigned char kScrambledPassword[] = {'Z' ^ kScramble, 'E' ^ kScramble, 'F' ^ kScramble, 'O' ^ kScramble};

} // namespace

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

// The forms database's reports go to the register list.
void TfrmZefo2000::clearList()
{
    registerPage_->clearList();
}

void TfrmZefo2000::addItem(const QString& id, const QString& formName, const QString& part1, const QString& part2,
                           const QString& remark, const QString& lock)
{
    registerPage_->addItem(id, formName, part1, part2, remark, lock);
}

void TfrmZefo2000::deleteItem(const QString& id)
{
    registerPage_->deleteItem(id);
}

void TfrmZefo2000::updateItem(const QString& id, const QString& formName, const QString& part1, const QString& part2,
                              const QString& remark, const QString& lock)
{
    registerPage_->updateItem(id, formName, part1, part2, remark, lock);
}

void TfrmZefo2000::itemDetails(const QString& id, const QStringList& details)
{
    registerPage_->setDetails(id, details);
}

void TfrmZefo2000::registerChecked(bool whole, const QString& reason)
{
    if (whole)
        return;
    dialogs::message(dialogs::Kind::Error,
                     QStringLiteral("Rejestr formularzy jest uszkodzony: część zapisanych formularzy może się nie "
                                    "otworzyć, a nowe zapisy mogą się nie udać. Odtwórz dane z archiwum albo z kopii "
                                    "bezpieczeństwa.\n\n") +
                         reason,
                     QStringLiteral("Błąd rejestru formularzy"), this);
}

void TfrmZefo2000::markOpened(const QString& id, const QString& seats)
{
    registerPage_->markOpened(id, seats);
}

void TfrmZefo2000::jumpToLetter(QChar c)
{
    registerPage_->jumpToLetter(c);
}

bool TfrmZefo2000::refreshRegister()
{
    IFormsDatabase* db = components_.DBManager.get();
    if (!db)
        return true;
    const QTreeWidgetItem* selected = registerPage_->selectedItem();
    const QString id = selected ? selected->text(ColIdentifier) : QString();
    VARIANT_BOOL relisted = VARIANT_FALSE;
    if (FAILED(db->Refresh(&relisted)) || !fromVariantBool(relisted))
        return true;
    QTreeWidget* grid = registerPage_->list();
    if (id.isEmpty())
        return true;
    if (QTreeWidgetItem* item = registerPage_->itemById(id)) {
        grid->setCurrentItem(item);
        grid->scrollToItem(item);
        return true;
    }
    grid->setCurrentItem(nullptr);
    grid->clearSelection();
    return false;
}

// Before a command on the selected entry: the register as it is now; false (and the
// user told) when another program has deleted the entry meanwhile.
bool TfrmZefo2000::selectionStillStored()
{
    if (refreshRegister())
        return true;
    dialogs::message(dialogs::Kind::Information, QStringLiteral("Ten formularz usunął w międzyczasie inny program."),
                     {}, this);
    return false;
}

void TfrmZefo2000::reportDatabaseFailure(const QString& message)
{
    const QString reason = databaseReason();
    dialogs::message(dialogs::Kind::Error, reason.isEmpty() ? message : message + QStringLiteral("\n\n") + reason, {},
                     this);
}

// Stores a confirmed form: a new entry, or the entry `id` replaced. A refused store
// is reported with its reason, and the user may go back to the form, which keeps what
// was typed. An entry another program deleted while it was being edited can be
// stored as a new one, so the work is not lost.
TfrmZefo2000::StoreOutcome TfrmZefo2000::storeForm(IQuarnDruk* form, const QString& id)
{
    IFormsDatabase* db = components_.DBManager.get();
    if (!db)
        return StoreOutcome::Declined; // nothing to store it in
    VARIANT_BOOL stored = VARIANT_FALSE;
    HRESULT hr = id.isEmpty() ? db->AddForm(form, &stored) : db->UpdateForm(id, form, &stored);
    if (!id.isEmpty() && hr == S_FALSE && !fromVariantBool(stored)) {
        if (dialogs::message(dialogs::Kind::Question,
                             QStringLiteral("Ten formularz usunął w międzyczasie inny program.\n"
                                            "Czy zapisać go jako nowy formularz?"),
                             {}, this) != dialogs::Answer::Yes) {
            refreshRegister();
            return StoreOutcome::Declined;
        }
        hr = db->AddForm(form, &stored);
        refreshRegister();
    }
    if (SUCCEEDED(hr) && fromVariantBool(stored))
        return StoreOutcome::Stored;
    const QString reason = databaseReason();
    return dialogs::message(dialogs::Kind::Question,
                            QStringLiteral("Błąd zapisu formularza!\n\n%1%2Czy wrócić do formularza? Wpisane dane "
                                           "pozostają w nim.")
                                .arg(reason, reason.isEmpty() ? QString() : QStringLiteral("\n\n")),
                            {}, this) == dialogs::Answer::Yes
               ? StoreOutcome::BackToForm
               : StoreOutcome::NotStored;
}

HRESULT TfrmZefo2000::runForm(IQuarnDruk* form, const QString& id, bool fresh, FormRecovery* recovery, bool unsaved,
                              int* result, bool* stored)
{
    if (stored)
        *stored = false;
    for (;;) {
        // Closing the window drops what it was handed, so every run gets it anew.
        components_.handOver(form);
        if (recovery)
            recovery->handTo(form, unsaved);
        const HRESULT hr = fresh ? form->NewExecute(result) : form->Execute(result);
        fresh = false;
        if (FAILED(hr) || *result != 1) {
            // 2: abandoned by the user (Esc answered, or the close box); any other end
            // leaves the copy for the next start.
            if (recovery && SUCCEEDED(hr) && *result == 2)
                recovery->drop();
            else if (recovery)
                recovery->keep();
            return hr;
        }
        const StoreOutcome outcome = storeForm(form, id);
        if (stored)
            *stored = outcome == StoreOutcome::Stored;
        switch (outcome) {
        case StoreOutcome::Stored:
        case StoreOutcome::Declined:
            if (recovery)
                recovery->drop();
            return hr;
        case StoreOutcome::NotStored:
            // Confirmed but stored nowhere: what the window held last is kept.
            if (recovery) {
                recovery->writeFrom(form);
                recovery->keep();
            }
            return hr;
        case StoreOutcome::BackToForm:
            unsaved = true;
            break;
        }
    }
}

ComPtr<FormRecovery> TfrmZefo2000::newRecovery(IQuarnDruk* form, const QString& id)
{
    if (!recovery_)
        return {};
    QString shortName;
    form->get_ShortName(&shortName);
    return ComPtr<FormRecovery>(new FormRecovery(recovery_->newFile(shortName), id, this));
}

// Where else the entry is open now, as the first line of a question; empty when nowhere.
QString TfrmZefo2000::openedElsewhere(const QString& id)
{
    QString seats;
    IFormsDatabase* db = components_.DBManager.get();
    if (!db || FAILED(db->get_OpenedAt(id, &seats)) || seats.isEmpty())
        return {};
    return QStringLiteral("Ten formularz jest teraz otwarty na stanowisku %1.\n").arg(seats);
}

// Before an entry is opened: when it is open at another seat, the user is told where
// and opens it only on purpose.
bool TfrmZefo2000::openedElsewhereAccepted(const QString& id)
{
    const QString where = openedElsewhere(id);
    return where.isEmpty() ||
           dialogs::message(dialogs::Kind::Question,
                            where + QStringLiteral("Jeśli zostanie zapisany tam i tutaj, drugi zapis zostanie "
                                                   "odrzucony.\n\nCzy mimo to otworzyć go tutaj?"),
                            {}, this) == dialogs::Answer::Yes;
}

// Reads a stored entry into the form component; false (the user told why) when it cannot.
bool TfrmZefo2000::loadForm(const QString& id, IQuarnDruk* form)
{
    VARIANT_BOOL loaded = VARIANT_FALSE;
    if (SUCCEEDED(components_.DBManager->LoadForm(id, form, &loaded)) && fromVariantBool(loaded))
        return true;
    reportDatabaseFailure(QStringLiteral("Błąd odczytu formularza!"));
    return false;
}

void TfrmZefo2000::newForm()
{
    try {
        if (!catalogue_)
            throw std::runtime_error("no catalogue");
        const TFormInfo* entry = catalogue_->selectedEntry(newFormPage_->list()->currentRow());
        if (!entry)
            throw std::runtime_error("no catalogue entry selected");
        ComPtr<IQuarnDruk> form = catalogue_->FindByClassId(entry->FormClassId);
        if (!form)
            return;
        components_.ensurePrintManager();
        const ComPtr<FormRecovery> recovery = newRecovery(form.get(), {});
        int result = 0;
        bool stored = false;
        if (FAILED(runForm(form.get(), {}, true, recovery.get(), false, &result, &stored)))
            throw std::runtime_error("form failed");
        if (stored)
            startSpouseReturn(form.get());
    } catch (...) {
        dialogs::message(dialogs::Kind::Error, QStringLiteral("Błąd tworzenia nowego formularza!"));
    }
}

void TfrmZefo2000::startSpouseReturn(IQuarnDruk* form)
{
    ComPtr<IQuarnDrukWays> ways;
    QString values;
    if (FAILED(form->QueryInterface(IID_IQuarnDrukWays, ways.putVoid())) || !ways
        || FAILED(ways->TakeSpouseReturn(&values)) || values.isEmpty())
        return;
    if (FAILED(form->put_Values(values)) || FAILED(form->put_Comments(QString()))) {
        dialogs::message(dialogs::Kind::Error, QStringLiteral("Błąd tworzenia zeznania małżonka!"), {}, this);
        return;
    }
    // Stored nowhere yet: its close box asks, and a recovery copy keeps it meanwhile.
    const ComPtr<FormRecovery> recovery = newRecovery(form, {});
    int result = 0;
    runForm(form, {}, false, recovery.get(), true, &result);
}

bool TfrmZefo2000::accessCheck()
{
    return accessCheckOf(registerPage_->selectedItem());
}

bool TfrmZefo2000::accessCheckOf(const QTreeWidgetItem* item)
{
    if (!item || item->text(ColLock).isEmpty())
        return true;
    const QString typed = dialogs::input(QStringLiteral("Blokada dostępu!"),
                                         QStringLiteral("Podaj hasło dostępu do formularza:"), QString(), nullptr,
                                         false, this);
    return passwordMatches(typed);
}

void TfrmZefo2000::editForm()
{
    IFormsDatabase* db = components_.DBManager.get();
    if (!registerPage_->selectedItem() || !db || !catalogue_ || !selectionStillStored() || !accessCheck())
        return;
    QTreeWidgetItem* item = registerPage_->selectedItem();
    if (!item)
        return;
    const QString id = item->text(ColIdentifier);
    ComPtr<IQuarnDruk> form = catalogue_->FindByName(item->text(ColForm));
    if (!form || !openedElsewhereAccepted(id))
        return;
    if (!loadForm(id, form.get()))
        return;
    components_.ensurePrintManager();
    const ComPtr<FormRecovery> recovery = newRecovery(form.get(), id);
    int result = 0;
    bool stored = false;
    runForm(form.get(), id, false, recovery.get(), false, &result, &stored);
    db->FormClosed(id);
    if (stored)
        startSpouseReturn(form.get());
}

void TfrmZefo2000::correctForm()
{
    IFormsDatabase* db = components_.DBManager.get();
    if (!registerPage_->selectedItem() || !db || !catalogue_ || !selectionStillStored() || !accessCheck())
        return;
    QTreeWidgetItem* item = registerPage_->selectedItem();
    if (!item)
        return;
    const QString formName = item->text(ColForm);
    const QString id = item->text(ColIdentifier);
    ComPtr<IQuarnDruk> source = catalogue_->FindByName(formName);
    ComPtr<IQuarnDruk> target = catalogue_->FindByName(formName);
    if (!source || !target)
        return;
    const bool loaded = loadForm(id, source.get());
    db->FormClosed(id); // the entry is only read: the correction is a new one
    if (!loaded)
        return;
    components_.ensurePrintManager();
    QString values, comments;
    source->get_Values(&values);
    target->put_Values(values);
    source->get_Comments(&comments);
    target->put_Comments(comments);
    source = nullptr;
    if (formName == QLatin1String("PIT-36") || formName == QLatin1String("PIT-37"))
        target->put_BoolValue(208, VARIANT_TRUE);
    const ComPtr<FormRecovery> recovery = newRecovery(target.get(), {});
    int result = 0;
    bool stored = false;
    runForm(target.get(), {}, false, recovery.get(), false, &result, &stored);
    if (result != 1 || !components_.DBManager)
        return;
    // The new entry is now selected (or, after a failed store, still the corrected one).
    if (QTreeWidgetItem* current = registerPage_->selectedItem()) {
        const QString newId = current->text(ColIdentifier);
        setItemRemark(newId, QStringLiteral("Korekta"));
        // The register keeps which entry the new one corrects.
        if (stored && newId != id)
            if (const auto entries = components_.DBManager.as<IFormsDatabaseEntries>())
                entries->put_CorrectionOf(newId, id);
    }
    if (stored)
        startSpouseReturn(target.get());
}

void TfrmZefo2000::deleteForm()
{
    IFormsDatabase* db = components_.DBManager.get();
    if (!registerPage_->selectedItem() || !db || !selectionStillStored() || !accessCheck())
        return;
    QTreeWidgetItem* item = registerPage_->selectedItem();
    if (!item)
        return;
    const QString id = item->text(ColIdentifier);
    if (dialogs::message(dialogs::Kind::Question,
                         openedElsewhere(id) + QStringLiteral("Czy na pewno usunąć ten formularz?"), {}, this) !=
        dialogs::Answer::Yes)
        return;
    // The database takes the item off the list when the entry is gone; when it is not,
    // the list shows the register as it is.
    if (FAILED(db->DeleteForm(id))) {
        reportDatabaseFailure(QStringLiteral("Błąd usuwania formularza!"));
        refreshRegister();
    }
}

// The remark and the lock marker are shown as the register keeps them: a change the
// database refuses is reported and not shown. Without a database only the list changes.
void TfrmZefo2000::setItemRemark(const QString& id, const QString& remark)
{
    if (components_.DBManager && FAILED(components_.DBManager->put_Remark(id, remark))) {
        reportDatabaseFailure(QStringLiteral("Błąd zapisu uwagi do formularza!"));
        return;
    }
    if (QTreeWidgetItem* item = registerPage_->itemById(id))
        item->setText(ColRemark, remark);
}

void TfrmZefo2000::setItemLock(const QString& id, const QString& lock)
{
    if (components_.DBManager && FAILED(components_.DBManager->put_Lock(id, lock))) {
        reportDatabaseFailure(QStringLiteral("Błąd zapisu blokady formularza!"));
        return;
    }
    if (QTreeWidgetItem* item = registerPage_->itemById(id))
        item->setText(ColLock, lock);
}

void TfrmZefo2000::addRemark()
{
    if (registerPage_->list()->topLevelItemCount() == 0 || (registerPage_->selectedItem() && !selectionStillStored()))
        return;
    QTreeWidgetItem* item = registerPage_->selectedItem();
    const QString current = item ? item->text(ColRemark) : QString();
    const QString id = item ? item->text(ColIdentifier) : QString();
    const QString answer = dialogs::input(QStringLiteral("Uwagi do formularza podatkowego"), QStringLiteral("Uwagi"),
                                          current, nullptr, false, this);
    if (answer != current && item)
        setItemRemark(id, answer);
}

void TfrmZefo2000::toggleLock()
{
    if (registerPage_->list()->topLevelItemCount() == 0 || !registerPage_->selectedItem() || !selectionStillStored())
        return;
    QTreeWidgetItem* item = registerPage_->selectedItem();
    if (!item)
        return;
    const QString id = item->text(ColIdentifier);
    if (!item->text(ColLock).isEmpty()) {
        if (accessCheck())
            setItemLock(id, QString());
    } else if (dialogs::message(dialogs::Kind::Question,
                                QStringLiteral("Czy na pewno zablokować dostęp do formularza hasłem?"), {},
                                this) == dialogs::Answer::Yes) {
        setItemLock(id, kLocked);
    }
}

} // namespace quarn::host
