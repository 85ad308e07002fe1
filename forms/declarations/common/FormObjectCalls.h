#pragma once
// Box access on another form object (an attachment) through its interface, for code
// that runs a sequence of steps and stops at the first failure: every failure status
// becomes an exception.

#include "interfaces/IQuarnDruk.h"

#include <QString>

#include <stdexcept>

namespace quarn::forms::calls {

struct Failed : std::runtime_error {
    explicit Failed(HRESULT hr) : std::runtime_error("form object call failed"), status(hr) {}
    HRESULT status;
};

inline void check(HRESULT hr)
{
    if (FAILED(hr))
        throw Failed(hr);
}

// An identification text copied into an attachment: a box of the attachment that
// cannot take it whole keeps what it held (E_INVALIDARG); any other failure stops.
inline void checkCopied(HRESULT hr)
{
    if (hr != E_INVALIDARG)
        check(hr);
}

inline double value(IQuarnDruk& form, int nr)
{
    double v = 0;
    check(form.get_Value(nr, &v));
    return v;
}

inline QString stringValue(IQuarnDruk& form, int nr)
{
    QString s;
    check(form.get_StringValue(nr, &s));
    return s;
}

inline bool boolValue(IQuarnDruk& form, int nr)
{
    VARIANT_BOOL b = VARIANT_FALSE;
    check(form.get_BoolValue(nr, &b));
    return fromVariantBool(b);
}

inline QString values(IQuarnDruk& form)
{
    QString s;
    check(form.get_Values(&s));
    return s;
}

inline QString comments(IQuarnDruk& form)
{
    QString s;
    check(form.get_Comments(&s));
    return s;
}

inline int execute(IQuarnDruk& form)
{
    int result = 0;
    check(form.Execute(&result));
    return result;
}

} // namespace quarn::forms::calls
