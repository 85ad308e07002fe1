#pragma once
// What a form object finds wrong before its return leaves the office: the checks of its
// declaration (identification numbers, required boxes, boxes that go together, amounts
// that cannot be). Asked for with QueryInterface on a form object; a form without
// checks answers with empty text.

#include "platform/com/Unknown.h"

#include <QString>

struct IQuarnDrukCheck : IUnknown {
    static constexpr IID iid = makeGuid("{8FD0CE28-1492-4574-8C2B-F566A75F33DE}");

    // One line a finding, "poz. 1: NIP podatnika ma błędną cyfrę kontrolną", each ended
    // by CR LF; empty text when nothing is found. Checking changes nothing in the form.
    virtual HRESULT Check(QString* result) = 0;

protected:
    ~IQuarnDrukCheck() = default;
};

inline constexpr IID IID_IQuarnDrukCheck = IQuarnDrukCheck::iid;
