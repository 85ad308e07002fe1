/*
 * Records the forms database's calls to its host: each callback appends one formatted line to
 * calls and returns S_OK, so a test can check the order and the arguments of the calls it caused.
 */
#pragma once
// The main window's side of the forms database for tests: every call, as a line.

#include "interfaces/IFormsDatabase.h"
#include "platform/com/ComObject.h"

#include <QStringList>

namespace quarn::test {

class RecordingHost final : public quarn::com::ComObject<IFormsDatabaseHost> {
public:
    QStringList calls;
    HRESULT ClearList() override
    {
        calls << QStringLiteral("ClearList");
        return S_OK;
    }
    // The int argument is not recorded. The other arguments are joined with '|', and the two names
    // with a space. For example, id 7, PIT-37, Kowalski, Jan, an empty remark and lock xxx give
    // "AddItem 7|PIT-37|Kowalski Jan||xxx".
    HRESULT AddItem(QString id, QString form, QString n1, QString n2, int, QString remark, QString lock) override
    {
        calls << QStringLiteral("AddItem %1|%2|%3 %4|%5|%6").arg(id, form, n1, n2, remark, lock);
        return S_OK;
    }
    HRESULT DeleteItem(QString id) override
    {
        calls << QStringLiteral("DeleteItem %1").arg(id);
        return S_OK;
    }
    HRESULT UpdateItem(QString id, QString form, QString n1, QString n2, int, QString remark, QString lock) override
    {
        calls << QStringLiteral("UpdateItem %1|%2|%3 %4|%5|%6").arg(id, form, n1, n2, remark, lock);
        return S_OK;
    }
};

} // namespace quarn::test
