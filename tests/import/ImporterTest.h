#pragma once
// The importer component through its interface (the library as built, registered in the
// test's registry), over ledger directories the fixture generator writes, with every
// window answered through the dialog seam and the boxes recorded by a form object.

#include "RecordingForm.h"
#include "fixtures/LedgerFixture.h"

#include "interfaces/ClassIds.h"
#include "interfaces/IMovax_2000.h"
#include "platform/Dialogs.h"
#include "platform/com/ComCreate.h"

#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace quarn::movax::test {

using dialogs::Answer;
using dialogs::Reply;

inline dialogs::Reply pick(int index)
{
    Reply r;
    r.index = index;
    return r;
}

inline dialogs::Reply cancel()
{
    Reply r;
    r.answer = Answer::Cancel;
    return r;
}

// Boxes as the form has them written: (box, text or amount), in order.
using Boxes = QList<std::pair<int, QVariant>>;

// A box's expected text.
inline QVariant t(const char* text)
{
    return QVariant(QString::fromUtf8(text));
}

inline QByteArray fixture(const char* name)
{
    return quarn::test::readFile(QStringLiteral(ZEFO_SOURCE_DIR "/tests/import/fixtures/") + QLatin1String(name));
}

// The boxes written, in order.
inline QList<int> boxesWritten(const RecordingForm& form)
{
    QList<int> boxes;
    for (const auto& w : form.written)
        boxes << w.first;
    return boxes;
}

class Importer : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(quarn::test::registerLibrary(quarn::test::binDir() + QStringLiteral("movax_2000_com.so")));
    }

    void SetUp() override
    {
        ASSERT_TRUE(ledger_.isValid());
        ASSERT_EQ(com::createInstance(CLSID_MOVAX_2000, importer_), S_OK);
        ASSERT_EQ(importer_->put_KprPath(ledger_.path()), S_OK);
        ASSERT_EQ(importer_->put_KprFirmyFile(QStringLiteral("spisfirm.dat")), S_OK);
        form_ = ComPtr<RecordingForm>(new RecordingForm);
    }

    HRESULT importInto(const CLSID& clsid) { return importer_->Pobierz(clsid, static_cast<IQuarnDruk*>(form_.get())); }
    HRESULT importPit36() { return importInto(CLSID_Pit36_2000); }
    QString root() const { return ledger_.path() + QLatin1Char('/'); }

    QTemporaryDir ledger_;
    ComPtr<IMovax_2000> importer_;
    ComPtr<RecordingForm> form_;
};

// The same over the real declarations of the tax form server.
class ImporterWithDeclarations : public Importer {
protected:
    static void SetUpTestSuite()
    {
        Importer::SetUpTestSuite();
        ASSERT_TRUE(quarn::test::registerLibrary(quarn::test::binDir() + QStringLiteral("zefo_2000.so")));
    }
};

// A fresh declaration of the class after its ledger import (or the previous edition's)
// with the replies given.
inline ComPtr<IQuarnDruk> importIntoDeclaration(IMovax_2000* importer, const CLSID& clsid, const QList<Reply>& replies,
                                                bool previousEdition = false)
{
    ComPtr<IQuarnDruk> form;
    EXPECT_EQ(com::createInstance(clsid, form), S_OK);
    if (!form)
        return form;
    dialogs::ScriptedAnswers answers;
    for (const Reply& r : replies)
        answers.then(r);
    EXPECT_EQ(previousEdition ? importer->Pobierz_99(clsid, form.get()) : importer->Pobierz(clsid, form.get()), S_OK);
    EXPECT_EQ(answers.unanswered(), 0);
    for (const dialogs::Request& r : answers.asked())
        if (r.type == QLatin1String("message"))
            ADD_FAILURE() << "unexpected message: " << r.text.toStdString();
    return form;
}

// The form's texts and amounts, box by box.
inline void expectBoxes(IQuarnDruk* form, const QMap<int, QString>& texts, const QMap<int, double>& values)
{
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        QString got;
        EXPECT_EQ(form->get_StringValue(it.key(), &got), S_OK);
        EXPECT_EQ(got, it.value()) << "box " << it.key();
    }
    for (auto it = values.begin(); it != values.end(); ++it) {
        double got = -1;
        EXPECT_EQ(form->get_Value(it.key(), &got), S_OK);
        EXPECT_EQ(got, it.value()) << "box " << it.key();
    }
}

} // namespace quarn::movax::test
