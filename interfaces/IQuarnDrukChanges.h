#pragma once
// The changes a user makes to a form while its window is open, told to whoever keeps a
// copy of the unsaved form (the program keeps one in the data folder, so a crash or a
// killed program does not lose what was typed). Asked for with QueryInterface on a form
// object; a form without it simply tells nothing.

#include "platform/com/Unknown.h"

#include <QString>

// Implemented by the one who keeps the copy.
struct IQuarnDrukChangeSink : IUnknown {
    static constexpr IID iid = makeGuid("{79679AD1-7FCC-4D28-8FC8-2CA073E0BECD}");

    // The form `form` (its IQuarnDruk) holds boxes or comments other than when it was
    // last told, the user having stopped changing it for a moment (about 3 s). Read its
    // Values and Comments now; the window stays open.
    virtual HRESULT FormChanged(IUnknown* form) = 0;

protected:
    ~IQuarnDrukChangeSink() = default;
};

inline constexpr IID IID_IQuarnDrukChangeSink = IQuarnDrukChangeSink::iid;

struct IQuarnDrukChanges : IUnknown {
    static constexpr IID iid = makeGuid("{FCF5D6B8-95D3-48A5-87F6-A0BCBF8F9082}");

    // The sink told of the changes (an IQuarnDrukChangeSink, or none). Handed before
    // every Execute/NewExecute like the services: closing the window drops it.
    virtual HRESULT get_ChangeSink(IUnknown** result) = 0;
    virtual HRESULT put_ChangeSink(IUnknown* value) = 0;
    // True for a form whose boxes were put in from a copy not stored anywhere: its
    // window's close box asks before it abandons the form even when nothing was typed.
    // For the next run only: closing the window sets it back to false.
    virtual HRESULT get_Unsaved(VARIANT_BOOL* result) = 0;
    virtual HRESULT put_Unsaved(VARIANT_BOOL value) = 0;

protected:
    ~IQuarnDrukChanges() = default;
};

inline constexpr IID IID_IQuarnDrukChanges = IQuarnDrukChanges::iid;
