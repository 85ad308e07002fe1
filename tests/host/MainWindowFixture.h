/*
 * Gives main-window tests a shared fixture. SetUp points the settings and registry variables at
 * the test's temporary folder, writes a two-entry catalogue into the program folder, and clears
 * the variables that steer the test form components. A test calls registerAll to register
 * component libraries, then start to build and show the window. The helpers drive the catalogue
 * and register tabs and read stored form values straight from the register file. TearDown destroys
 * the window before putting the variables back.
 */
#pragma once
// The main window with real components where they exist (forms database, tax
// calculator) and test form components under the PIT-37 and PIT-40 identifiers, in a
// program directory, registry and configuration folder of the test's own.

#include "platform/BoxNumbers.h"
#include "formsdb/FormRegister.h"
#include "host/window/MainWindow.h"
#include "platform/Dialogs.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace quarn::test {

using host::TfrmZefo2000;

// The folder comes from the TEST_COMPONENT_DIR macro, which is joined to the file name at compile
// time.
inline const QString kTestForms = QStringLiteral(TEST_COMPONENT_DIR "/testforms.so");

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        programDir_ = dir_.filePath(QStringLiteral("program/"));
        // Both values are saved so that TearDown can put them back.
        savedConfig_ = qgetenv("XDG_CONFIG_HOME");
        savedRegistry_ = qgetenv("QUARN_REGISTRY");
        // XDG_CONFIG_HOME moves the settings that QStandardPaths locates into dir_/config.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("config"))));
        qputenv("QUARN_REGISTRY", QFile::encodeName(dir_.filePath(QStringLiteral("registry.ini"))));
        // As in every test: the checks before F2 would stand between a form and its confirmation.
        quarn::setFormChecksShown(false);
        // The catalogue has PIT-37 in row 0 and PIT-40 in row 1, the rows that newFormOf picks. A
        // test may overwrite this file before calling start.
        ASSERT_TRUE(writeFile(programDir_ + QStringLiteral("zefo_2000.ini"),
                              "[FORMS]\r\n"
                              "1={DB1FCCA0-328A-40A2-8DD9-20AF9672F641};PIT-37;PIT-37 Zeznanie;VISIBLE\r\n"
                              "2={36C9480E-FC8E-4D2A-973C-2C5D97C22A4E};PIT-40;PIT-40 Obliczenie;VISIBLE\r\n"));
        // Tests set these variables to steer the test forms. Clearing them here stops a value left
        // by an earlier test from reaching this one.
        for (const char* name : {"ZEFO_TEST_FORM_RESULT", "ZEFO_TEST_FORM_NAME", "ZEFO_TEST_FORM_EDIT"})
            qunsetenv(name);
    }
    void TearDown() override
    {
        // The window is destroyed first, while the variables still point into dir_, so whatever it
        // writes while closing stays in the temporary folders.
        window_.reset();
        qputenv("XDG_CONFIG_HOME", savedConfig_);
        qputenv("QUARN_REGISTRY", savedRegistry_);
    }

    // The database and the calculator can be left out to test startup without them. The test forms
    // library is always registered.
    void registerAll(bool database = true, bool calculator = true)
    {
        if (database) {
            ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("formsdb.so")));
        }
        if (calculator) {
            ASSERT_TRUE(registerLibrary(binDir() + QStringLiteral("quarn_obliczenia.so")));
        }
        ASSERT_TRUE(registerLibrary(kTestForms));
    }

    TfrmZefo2000& start(const QStringList& parameters = {})
    {
        // Any earlier window is destroyed on assignment. processEvents lets work queued during
        // startup run before the test goes on.
        window_ = std::make_unique<TfrmZefo2000>(parameters, programDir_);
        window_->show();
        QCoreApplication::processEvents();
        return *window_;
    }

    QString dataDir() const { return programDir_ + QStringLiteral("_dane/"); }

    // Picks a catalogue row and starts a new form of it.
    void newFormOf(int row)
    {
        // The tab is switched first and column 1 selected, so that newForm acts on the chosen
        // catalogue row.
        window_->tabs()->setCurrentIndex(TfrmZefo2000::NewFormTab);
        window_->listForms()->setCurrentCell(row, 1);
        window_->newForm();
    }

    QStringList registerList() const
    {
        QStringList rows;
        QTreeWidget* grid = window_->gridForms();
        for (int i = 0; i < grid->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = grid->topLevelItem(i);
            // Columns 0, 1, 2 and 4 are joined, and column 3 is skipped; idOf reads the id from
            // column 3.
            rows << QStringLiteral("%1|%2|%3|%4").arg(item->text(0), item->text(1), item->text(2), item->text(4));
        }
        return rows;
    }

    void select(int row)
    {
        window_->tabs()->setCurrentIndex(TfrmZefo2000::RegisterTab);
        window_->gridForms()->setCurrentItem(window_->gridForms()->topLevelItem(row));
    }

    QString storedValues(const QString& id)
    {
        // The register is opened apart from the window, and the marker strings make a failed
        // comparison show its cause.
        formsdb::FormRegister reg;
        if (!reg.open(dataDir(), nullptr))
            return QStringLiteral("<no register>");
        const auto c = reg.load(id.toLongLong());
        return c ? c->values : QStringLiteral("<none>");
    }

    QString idOf(int row) const { return window_->gridForms()->topLevelItem(row)->text(3); }

    QTemporaryDir dir_;
    QString programDir_;
    QByteArray savedConfig_, savedRegistry_;
    std::unique_ptr<TfrmZefo2000> window_;
};

} // namespace quarn::test
