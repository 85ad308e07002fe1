#pragma once
// A declaration with attachments kept inside it (PIT-36, PIT-37, PIT-28): the
// attachments that hold data, in the order they go with the return to the tax office,
// each as a form object of its own. The print manager prints the whole return from
// them. Asked for with QueryInterface on a form object; a form without attachments
// answers with none.

#include "platform/com/Unknown.h"

struct IQuarnDrukReturn : IUnknown {
    static constexpr IID iid = makeGuid("{9DD74FD7-CFC0-4AA2-BEAE-67CAA00AD485}");

    // How many attachments hold data.
    virtual HRESULT get_AttachmentCount(int* result) = 0;
    // Attachment `index` (0 first, in the order above) as a new form object (an
    // IUnknown answering IQuarnDruk) filled with the attachment's Values and Comments;
    // E_INVALIDARG for an index out of range.
    virtual HRESULT get_Attachment(int index, IUnknown** result) = 0;

protected:
    ~IQuarnDrukReturn() = default;
};

inline constexpr IID IID_IQuarnDrukReturn = IQuarnDrukReturn::iid;
