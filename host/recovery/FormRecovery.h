#pragma once
// The recovery copy of one form while the main window runs it: handed to the form as
// its change sink before every run, it writes the copy whenever the form tells of a
// change; the window drops it when the form is stored or abandoned and keeps it (written
// at once) when a confirmed form could not be stored. A copy that cannot be written is
// said once, until a write succeeds again.

#include "RecoveryStore.h"

#include "interfaces/IQuarnDruk.h"
#include "interfaces/IQuarnDrukChanges.h"
#include "platform/com/ComObject.h"

#include <QPointer>
#include <QWidget>

namespace quarn::host {

// The taxpayer's name as the register shows it: Description1 and Description2 joined
// by one blank.
QString taxpayerOf(IQuarnDruk* form);

class FormRecovery final : public com::ComObject<IQuarnDrukChangeSink> {
public:
    // entryId: the register entry the form changes; empty for a new form. parent: over
    // what a failure is said.
    FormRecovery(RecoveryFile file, QString entryId, QWidget* parent);

    // Before every run: the form is handed this sink; unsaved: it holds what is stored
    // nowhere yet (its close box asks then). A form that takes no sink keeps no copy.
    void handTo(IQuarnDruk* form, bool unsaved);
    // The copy written from the form now; false when it could not be (said once).
    bool writeFrom(IQuarnDruk* form);
    // Stored or abandoned: the copy goes.
    void drop();
    // Left for the next start.
    void keep();

    const RecoveryFile& file() const { return file_; }

    // IQuarnDrukChangeSink
    HRESULT FormChanged(IUnknown* form) override;

private:
    void report(const QString& text);

    RecoveryFile file_;
    QString entryId_;
    QPointer<QWidget> parent_;
    bool failureShown_ = false;
};

} // namespace quarn::host
