#pragma once
// The print manager's printout into a file without its window: the attached form
// printed by its print script to a PDF file named by the caller, every page, as
// "Drukuj do pliku PDF…" prints it once the file is chosen. Served by the print
// manager object (CLSID_QuarnPrintManager) beside IQuarnPrintManager; the program uses
// it for many register entries at once.

#include "interfaces/Dispatch.h"
#include "platform/com/Unknown.h"

#include <QString>

struct IQuarnPrintManagerFiles : IUnknown {
    static constexpr IID iid = makeGuid("{5B0E3C52-7F1D-4C8A-9B26-3E4D1A6F0C91}");

    // 1: the attached form (FormObject) into the PDF file; the file is replaced only by
    // a whole printout. A failure status when no form is attached or the printout fails.
    virtual HRESULT PrintToPdfFile(QString fileName) = 0;

protected:
    ~IQuarnPrintManagerFiles() = default;
};

inline constexpr IID IID_IQuarnPrintManagerFiles = IQuarnPrintManagerFiles::iid;

inline constexpr DispatchEntry kDispatch_IQuarnPrintManagerFiles[] = {
    {"PrintToPdfFile", 1},
};
