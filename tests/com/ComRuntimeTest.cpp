// The component runtime end to end: a library registered by regsvr in another process
// is created here by class identifier and by ProgID, and every way creation can fail
// gives its own status.

#include "TestComponentInterface.h"

#include "platform/IniFile.h"
#include "platform/com/ComCreate.h"
#include "platform/com/ComRegistry.h"
#include "platform/com/ComServer.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <optional>

#include <dlfcn.h>

namespace {

using quarn::IniFile;
using namespace quarn::test;

// Paths to the test component and to a library without component entry points, in the folder the
// build passes as TEST_COMPONENT_DIR.
const QString kComponent = QStringLiteral(TEST_COMPONENT_DIR "/testcomponent.so");
const QString kNoExports = QStringLiteral(TEST_COMPONENT_DIR "/testnoexports.so");

class ComRuntime : public ::testing::Test {
protected:
    // The environment entry held in registry_ makes every registry lookup and registration in the
    // test use a fresh file in dir_. That file exists only once a registration writes it.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        registry_.emplace("QUARN_REGISTRY", QFile::encodeName(registry()));
    }

    QString registry() const { return dir_.filePath(QStringLiteral("registry.ini")); }

    // Asks the component library itself, through its exported DllCanUnloadNow, whether objects are
    // still alive. It gives E_FAIL if the entry point cannot be found.
    static HRESULT canUnloadNow()
    {
        void* handle = quarn::com::loadLibrary(kComponent, nullptr);
        auto fn = reinterpret_cast<quarn::com::DllCanUnloadNowFn>(dlsym(handle, "DllCanUnloadNow"));
        return fn ? fn() : E_FAIL;
    }

    QTemporaryDir dir_;
    std::optional<ScopedEnv> registry_; // the test's own registry
};

TEST_F(ComRuntime, RegisteredLibraryIsCreatedByClassIdAndByProgId)
{
    ASSERT_TRUE(registerLibrary(kComponent));

    ComPtr<ITestCounter> counter;
    // Creation by class identifier loads the library the registry names for that class.
    ASSERT_EQ(quarn::com::createInstance(CLSID_TestCounter, counter), S_OK);
    ASSERT_TRUE(counter);
    EXPECT_EQ(counter->Add(5), S_OK);
    int total = 0;
    EXPECT_EQ(counter->get_Total(&total), S_OK);
    EXPECT_EQ(total, 5);

    ComPtr<ITestCounter> byName;
    // Creation by ProgID resolves the name to its class first.
    ASSERT_EQ(quarn::com::createInstance(QStringLiteral("testcomponent.TestCounter"), byName), S_OK);
    ASSERT_TRUE(byName);
    EXPECT_NE(byName.get(), counter.get()); // a new object per creation
    byName->get_Total(&total);
    EXPECT_EQ(total, 0);

    EXPECT_FALSE(counter.as<ITestMissing>());
    EXPECT_TRUE(counter.as<IUnknown>());

    // With two objects alive, the library refuses to unload.
    EXPECT_EQ(canUnloadNow(), S_FALSE);
    counter.reset();
    byName.reset();
    EXPECT_EQ(canUnloadNow(), S_OK); // the last reference freed the objects
}

TEST_F(ComRuntime, InterfaceTheObjectLacksGivesNoInterface)
{
    ASSERT_TRUE(registerLibrary(kComponent));
    // A non-null starting value shows the out-pointer is cleared on failure. The S_OK afterwards
    // shows the object made for the query was freed.
    void* p = reinterpret_cast<void*>(0x1);
    EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, ITestMissing::iid, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(canUnloadNow(), S_OK);
}

TEST_F(ComRuntime, RegistrationWritesClassProgIdAndTypeLibrary)
{
    ASSERT_TRUE(registerLibrary(kComponent));
    const IniFile reg(registry(), IniFile::Encoding::Utf8);
    const QString cls = QStringLiteral("CLSID\\{D1E2F3A4-B5C6-4D7E-8F90-A1B2C3D4E5F6}");
    EXPECT_EQ(reg.readString(cls, QStringLiteral("InprocServer32")), QFileInfo(kComponent).canonicalFilePath());
    EXPECT_EQ(reg.readString(cls, QStringLiteral("ThreadingModel")), QStringLiteral("Apartment"));
    EXPECT_EQ(reg.readString(cls, QStringLiteral("ProgID")), QStringLiteral("testcomponent.TestCounter"));
    // The Polish letters check that descriptions survive the UTF-8 registry file.
    EXPECT_EQ(reg.readString(cls, QStringLiteral("Description")), QStringLiteral("Licznik testowy (zażółć gęślą jaźń)"));
    EXPECT_EQ(reg.readString(QStringLiteral("ProgID\\testcomponent.TestSecond"), QStringLiteral("CLSID")),
              QStringLiteral("{0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9}"));
    const QString lib = QStringLiteral("TypeLib\\{11223344-5566-4778-899A-ABBCCDDEEFF0}");
    EXPECT_EQ(reg.readString(lib, QStringLiteral("HelpString")), QStringLiteral("testcomponent Library"));
    EXPECT_EQ(reg.readString(lib, QStringLiteral("Name")), QStringLiteral("testcomponent"));
}

TEST_F(ComRuntime, UnregisteringRemovesExactlyItsEntries)
{
    // An entry of another component is written first. After register and unregister, it must be
    // the only section left.
    IniFile other(registry(), IniFile::Encoding::Utf8);
    other.writeString(QStringLiteral("CLSID\\{00000000-1111-2222-3333-444444444444}"), QStringLiteral("ProgID"),
                      QStringLiteral("someone.Else"));
    ASSERT_TRUE(other.save());

    ASSERT_TRUE(registerLibrary(kComponent));
    ASSERT_TRUE(unregisterLibrary(kComponent));

    const IniFile reg(registry(), IniFile::Encoding::Utf8);
    EXPECT_EQ(reg.sections(), QStringList{QStringLiteral("CLSID\\{00000000-1111-2222-3333-444444444444}")});

    ComPtr<ITestCounter> counter;
    // Once unregistered, the class identifier gives REGDB_E_CLASSNOTREG and the ProgID gives
    // CO_E_CLASSSTRING.
    EXPECT_EQ(quarn::com::createInstance(CLSID_TestCounter, counter), REGDB_E_CLASSNOTREG);
    EXPECT_FALSE(counter);
    EXPECT_EQ(quarn::com::createInstance(QStringLiteral("testcomponent.TestCounter"), counter), CO_E_CLASSSTRING);
}

TEST_F(ComRuntime, EachBrokenRegistrationHasItsOwnStatus)
{
    const CLSID unknownClass = makeGuid("{12345678-90AB-4CDE-8F01-234567890ABC}");
    struct Case {
        const char* what;
        QString library;
        HRESULT expected;
    };
    // Each case points the same unknown class at a different library. A missing file and a file
    // that is no library both give CO_E_DLLNOTFOUND. A library lacking the entry points gives
    // CO_E_ERRORINDLL. The real component, which does not serve this class, gives
    // CLASS_E_CLASSNOTAVAILABLE.
    const Case cases[] = {
        {"missing library file", dir_.filePath(QStringLiteral("gone.so")), CO_E_DLLNOTFOUND},
        {"not a library", registry(), CO_E_DLLNOTFOUND},
        {"library without entry points", kNoExports, CO_E_ERRORINDLL},
        {"library that does not serve the class", kComponent, CLASS_E_CLASSNOTAVAILABLE},
    };
    for (const Case& c : cases) {
        // Each pass overwrites the InprocServer32 value left by the previous case.
        IniFile reg(registry(), IniFile::Encoding::Utf8);
        reg.writeString(quarn::com::classSection(unknownClass), QStringLiteral("InprocServer32"), c.library);
        ASSERT_TRUE(reg.save());
        ComPtr<ITestCounter> counter;
        EXPECT_EQ(quarn::com::createInstance(unknownClass, counter), c.expected) << c.what;
        EXPECT_FALSE(counter) << c.what;
    }
}

TEST_F(ComRuntime, MissingRegistryFileMeansNothingIsRegistered)
{
    ComPtr<ITestCounter> counter;
    EXPECT_EQ(quarn::com::createInstance(CLSID_TestCounter, counter), REGDB_E_CLASSNOTREG);
    // A null out-pointer gives E_POINTER even though the class is not registered either.
    EXPECT_EQ(CoCreateInstance(CLSID_TestCounter, ITestCounter::iid, nullptr), E_POINTER);
}

TEST_F(ComRuntime, RegsvrRefusesWhatItCannotRegister)
{
    QString out;
    EXPECT_NE(runProgram(binDir() + QStringLiteral("regsvr"), {kNoExports}, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("not a component library"))) << out.toStdString();
    EXPECT_NE(runProgram(binDir() + QStringLiteral("regsvr"), {dir_.filePath(QStringLiteral("gone.so"))}, &out), 0);
    EXPECT_TRUE(out.contains(QStringLiteral("cannot load"))) << out.toStdString();
    EXPECT_NE(runProgram(binDir() + QStringLiteral("regsvr"), {}, &out), 0);
    // None of the failed runs may create the registry file.
    EXPECT_FALSE(QFileInfo::exists(registry()));
}

TEST_F(ComRuntime, RegsvrRunsAtOnceKeepEveryRegistration)
{
    // Three libraries registered by three programs started together: each one's
    // read-change-write of the registry waits for the others', so none is lost.
    const QString libraries[] = {kComponent, binDir() + QStringLiteral("formsdb.so"),
                                 binDir() + QStringLiteral("quarn_obliczenia.so")};
    const QString classes[] = {CLSID_TestCounter.toString(), QStringLiteral("{C73FC9A8-231A-4966-873F-37B13AB9A467}"),
                               QStringLiteral("{66F6E6BF-3016-4356-A2B6-62486341054F}")};
    // Eight rounds, each starting from an empty registry, give the concurrent writes several
    // chances to overlap.
    for (int round = 0; round < 8; ++round) {
        QFile::remove(registry());
        QProcess runs[3];
        for (int i = 0; i < 3; ++i)
            runs[i].start(binDir() + QStringLiteral("regsvr"), {libraries[i]});
        for (QProcess& run : runs) {
            ASSERT_TRUE(run.waitForFinished(60000));
            EXPECT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
        }
        const IniFile ini(registry(), IniFile::Encoding::Utf8);
        // All three classes must be present. A lost update would drop the section of whichever
        // program wrote first.
        for (const QString& cls : classes)
            EXPECT_TRUE(ini.sectionExists(QStringLiteral("CLSID\\") + cls)) << "round " << round << ": " << cls.toStdString();
    }
}

TEST(ComponentLibrary, ExportsExactlyTheFourEntryPoints)
{
    QString out;
    // nm -D --defined-only lists the dynamic symbols the library defines, and the symbol name is
    // the last blank-separated field of each line.
    ASSERT_EQ(runProgram(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"), kComponent}, &out), 0);
    QStringList symbols;
    for (const QString& line : out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        symbols << line.section(QLatin1Char(' '), -1);
    symbols.sort();
    // Sorting makes the comparison independent of nm's order, and any extra exported symbol fails
    // the test.
    EXPECT_EQ(symbols, (QStringList{QStringLiteral("DllCanUnloadNow"), QStringLiteral("DllGetClassObject"),
                                    QStringLiteral("DllRegisterServer"), QStringLiteral("DllUnregisterServer")}))
        << out.toStdString();
}

} // namespace
