#pragma once
// The store of filled forms (the register) and the callback through which it reports
// the register's list to the program's main window.

#include "interfaces/Dispatch.h"
#include "platform/com/Unknown.h"

#include <QString>

// The register. The program calls DataPath, the integer write (ListOrder), AddForm,
// UpdateForm, LoadForm, DeleteForm, Host, Remark and Lock, and for a register shared by
// seats OpenedAt and FormClosed; the other members are ours, for tools and tests. An entry's identifier is a decimal text that is never reused.
struct IFormsDatabase : IUnknown {
    static constexpr IID iid = makeGuid("{68D3270F-4BBA-4803-B6C5-61629786F29F}");

    // 1, 2: the data directory holding the register; writing opens (creating when
    // needed) the register there, or closes it for empty text, then reports the list
    // (ClearList, one AddItem per entry). A damaged or foreign register file, or one
    // of a newer version, fails the write with E_FAIL and is left untouched; a register
    // another program keeps locked fails it with STG_E_LOCKVIOLATION; a register
    // without write permission is opened for reading only and the write returns
    // S_FALSE. LastError says why (the register's path and the reason).
    virtual HRESULT get_DataPath(QString* result) = 0;
    virtual HRESULT put_DataPath(QString value) = 0;
    // 3, 4: order of the reported list, 0 = order of storing (the only order so far);
    // writing a different order reports the list again.
    virtual HRESULT get_ListOrder(int* result) = 0;
    virtual HRESULT put_ListOrder(int value) = 0;
    // 5 .. 8: the entries, for tools.
    virtual HRESULT get_Count(int* result) = 0;
    virtual HRESULT get_Identifier(int index, QString* result) = 0;
    virtual HRESULT get_FormName(QString identifier, QString* result) = 0;
    virtual HRESULT get_StoredValues(QString identifier, QString* result) = 0;
    // 9 .. 12: form operations. The form is an object with IQuarnDruk. Every failure
    // leaves its reason in LastError; UpdateForm of an entry that no longer exists
    // (another program deleted it) returns S_FALSE with a false result.
    virtual HRESULT AddForm(IUnknown* form, VARIANT_BOOL* result) = 0;
    virtual HRESULT UpdateForm(QString identifier, IUnknown* form, VARIANT_BOOL* result) = 0;
    virtual HRESULT LoadForm(QString identifier, IUnknown* form, VARIANT_BOOL* result) = 0;
    virtual HRESULT DeleteForm(QString identifier) = 0;
    // 13, 14
    virtual HRESULT get_StoredComments(QString identifier, QString* result) = 0;
    virtual HRESULT get_LastError(QString* result) = 0;
    // 15, 16: the main window, asked for IFormsDatabaseHost.
    virtual HRESULT get_Host(IUnknown** result) = 0;
    virtual HRESULT put_Host(IUnknown* value) = 0;
    // 17 .. 20: remark and lock marker ("xxx" or empty) of an entry.
    virtual HRESULT get_Remark(QString identifier, QString* result) = 0;
    virtual HRESULT put_Remark(QString identifier, QString value) = 0;
    virtual HRESULT get_Lock(QString identifier, QString* result) = 0;
    virtual HRESULT put_Lock(QString identifier, QString value) = 0;
    // 21: when another program has changed the register since the list was last
    // reported, reports it again (ClearList, AddItem ...); relisted says whether it did.
    virtual HRESULT Refresh(VARIANT_BOOL* relisted) = 0;

    // Seats sharing a register on a server. LoadForm marks the entry open at this
    // seat (the user and computer, "jan@biuro-2") for the others, as long as this
    // program runs and until FormClosed; a seat that stops without closing holds it
    // for two minutes at most. A register in a data folder is one seat's: nothing is
    // marked there.
    // 22: the seats other than this one that have the entry open now ("jan@biuro-2",
    // several joined by ", "); empty when none.
    virtual HRESULT get_OpenedAt(QString identifier, QString* result) = 0;
    // 23: the entry's window was closed (after storing or without): it is no longer
    // open at this seat.
    virtual HRESULT FormClosed(QString identifier) = 0;

protected:
    ~IFormsDatabase() = default;
};

// Implemented by the main window; the register list follows these calls.
struct IFormsDatabaseHost : IUnknown {
    static constexpr IID iid = makeGuid("{D831C83C-DD99-4E7E-BD1B-829777102EFA}");

    virtual HRESULT ClearList() = 0;
    // namePart1 + " " + namePart2 is the taxpayer shown; number is the entry's position.
    virtual HRESULT AddItem(QString identifier, QString formName, QString namePart1,
                            QString namePart2, int number, QString remark, QString lock) = 0;
    virtual HRESULT DeleteItem(QString identifier) = 0;
    virtual HRESULT UpdateItem(QString identifier, QString formName, QString namePart1,
                               QString namePart2, int number, QString remark, QString lock) = 0;

protected:
    ~IFormsDatabaseHost() = default;
};

// Implemented by a main window that shows where entries are open: after each
// listing (ClearList, AddItem ...) the register marks the entries open at other seats.
struct IFormsDatabaseSeatsHost : IUnknown {
    static constexpr IID iid = makeGuid("{783BAF9B-16E2-4293-944D-86AC0C08737F}");

    // seats: as get_OpenedAt tells them.
    virtual HRESULT MarkOpened(QString identifier, QString seats) = 0;

protected:
    ~IFormsDatabaseSeatsHost() = default;
};

inline constexpr IID IID_IFormsDatabase = IFormsDatabase::iid;
inline constexpr IID IID_IFormsDatabaseHost = IFormsDatabaseHost::iid;

inline constexpr DispatchEntry kDispatch_IFormsDatabase[] = {
    {"DataPath", 1},      {"ListOrder", 2},      {"Count", 3},       {"Identifier", 4},
    {"FormName", 5},      {"StoredValues", 6},   {"AddForm", 7},     {"UpdateForm", 8},
    {"LoadForm", 9},      {"DeleteForm", 10},    {"StoredComments", 11}, {"LastError", 12},
    {"Host", 13},         {"Remark", 14},        {"Lock", 15},       {"Refresh", 16},
    {"OpenedAt", 17},     {"FormClosed", 18},
};

inline constexpr DispatchEntry kDispatch_IFormsDatabaseHost[] = {
    {"ClearList", 1},
    {"AddItem", 2},
    {"DeleteItem", 3},
    {"UpdateItem", 4},
};

inline constexpr IID IID_IFormsDatabaseSeatsHost = IFormsDatabaseSeatsHost::iid;
inline constexpr DispatchEntry kDispatch_IFormsDatabaseSeatsHost[] = {
    {"MarkOpened", 1},
};
