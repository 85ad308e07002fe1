#pragma once
// Services a host injects into PIT-37, as small stand-ins: a help viewer and a print
// manager that do nothing, and an importer that records its calls and writes a box
// into the form it is given.

#include "interfaces/IMovax_2000.h"
#include "interfaces/IQuarnDruk.h"
#include "interfaces/IQuarnHelpViewer.h"
#include "interfaces/IQuarnPrintManager.h"
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"

#include <QString>

#include <gtest/gtest.h>

#include <vector>

namespace quarn::forms::test {

class QuietHelpViewer final : public com::ComObject<IQuarnHelpViewer> {
public:
    HRESULT get_FileName(QString* r) override { return *r = fileName, S_OK; }
    HRESULT put_FileName(QString v) override { return fileName = v, S_OK; }
    HRESULT ShowHelp(VARIANT_BOOL* r) override { return *r = VARIANT_TRUE, S_OK; }
    HRESULT ShowHelpModal(VARIANT_BOOL* r) override { return *r = VARIANT_TRUE, S_OK; }
    HRESULT get_IsVisible(VARIANT_BOOL* r) override { return *r = VARIANT_FALSE, S_OK; }
    HRESULT CloseHelp() override { return S_OK; }
    HRESULT get_Header(QString* r) override { return *r = QString(), S_OK; }
    HRESULT put_Header(QString) override { return S_OK; }

    QString fileName;
};

class QuietPrintManager final : public com::ComObject<IQuarnPrintManager> {
public:
    HRESULT get_FormDescription(QString* r) override { return *r = QString(), S_OK; }
    HRESULT put_FormDescription(QString) override { return S_OK; }
    HRESULT get_FormFileName(QString* r) override { return *r = QString(), S_OK; }
    HRESULT put_FormFileName(QString) override { return S_OK; }
    HRESULT Execute(int* r) override { return *r = 0, S_OK; }
    HRESULT Print() override { return S_OK; }
    HRESULT Preview() override { return S_OK; }
    HRESULT Confirm() override { return S_OK; }
    HRESULT get_FormObject(IUnknown** r) override { return *r = nullptr, S_OK; }
    HRESULT put_FormObject(IUnknown*) override { return S_OK; }
    HRESULT FastPreview() override { return S_OK; }
};

// Each call writes `amount` into box `box` (44 unless told) of the form it is given,
// then answers `status`.
class FakeImporter final : public com::ComObject<IMovax_2000> {
public:
    struct Call {
        QString member;
        GUID classId;
        IUnknown* form;
    };

    HRESULT Pobierz(GUID ClassId, IUnknown* Form) override { return take(QStringLiteral("Pobierz"), ClassId, Form); }
    HRESULT Pobierz_99(GUID ClassId, IUnknown* Form) override
    {
        return take(QStringLiteral("Pobierz_99"), ClassId, Form);
    }
    HRESULT get_KprPL(int* r) override { return *r = 1, S_OK; }
    HRESULT put_KprPL(int) override { return S_OK; }
    HRESULT get_KprPath(QString* r) override { return *r = QString(), S_OK; }
    HRESULT put_KprPath(QString) override { return S_OK; }
    HRESULT get_KprFirmyFile(QString* r) override { return *r = QString(), S_OK; }
    HRESULT put_KprFirmyFile(QString) override { return S_OK; }
    HRESULT get_Zefo99Path(QString* r) override { return *r = QString(), S_OK; }
    HRESULT put_Zefo99Path(QString) override { return S_OK; }

    std::vector<Call> calls;
    double amount = 1000;
    int box = 44;
    HRESULT status = S_OK;

private:
    HRESULT take(const QString& member, GUID classId, IUnknown* form)
    {
        calls.push_back({member, classId, form});
        ComPtr<IQuarnDruk> druk;
        if (form && SUCCEEDED(form->QueryInterface(IQuarnDruk::iid, druk.putVoid())))
            druk->put_Value(box, amount);
        return status;
    }
};

// The importer was asked twice, for the previous edition and then for the ledger, each
// time with the form object `form` of class `classId`.
inline void expectPreviousThenLedgerImport(const FakeImporter& importer, const GUID& classId, IUnknown* form)
{
    ASSERT_EQ(importer.calls.size(), 2u);
    EXPECT_EQ(importer.calls[0].member, QStringLiteral("Pobierz_99"));
    EXPECT_EQ(importer.calls[1].member, QStringLiteral("Pobierz"));
    for (const auto& call : importer.calls) {
        EXPECT_TRUE(call.classId == classId);
        EXPECT_EQ(call.form, form);
    }
}

template <class T>
ComPtr<T> make()
{
    return ComPtr<T>(new T);
}

} // namespace quarn::forms::test
