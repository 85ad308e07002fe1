/*
 * Ties a running form to its recovery file. handTo registers this object as the form's change
 * sink; each FormChanged call queries the IQuarnDruk interface and writes a full copy through
 * writeFrom. drop or keep then end the copy's life. report says a failure over the active modal
 * widget or the parent, only once until a write succeeds again.
 */
#include "FormRecovery.h"

#include "platform/Dialogs.h"
#include "platform/com/ComPtr.h"

#include <QApplication>

namespace quarn::host {

QString taxpayerOf(IQuarnDruk* form)
{
    QString surname, firstName;
    form->get_Description1(&surname);
    form->get_Description2(&firstName);
    // The outer trim removes the joining blank when a part is empty, so a surname with an empty
    // first name gives just the surname.
    return (surname.trimmed() + QLatin1Char(' ') + firstName.trimmed()).trimmed();
}

FormRecovery::FormRecovery(RecoveryFile file, QString entryId, QWidget* parent)
    : file_(std::move(file)), entryId_(std::move(entryId)), parent_(parent)
{
}

void FormRecovery::handTo(IQuarnDruk* form, bool unsaved)
{
    ComPtr<IQuarnDrukChanges> changes;
    // A form without IQuarnDrukChanges gets no sink, so it never calls FormChanged.
    if (!form || FAILED(form->QueryInterface(IQuarnDrukChanges::iid, changes.putVoid())) || !changes)
        return;
    changes->put_ChangeSink(static_cast<IQuarnDrukChangeSink*>(this));
    changes->put_Unsaved(toVariantBool(unsaved));
}

bool FormRecovery::writeFrom(IQuarnDruk* form)
{
    if (!form)
        return false;
    RecoveryCopy copy;
    form->get_ShortName(&copy.formName);
    copy.taxpayer = taxpayerOf(form);
    copy.time = QDateTime::currentDateTime();
    copy.entryId = entryId_;
    // Both Values and Comments must read. If either fails, the failure is reported and the file is
    // left as it was.
    if (FAILED(form->get_Values(&copy.values)) || FAILED(form->get_Comments(&copy.comments))) {
        report(QStringLiteral("Nie można odczytać danych formularza."));
        return false;
    }
    QString error;
    if (!file_.write(copy, &error)) {
        report(error);
        return false;
    }
    // A successful write clears the flag, so the next failure is said again.
    failureShown_ = false;
    return true;
}

void FormRecovery::drop()
{
    QString error;
    if (!file_.drop(&error))
        dialogs::message(dialogs::Kind::Warning,
                         QStringLiteral("Kopii roboczej formularza nie można usunąć:\n%1\n\n"
                                        "Przy następnym uruchomieniu program zaproponuje jej przywrócenie; "
                                        "można ją wtedy usunąć.")
                             .arg(error),
                         {}, parent_);
}

void FormRecovery::keep()
{
    // Only the lock is closed; the copy stays on disk for takeLeft at the next start.
    file_.release();
}

HRESULT FormRecovery::FormChanged(IUnknown* form)
{
    ComPtr<IQuarnDruk> druk;
    // E_POINTER for a null or non-form object, E_FAIL when the write failed.
    if (!form || FAILED(form->QueryInterface(IQuarnDruk::iid, druk.putVoid())) || !druk)
        return E_POINTER;
    return writeFrom(druk.get()) ? S_OK : E_FAIL;
}

// Said once until a write succeeds again, so typing on is not stopped by the same box.
void FormRecovery::report(const QString& text)
{
    if (failureShown_)
        return;
    failureShown_ = true;
    // An active modal widget is preferred, so the box appears over a dialog already open.
    QWidget* over = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : parent_.data();
    dialogs::message(dialogs::Kind::Warning,
                     QStringLiteral("Nie można zapisać kopii roboczej formularza:\n%1\n\n"
                                    "Wpisane dane nie przetrwają awarii programu, dopóki formularz nie zostanie "
                                    "zapisany (F2).")
                         .arg(text),
                     {}, over);
}

} // namespace quarn::host
