#pragma once
// The print manager's printouts without its window, for many register entries at
// once: the attached form's whole return (with every attachment that holds data)
// printed by its print scripts to a PDF file named by the caller, or to a printer
// chosen once in the print dialog for all of them. Served by the print manager object
// (CLSID_QuarnPrintManager) beside IQuarnPrintManager.

#include "interfaces/Dispatch.h"
#include "platform/com/Unknown.h"

#include <QString>

struct IQuarnPrintManagerFiles : IUnknown {
    static constexpr IID iid = makeGuid("{5B0E3C52-7F1D-4C8A-9B26-3E4D1A6F0C91}");

    // 1: the attached form (FormObject) into the PDF file; the file is replaced only by
    // a whole printout. A failure status when no form is attached or the printout fails.
    virtual HRESULT PrintToPdfFile(QString fileName) = 0;
    // 2: the print dialog once for `forms` forms (the printer, copies and its settings;
    // no page range, no file). *chosen VARIANT_FALSE when the user cancels.
    virtual HRESULT ChoosePrinter(int forms, VARIANT_BOOL* chosen) = 0;
    // 3: the attached form's whole return to the printer ChoosePrinter chose, without
    // asking. A failure status when none was chosen, no form is attached or the
    // printout did not go out.
    virtual HRESULT PrintToChosenPrinter() = 0;

protected:
    ~IQuarnPrintManagerFiles() = default;
};

inline constexpr IID IID_IQuarnPrintManagerFiles = IQuarnPrintManagerFiles::iid;

inline constexpr DispatchEntry kDispatch_IQuarnPrintManagerFiles[] = {
    {"PrintToPdfFile", 1},
    {"ChoosePrinter", 2},
    {"PrintToChosenPrinter", 3},
};
