// A process killed while it stores entries one after another loses none of the entries
// whose store had returned, and leaves a register that opens.

#include "StressContent.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <map>

namespace {

using quarn::formsdb::FormRegister;

TEST(FormRegisterCrash, KilledWriterLosesNoStoredEntry)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::map<qint64, int> stored; // identifier -> sequence number of its content
    // Kill after a few stores, then after more, so the kill lands at different points
    // of a store (inside the transaction, during the journal's deletion, between).
    for (int round = 0; round < 6; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(FORMSDB_STRESS), {dir.path()});
        ASSERT_TRUE(writer.waitForStarted(10000));
        QByteArray out;
        const int wanted = 3 + round * 4;
        while (out.count('\n') < wanted && writer.state() == QProcess::Running)
            if (writer.waitForReadyRead(20000))
                out += writer.readAllStandardOutput();
        ASSERT_EQ(writer.state(), QProcess::Running) << writer.readAllStandardError().toStdString();
        writer.kill(); // SIGKILL: no clean-up of any kind
        writer.waitForFinished(10000);
        out += writer.readAllStandardOutput();
        for (const QByteArray& line : out.split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() == 2 && !parts[1].isEmpty())
                stored[parts[1].toLongLong()] = parts[0].toInt();
        }

        FormRegister reg;
        QString error;
        ASSERT_TRUE(reg.open(dir.path(), &error)) << error.toStdString();
        for (const auto& [id, n] : stored) {
            const auto content = reg.load(id);
            ASSERT_TRUE(content) << "entry " << id << " lost in round " << round;
            const auto expected = stressContent(n);
            EXPECT_EQ(content->values, expected.values);
            EXPECT_EQ(content->comments, expected.comments);
            EXPECT_EQ(content->description1, expected.description1);
        }
        // Whatever else is there is whole: a store that had not returned is either
        // all there or not there.
        for (const auto& item : reg.items()) {
            const auto content = reg.load(item.id);
            ASSERT_TRUE(content);
            const int n = content->description1.section(QLatin1Char('-'), 1).toInt();
            EXPECT_EQ(content->values, stressContent(n).values) << item.id;
        }
    }
    EXPECT_GE(stored.size(), 3u * 6u);
}

} // namespace
