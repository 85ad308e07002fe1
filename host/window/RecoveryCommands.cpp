// The main window's offer, at start, of the forms a crash or a kill left unsaved: each
// copy of the data folder's "odzysk" is opened again in its form window, dropped, or left
// for a later start, as the user answers.

#include "MainWindow.h"
#include "RegisterPage.h"

#include "host/recovery/FormRecovery.h"
#include "platform/Dialogs.h"
#include "platform/RegionalSettings.h"

namespace quarn::host {
namespace {

QString recoveryQuestion(const RecoveryCopy& copy)
{
    const RegionalSettings& regional = RegionalSettings::current();
    const QDateTime local = copy.time.toLocalTime();
    return QStringLiteral("Przywróć niezapisany formularz?\n\n"
                          "Formularz: %1 (%2)\n"
                          "Podatnik: %3\n"
                          "Ostatnia zmiana: %4 %5\n\n"
                          "Tak – otwiera formularz z tymi danymi.\n"
                          "Nie – usuwa tę kopię formularza.\n"
                          "Anuluj – zostawia ją do następnego uruchomienia.")
        .arg(copy.formName,
             copy.entryId.isEmpty() ? QStringLiteral("nowy") : QStringLiteral("zmieniany formularz z kartoteki"),
             copy.taxpayer.isEmpty() ? QStringLiteral("(bez nazwiska)") : copy.taxpayer,
             regional.formatDate(local.date()), regional.formatTime(local.time()));
}

} // namespace

void TfrmZefo2000::offerRecoveryCopies()
{
    // Without a register a restored form could not be stored: the copies wait.
    if (!recovery_ || !components_.DBManager || shutDown_)
        return;
    RecoveryStore::Left left = recovery_->takeLeft();
    if (!left.setAside.isEmpty() || !left.failures.isEmpty()) {
        QString text;
        if (!left.setAside.isEmpty())
            text = QStringLiteral("Uszkodzonych kopii niezapisanych formularzy nie można odczytać. "
                                  "Odłożono je na bok, nie zostały usunięte:\n") +
                   left.setAside.join(QLatin1Char('\n'));
        if (!left.failures.isEmpty())
            text += (text.isEmpty() ? QString() : QStringLiteral("\n\n")) + left.failures.join(QLatin1Char('\n'));
        dialogs::message(dialogs::Kind::Warning, text, {}, this);
    }
    for (RecoveryStore::Found& found : left.copies) {
        switch (dialogs::message(dialogs::Kind::QuestionCancel, recoveryQuestion(found.copy),
                                 QStringLiteral("Przywróć niezapisany formularz"), this)) {
        case dialogs::Answer::Yes:
            restoreCopy(std::move(found));
            break;
        case dialogs::Answer::No: {
            QString error;
            if (!found.file.drop(&error))
                dialogs::message(dialogs::Kind::Error,
                                 QStringLiteral("Kopii formularza nie można usunąć:\n%1").arg(error), {}, this);
            break;
        }
        default:
            found.file.release();
            break;
        }
    }
}

// The copy's form opened with its boxes and comments: the edit of its register entry
// when the entry is still there (and the user may open it), else a new form. The copy
// goes on as this run's copy, dropped once the form is stored or abandoned.
void TfrmZefo2000::restoreCopy(RecoveryStore::Found found)
{
    const RecoveryCopy& copy = found.copy;
    ComPtr<IQuarnDruk> form = catalogue_ ? catalogue_->FindByName(copy.formName) : ComPtr<IQuarnDruk>();
    if (!form) {
        dialogs::message(dialogs::Kind::Error,
                         QStringLiteral("Nie można otworzyć formularza %1: nie ma go w katalogu formularzy.\n"
                                        "Jego kopia zostaje do następnego uruchomienia.")
                             .arg(copy.formName),
                         {}, this);
        return;
    }
    IFormsDatabase* db = components_.DBManager.get();
    QString id;
    if (!copy.entryId.isEmpty() && db) {
        refreshRegister();
        if (const QTreeWidgetItem* item = registerPage_->itemById(copy.entryId)) {
            // A locked entry or one open elsewhere is opened as the edit command opens
            // it; a refusal leaves the copy for later.
            if (!accessCheckOf(item) || !openedElsewhereAccepted(copy.entryId))
                return;
            if (loadForm(copy.entryId, form.get()))
                id = copy.entryId;
        }
    }
    form->put_Values(copy.values);
    form->put_Comments(copy.comments);
    components_.ensurePrintManager();
    const ComPtr<FormRecovery> recovery(new FormRecovery(std::move(found.file), id, this));
    int result = 0;
    runForm(form.get(), id, false, recovery.get(), true, &result);
    if (!id.isEmpty())
        db->FormClosed(id);
}

} // namespace quarn::host
