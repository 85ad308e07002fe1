/*
 * Keeps the catalogue of declaration types as up to 100 owned slots, filled from the FORMS
 * section, and creates each slot's form component on first request through a replaceable creator,
 * with the wait window shown around it. Every change to the slots ends in Refresh, which rebuilds
 * the grid with one row per slot and tags each visible entry's name cell with its slot index.
 * selectedEntry maps a grid row back to its slot through that tag.
 */
#include "FormList.h"

#include "platform/FolderFile.h"
#include "platform/IniFile.h"
#include "platform/com/ComCreate.h"

#include <QTableWidget>

namespace quarn::host {
namespace {

// Item data role holding a row's slot index; rows of empty or hidden slots carry none.
constexpr int kEntryRole = Qt::UserRole + 1;

// The text up to the next ";" (or to the end); the ";" is consumed.
QString nextField(const QString& value, qsizetype& pos)
{
    // After the last field pos is size+1, so any further field comes back empty; e.g. for "a;b" a
    // third call returns empty.
    if (pos > value.size())
        return {};
    qsizetype end = value.indexOf(QLatin1Char(';'), pos);
    if (end < 0)
        end = value.size();
    const QString field = value.mid(pos, end - pos);
    pos = end + 1;
    return field;
}

} // namespace

std::unique_ptr<TFormInfo> TFormInfo::parse(const QString& value)
{
    // A missing field parses as empty; e.g. "{id};PIT37" gives an empty title and Visible false.
    const QString trimmed = value.trimmed();
    qsizetype pos = 0;
    const auto clsid = GUID::parse(nextField(trimmed, pos));
    if (!clsid)
        return nullptr;
    auto entry = std::make_unique<TFormInfo>();
    entry->FormClassId = *clsid;
    entry->ListName = nextField(trimmed, pos);
    entry->FormTitle = nextField(trimmed, pos);
    // Only the word VISIBLE, in any letter case, shows the entry; an absent or different fourth
    // field hides it.
    entry->Visible = nextField(trimmed, pos).toUpper() == QLatin1String("VISIBLE");
    return entry;
}

// The default creator goes through the platform's COM creation; setCreator replaces it.
TFormList::TFormList()
    : creator_([](const CLSID& clsid, ComPtr<IUnknown>& out) { return com::createInstance(clsid, out); })
{
}

TFormList::~TFormList()
{
    // With the grid detached, Clear's Refresh leaves the grid untouched.
    grid_ = nullptr;
    Clear();
}

TFormInfo* TFormList::Items(int index) const
{
    return index >= 0 && index < slots_.size() ? slots_[index] : nullptr;
}

void TFormList::setItems(int index, std::unique_ptr<TFormInfo> entry)
{
    // An index outside 0..kCapacity-1 is ignored, and the given entry is destroyed with its
    // unique_ptr.
    if (index < 0 || index >= kCapacity)
        return;
    // Growth pads with empty slots; e.g. setting index 5 on an empty list gives six slots, five of
    // them null.
    while (slots_.size() <= index)
        slots_.append(nullptr);
    // Replacing an entry destroys the old one and its component.
    delete slots_[index];
    slots_[index] = entry.release();
    Refresh();
}

ComPtr<IQuarnDruk> TFormList::FormObject(int index)
{
    TFormInfo* entry = Items(index);
    if (!entry)
        return {};
    // The wait window is shown only while a component is really created; later requests reuse the
    // stored one.
    if (!entry->FormObject) {
        if (wait_)
            wait_(true);
        ComPtr<IUnknown> created;
        if (SUCCEEDED(creator_(entry->FormClassId, created)))
            entry->FormObject = created;
        if (wait_)
            wait_(false);
    }
    return entry->FormObject.as<IQuarnDruk>();
}

ComPtr<IQuarnDruk> TFormList::FindByClassId(const CLSID& clsid)
{
    // The first matching slot wins, and its component is created if needed.
    for (int i = 0; i < slots_.size(); ++i)
        if (slots_[i] && slots_[i]->FormClassId == clsid)
            return FormObject(i);
    return {};
}

ComPtr<IQuarnDruk> TFormList::FindByName(const QString& name)
{
    for (int i = 0; i < slots_.size(); ++i)
        if (slots_[i] && slots_[i]->ListName == name)
            return FormObject(i);
    return {};
}

void TFormList::Clear()
{
    qDeleteAll(slots_);
    slots_.clear();
    Refresh();
}

void TFormList::setGrid(QTableWidget* grid)
{
    grid_ = grid;
    Refresh();
}

void TFormList::Refresh()
{
    if (!grid_)
        return;
    grid_->clearContents();
    // An empty list still shows one blank row.
    grid_->setRowCount(slots_.isEmpty() ? 1 : static_cast<int>(slots_.size()));
    if (grid_->columnCount() < 2)
        grid_->setColumnCount(2);
    // Every cell gets an item first, so the item lookups below never return null.
    for (int row = 0; row < grid_->rowCount(); ++row)
        for (int col = 0; col < grid_->columnCount(); ++col)
            grid_->setItem(row, col, new QTableWidgetItem(QString()));
    for (int i = 0; i < slots_.size(); ++i) {
        const TFormInfo* entry = slots_[i];
        // Empty and hidden slots keep blank rows, so a row number always equals its slot index.
        if (!entry || !entry->Visible)
            continue;
        grid_->item(i, 0)->setText(QString());
        QTableWidgetItem* name = grid_->item(i, 1);
        name->setText(entry->ListName);
        name->setData(kEntryRole, i);
    }
}

TFormInfo* TFormList::selectedEntry(int row) const
{
    if (!grid_ || row < 0 || row >= grid_->rowCount())
        return nullptr;
    const QTableWidgetItem* first = grid_->item(row, 0);
    const QTableWidgetItem* name = grid_->item(row, 1);
    if (!first || first->text().isEmpty() || !name)
        return nullptr;
    const QVariant slot = name->data(kEntryRole);
    return slot.isValid() ? Items(slot.toInt()) : nullptr;
}

bool TFormList::LoadFromIni(const QString& fileName)
{
    try {
        Clear();
        const IniFile ini(fileName);
        const auto lines = ini.readSectionValues(QStringLiteral("FORMS"));
        // N counts the section's lines, and numbers 1..N are then read as keys; e.g. keys 1, 2 and
        // 4 give N=3, so key 4 is never read.
        const int n = static_cast<int>(lines.size());
        // Slots are filled without a refresh each, then shown once.
        QTableWidget* grid = std::exchange(grid_, nullptr);
        // A value that fails to parse leaves a null slot at its number's index.
        for (int number = 1; number <= n && number <= kCapacity; ++number)
            setItems(number - 1,
                     TFormInfo::parse(ini.readString(QStringLiteral("FORMS"), QString::number(number))));
        grid_ = grid;
        Refresh();
        return true;
    } catch (...) {
        return false;
    }
}

std::optional<QString> infoPage(const QString& programDir, const TFormInfo& entry)
{
    // programDir must end with a separator, because the folder name is appended to it directly.
    return fileInFolder(programDir + QStringLiteral("about"), entry.ListName + QStringLiteral(".html"));
}

} // namespace quarn::host
