/*
 * Tests the reference-counted object base ComObject and the smart pointer ComPtr together. Both
 * implements two interfaces, and g_alive counts its live instances, so a test can see exactly when
 * the last reference frees the object. Every test must leave g_alive at zero, because one counter
 * is shared by all tests of the file. The interfaces have protected destructors, so an object ends
 * only through its last release. The VARIANT_BOOL conversions are checked last.
 */
#include "platform/com/ComObject.h"
#include "platform/com/ComPtr.h"

#include <gtest/gtest.h>

namespace {

struct IFirst : IUnknown {
    static constexpr IID iid = makeGuid("{A0000000-0000-4000-8000-000000000001}");
    virtual int first() = 0;

protected:
    ~IFirst() = default;
};

struct ISecond : IUnknown {
    static constexpr IID iid = makeGuid("{A0000000-0000-4000-8000-000000000002}");
    virtual int second() = 0;

protected:
    ~ISecond() = default;
};

// Implemented by no class here, so every query for it must fail.
struct IOther : IUnknown {
    static constexpr IID iid = makeGuid("{A0000000-0000-4000-8000-000000000003}");

protected:
    ~IOther() = default;
};

int g_alive = 0;

class Both final : public quarn::com::ComObject<IFirst, ISecond> {
public:
    Both() { ++g_alive; }
    ~Both() override { --g_alive; }
    int first() override { return 1; }
    int second() override { return 2; }
};

TEST(ComObject, ReferencesKeepTheObjectAliveUntilTheLastGoes)
{
    ComPtr<IFirst> first;
    ASSERT_EQ(quarn::com::createObject<Both>(IFirst::iid, first.putVoid()), S_OK);
    EXPECT_EQ(g_alive, 1);

    // as<> queries the same object for another interface and holds a new reference of its own.
    ComPtr<ISecond> second = first.as<ISecond>();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->second(), 2);

    ComPtr<IUnknown> unknown1 = first.as<IUnknown>();
    ComPtr<IUnknown> unknown2 = second.as<IUnknown>();
    EXPECT_EQ(unknown1.get(), unknown2.get()); // one identity whatever the way in

    EXPECT_FALSE(first.as<IOther>());
    first.reset();
    EXPECT_EQ(g_alive, 1);
    second = nullptr;
    EXPECT_EQ(g_alive, 1);
    unknown1.reset();
    unknown2.reset();
    EXPECT_EQ(g_alive, 0);
}

TEST(ComObject, CreationForAMissingInterfaceLeavesNothingBehind)
{
    // A non-null starting value shows that failed creation clears the out-pointer.
    void* p = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(quarn::com::createObject<Both>(IOther::iid, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(g_alive, 0);
}

TEST(ComPtr, CopyMoveAndAssignCountCorrectly)
{
    ComPtr<IFirst> a;
    ASSERT_EQ(quarn::com::createObject<Both>(IFirst::iid, a.putVoid()), S_OK);
    {
        ComPtr<IFirst> b = a;
        ComPtr<IFirst> c = std::move(b);
        EXPECT_FALSE(b);
        ComPtr<IFirst>& alias = c;
        c = alias; // self-assignment keeps the reference
        ASSERT_TRUE(c);
        EXPECT_EQ(c->first(), 1);
        ComPtr<IFirst> d;
        d = c;
        d = std::move(c);
        EXPECT_FALSE(c);
    }
    EXPECT_EQ(g_alive, 1);
    IFirst* raw = nullptr;
    // copyTo hands raw its own reference, so the object outlives a.reset. adopt takes that
    // reference without adding one, so one reset brings g_alive to 0.
    a.copyTo(&raw);
    a.reset();
    EXPECT_EQ(g_alive, 1);
    ComPtr<IFirst> adopted = ComPtr<IFirst>::adopt(raw);
    adopted.reset();
    EXPECT_EQ(g_alive, 0);
}

TEST(VariantBool, AnyNonZeroIsTrue)
{
    EXPECT_TRUE(fromVariantBool(VARIANT_TRUE));
    EXPECT_TRUE(fromVariantBool(1));
    // 0x8000, the sign bit alone, still counts as true.
    EXPECT_TRUE(fromVariantBool(static_cast<VARIANT_BOOL>(0x8000)));
    EXPECT_FALSE(fromVariantBool(VARIANT_FALSE));
    EXPECT_EQ(toVariantBool(true), -1);
    EXPECT_EQ(toVariantBool(false), 0);
}

} // namespace
