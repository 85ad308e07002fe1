#pragma once
// What a return offering a choice of the way of taxation (PIT-36, PIT-37) tells those
// who fill it: what it costs under each way, and the spouse's own return the user asked
// to fill next. Asked for with QueryInterface on a form object.

#include "platform/com/Unknown.h"

#include <QString>

struct IQuarnDrukWays : IUnknown {
    static constexpr IID iid = makeGuid("{A17E46DE-CDA8-42D9-882F-0BB569BB8A86}");

    // The return computed by its rules under each way of taxation, the form itself left
    // as it is: `format` "text" gives the table for people, "json" one JSON object.
    // E_INVALIDARG for another format, E_NOTIMPL for a form without the choice, E_FAIL
    // when it cannot be computed (no tax calculator, the rules fail); with E_FAIL the
    // result is the reason, in Polish.
    virtual HRESULT CompareWays(QString format, QString* result) = 0;
    // The spouse's own return the user asked to fill once this one is stored, as a
    // Values text of this form made from the form as it stands (the spouse's data and
    // columns in the taxpayer's places, taxed individually); empty text when none was
    // asked for or the spouses are now taxed jointly. Taking it drops the request.
    virtual HRESULT TakeSpouseReturn(QString* result) = 0;

protected:
    ~IQuarnDrukWays() = default;
};

inline constexpr IID IID_IQuarnDrukWays = IQuarnDrukWays::iid;
