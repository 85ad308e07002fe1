/*
 * Opens the tax office directory for a form as the IQuarnOfficeChooser call, parented on the
 * active modal window or else on the fallback window.
 */
#include "host/offices/OfficeChooser.h"

#include "host/offices/TfrmUrzedySkarbowe.h"

#include <QApplication>

namespace quarn::host {

OfficeChooser::OfficeChooser(QString programDir, QWidget* fallbackParent)
    : programDir_(std::move(programDir)), fallbackParent_(fallbackParent)
{
}

HRESULT OfficeChooser::ChooseOffice(QString typed, QString* chosen)
{
    if (!chosen)
        return E_POINTER;
    chosen->clear();
    try {
        // Over the form's window, which is modal while it runs.
        QWidget* parent = QApplication::activeModalWidget();
        *chosen = TfrmUrzedySkarbowe::choose(programDir_, typed, parent ? parent : fallbackParent_.data());
        return S_OK;
    } catch (...) {
        // No exception crosses the interface; the caller sees E_UNEXPECTED with an empty choice.
        return E_UNEXPECTED;
    }
}

} // namespace quarn::host
