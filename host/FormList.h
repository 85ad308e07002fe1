#pragma once
// The catalogue of declaration types: read from the "FORMS" section of the catalogue
// file, shown in a grid, and the keeper of each type's form component, created on
// first request and reused until the program ends.

#include "interfaces/IQuarnDruk.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Guid.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QTableWidget;

namespace quarn::host {

// One catalogue entry. Destroying it releases its form component.
struct TFormInfo {
    CLSID FormClassId;
    QString FormTitle;
    QString ListName;
    ComPtr<IUnknown> FormObject;
    bool Visible = false;

    // Parses an entry value "{class id};ListName;FormTitle;VISIBLE"; none when the
    // class identifier is not in registry form.
    static std::unique_ptr<TFormInfo> parse(const QString& value);
};

class TFormList {
public:
    static constexpr int kCapacity = 100;

    // How a form component is created (by class identifier) and how the wait window is
    // shown around it; tests replace both.
    using Creator = std::function<HRESULT(const CLSID&, ComPtr<IUnknown>&)>;
    using WaitWindow = std::function<void(bool show)>;

    TFormList();
    ~TFormList();
    TFormList(const TFormList&) = delete;
    TFormList& operator=(const TFormList&) = delete;

    void setCreator(Creator creator) { creator_ = std::move(creator); }
    void setWaitWindow(WaitWindow wait) { wait_ = std::move(wait); }

    int Count() const { return static_cast<int>(slots_.size()); }
    // The entry of a slot; none for an empty slot or an index outside the list.
    TFormInfo* Items(int index) const;
    // Stores an entry (or an empty slot) at index 0..99, growing the list, then Refresh.
    void setItems(int index, std::unique_ptr<TFormInfo> entry);

    // The slot's form component, created on first request; none for an empty slot or
    // when creation failed (the next request tries again).
    ComPtr<IQuarnDruk> FormObject(int index);
    ComPtr<IQuarnDruk> FindByClassId(const CLSID& clsid);
    // Exact, case-sensitive comparison with ListName.
    ComPtr<IQuarnDruk> FindByName(const QString& name);

    void Clear();
    void setGrid(QTableWidget* grid);
    QTableWidget* grid() const { return grid_; }
    void Refresh();
    // Replaces the contents by the file's "FORMS" section: numbers 1..N are looked up,
    // N being the number of lines of the section.
    bool LoadFromIni(const QString& fileName);

    // The entry shown in a grid row, provided its first column is not empty.
    TFormInfo* selectedEntry(int row) const;

private:
    QList<TFormInfo*> slots_; // owned; a slot may be null
    QTableWidget* grid_ = nullptr;
    Creator creator_;
    WaitWindow wait_;
};

// The info page of an entry: "about/" + ListName + ".html" in the program's directory
// (given with a trailing "/"). None when the name would lead out of that folder (a
// separator, "..", a link elsewhere): such an entry has no page. The file need not exist.
std::optional<QString> infoPage(const QString& programDir, const TFormInfo& entry);

} // namespace quarn::host
