#pragma once
// What a form object says about its boxes beyond their values: which of them its rules
// compute. Asked for with QueryInterface on a form object.

#include "platform/com/Unknown.h"

#include <QString>

struct IQuarnDrukBoxes : IUnknown {
    static constexpr IID iid = makeGuid("{3C1D6A52-7E0B-4F6E-9B8A-2D5E4C7A1F90}");

    // The numbers of the boxes the form's rules compute (computed, corrected and
    // internal boxes), in the order of the form's Values text, separated by ",".
    virtual HRESULT get_ComputedBoxes(QString* result) = 0;

protected:
    ~IQuarnDrukBoxes() = default;
};

inline constexpr IID IID_IQuarnDrukBoxes = IQuarnDrukBoxes::iid;
