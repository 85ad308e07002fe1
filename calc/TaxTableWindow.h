#pragma once
// The tax table window as the calculator component sees it. The window itself lives in
// the calculator's window module, loaded only when a window program creates the
// calculator; a command-line computation never loads the widget libraries.

#include <QStringList>

#include <memory>

namespace quarn::calc {

class TaxTableWindow {
public:
    virtual ~TaxTableWindow() = default;
    // Loads the lines into the view as one HTML document.
    virtual void setTableLines(const QStringList& lines) = 0;
    // Shows the window modally and returns its result when it is closed; -1 when the
    // window is already in a modal loop.
    virtual int showModal() = 0;
    // Shows the window without blocking, or, when it is visible, brings it to the front.
    virtual void showNonModal() = 0;
};

// The window; null when the window module cannot be had.
std::unique_ptr<TaxTableWindow> makeTaxTableWindow();

// The file name of the calculator's window module, beside the component library.
inline constexpr const char* kTaxTableWindowModule = "quarn_obliczenia_okna.so";

} // namespace quarn::calc
