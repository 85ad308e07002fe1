#pragma once
// Small fixtures for script tests: scripts written to a private folder as code page
// 1250, and the process-wide script state put back after each test.

#include "platform/CodePage.h"
#include "print/script/JobState.h"
#include "print/script/PrintItems.h"
#include "print/script/ScriptDump.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace quarn::test {

class ScriptTest : public ::testing::Test {
protected:
    void SetUp() override { TProcessScriptState::current() = TProcessScriptState(); }
    void TearDown() override { TProcessScriptState::current() = TProcessScriptState(); }

    // Writes text (UTF-8 in the source) to name in the fixture folder as cp1250.
    QString write(const QString& name, const QString& text)
    {
        const QString path = dir_.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(encode(text, CodePage::Cp1250));
        return path;
    }

    // Reads the script text and returns its items, one dump line each.
    QStringList read(const QString& text, const QString& filter = {})
    {
        EXPECT_TRUE(items.Read(write(QStringLiteral("test.scr"), text), filter));
        return dump();
    }

    QStringList dump() const
    {
        QStringList lines;
        for (int i = 0; i < items.Count(); ++i)
            lines << DumpItem(items.Item(i));
        return lines;
    }

    QTemporaryDir dir_;
    TPrintItems items;
};

} // namespace quarn::test
