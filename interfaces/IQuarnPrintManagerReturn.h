#pragma once
// The print manager asked to print a whole return: the declaration attached to it with
// every attachment that holds data (IQuarnDrukReturn), in one printout. Asked for with
// QueryInterface on the print manager.

#include "platform/com/Unknown.h"

struct IQuarnPrintManagerReturn : IUnknown {
    static constexpr IID iid = makeGuid("{E42FB00B-B420-4017-A8E5-9A46E874F46D}");

    // Whether the next Execute opens with "Drukuj całe zeznanie" ticked (it then prints,
    // previews and writes PDF files of the whole return); the window's check box as it
    // stands. Execute forgets the request when it returns.
    virtual HRESULT get_WholeReturn(VARIANT_BOOL* result) = 0;
    virtual HRESULT put_WholeReturn(VARIANT_BOOL value) = 0;

protected:
    ~IQuarnPrintManagerReturn() = default;
};

inline constexpr IID IID_IQuarnPrintManagerReturn = IQuarnPrintManagerReturn::iid;
