#pragma once
// The tax office directory offered to a form's window: from the box naming the tax
// office the return is addressed to, a key opens the directory, and the office chosen
// there goes into the box. The program implements the chooser and hands it to a form
// object before every run, like the services; the form answers IQuarnDrukOffices.

#include "platform/com/Unknown.h"

#include <QString>

// Implemented by the program, which keeps the directory.
struct IQuarnOfficeChooser : IUnknown {
    static constexpr IID iid = makeGuid("{4C1E7A92-3B5D-4F08-A6C1-9E2D7B40F513}");

    // The directory, modal, its search box holding `typed` (the box's text) so the
    // office already named is found at once; *chosen: the name of the office chosen,
    // empty when the user left without choosing one.
    virtual HRESULT ChooseOffice(QString typed, QString* chosen) = 0;

protected:
    ~IQuarnOfficeChooser() = default;
};

inline constexpr IID IID_IQuarnOfficeChooser = IQuarnOfficeChooser::iid;

struct IQuarnDrukOffices : IUnknown {
    static constexpr IID iid = makeGuid("{B7D3F0E5-6A24-4C9B-8E17-2F5A0C8D93E6}");

    // The chooser (an IQuarnOfficeChooser, or none). Handed before every
    // Execute/NewExecute; closing the window drops it.
    virtual HRESULT get_OfficeChooser(IUnknown** result) = 0;
    virtual HRESULT put_OfficeChooser(IUnknown* value) = 0;

protected:
    ~IQuarnDrukOffices() = default;
};

inline constexpr IID IID_IQuarnDrukOffices = IQuarnDrukOffices::iid;
