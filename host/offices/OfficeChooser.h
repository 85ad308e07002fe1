#pragma once
// The tax office directory as the program offers it to the forms' windows: a form's
// box naming the tax office opens it (TfrmUrzedySkarbowe::choose) and takes the office
// chosen. Handed to every form before its run with the services.

#include "interfaces/IQuarnOfficeDirectory.h"
#include "platform/com/ComObject.h"

#include <QPointer>
#include <QString>
#include <QWidget>

namespace quarn::host {

class OfficeChooser final : public com::ComObject<IQuarnOfficeChooser> {
public:
    // `fallbackParent`: the window the directory belongs to when no modal window
    // (the form's) is open.
    OfficeChooser(QString programDir, QWidget* fallbackParent);

    HRESULT ChooseOffice(QString typed, QString* chosen) override;

private:
    QString programDir_;
    QPointer<QWidget> fallbackParent_;
};

} // namespace quarn::host
