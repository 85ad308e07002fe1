#pragma once
// A form object for tests of the register and the print manager: it holds the texts
// they read and write, and refuses everything else.

#include "tests/support/RefusingForm.h"

#include <map>

class FakeForm final : public quarn::test::RefusingForm {
public:
    QString shortName = QStringLiteral("PIT-37");
    QString description1, description2, description3;
    QString values, comments;
    bool failValues = false;
    QString formName = QStringLiteral("PIT-99 Zeznanie próbne");
    QString scriptFile;
    int pageCount = 3;
    std::map<int, QString> shown; // what StringValue gives, by box; the others are refused

    HRESULT get_FormName(QString* r) override { return *r = formName, S_OK; }
    HRESULT get_FormFileName(QString* r) override { return *r = scriptFile, S_OK; }
    HRESULT get_Values(QString* r) override { return failValues ? E_UNEXPECTED : (*r = values, S_OK); }
    HRESULT put_Values(QString v) override { return failValues ? E_UNEXPECTED : (values = v, S_OK); }
    HRESULT get_PageCount(int* r) override { return *r = pageCount, S_OK; }
    HRESULT get_ShortName(QString* r) override { return *r = shortName, S_OK; }
    HRESULT get_Description1(QString* r) override { return *r = description1, S_OK; }
    HRESULT get_Description2(QString* r) override { return *r = description2, S_OK; }
    HRESULT get_Description3(QString* r) override { return *r = description3, S_OK; }
    HRESULT get_Comments(QString* r) override { return *r = comments, S_OK; }
    HRESULT put_Comments(QString v) override { return comments = v, S_OK; }
    HRESULT get_StringValue(int box, QString* r) override
    {
        const auto found = shown.find(box);
        return found == shown.end() ? E_UNEXPECTED : (*r = found->second, S_OK);
    }
};
