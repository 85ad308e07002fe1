#pragma once
// What a form object offers those who fill it without its window (the command line):
// which of its boxes its rules compute, and its attachments filled from texts. Asked
// for with QueryInterface on a form object.

#include "platform/com/Unknown.h"

#include <QString>

struct IQuarnDrukBoxes : IUnknown {
    static constexpr IID iid = makeGuid("{3C1D6A52-7E0B-4F6E-9B8A-2D5E4C7A1F90}");

    // The numbers of the boxes the form's rules compute (computed, corrected and
    // internal boxes), in the order of the form's Values text, separated by ",".
    virtual HRESULT get_ComputedBoxes(QString* result) = 0;
    // Attaches the `ordinal`-th (0 first) attachment named `shortName` ("PIT-O") filled
    // from a Values text, as its window would on confirmation: defaults under the text,
    // the identification copied in, its rules run, its totals taken into this form.
    // E_INVALIDARG when the form has no such attachment, E_FAIL when a step fails.
    virtual HRESULT Attach(QString shortName, int ordinal, QString values) = 0;
    // The amounts the last Values put gave that their boxes did not take and left
    // empty, one "poz. N: ..." line each, CR LF after each.
    virtual HRESULT get_RefusedValues(QString* result) = 0;

protected:
    ~IQuarnDrukBoxes() = default;
};

inline constexpr IID IID_IQuarnDrukBoxes = IQuarnDrukBoxes::iid;
