// Taking data over into PIT-37 through the injected importer.

#include "FakeServices.h"
#include "Pit37TestSupport.h"

#include "forms/core/FormComponent.h"
#include "forms/declarations/common/Import.h"

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

class Pit37Import : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test works on a fresh PIT-37 component; the static_cast below assumes the created
        // object is a FormComponent.
        ASSERT_EQ(createFormComponent(pit37Class(), IQuarnDruk::iid, object_.putVoid()), S_OK);
        form_ = &static_cast<FormComponent*>(object_.get())->form();
        // Individual taxation (box 6) is chosen before every test.
        form_->boxes().setBoolValue(6, true);
    }

    ComPtr<IQuarnDruk> object_;
    Form* form_ = nullptr;
};

TEST_F(Pit37Import, WithoutImporterNothingHappens)
{
    const QString before = form_->boxes().values();
    // With no importer set, importInto returns false and Values stays the same.
    EXPECT_FALSE(importInto(*form_, object_.get(), ImportSource::Ledger));
    EXPECT_EQ(form_->boxes().values(), before);
}

TEST_F(Pit37Import, ImporterGetsTheClassAndTheFormThenTheFormRecalculates)
{
    const auto importer = make<FakeImporter>();
    form_->setImporter(importer.get());
    const struct {
        ImportSource source;
        const char* member;
    } cases[] = {{ImportSource::Ledger, "Pobierz"}, {ImportSource::PreviousEdition, "Pobierz_99"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        importer->calls.clear();
        // The amount goes up for each case (1500, then 2000), so a value left behind by the
        // previous case cannot pass.
        importer->amount += 500;
        EXPECT_TRUE(importInto(*form_, object_.get(), c.source));
        ASSERT_EQ(importer->calls.size(), 1u);
        EXPECT_EQ(importer->calls[0].member, QString::fromLatin1(c.member));
        EXPECT_TRUE(importer->calls[0].classId == CLSID_Pit37_2000);
        EXPECT_EQ(importer->calls[0].form, static_cast<IUnknown*>(object_.get()));
        EXPECT_EQ(form_->boxes().value(44), importer->amount);
        // Box 46 is computed; it matching box 44 shows that the form recalculated after the
        // import.
        EXPECT_EQ(form_->boxes().value(46), importer->amount); // recalculated
    }
}

TEST_F(Pit37Import, ImporterFailureIsSilentAndWhatItWroteIsComputed)
{
    const auto importer = make<FakeImporter>();
    importer->status = E_FAIL;
    form_->setImporter(importer.get());
    // The importer answers E_FAIL, yet importInto still returns true.
    EXPECT_TRUE(importInto(*form_, object_.get(), ImportSource::Ledger));
    // Computed box 69 reflects the 1000 the importer wrote into box 44 before it failed.
    EXPECT_EQ(form_->boxes().value(69), 1000);
}

} // namespace
