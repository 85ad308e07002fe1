// Every declaration's printout stays what it was: its shipped script run with a filled
// form's values draws, item for item, what it drew when the listing beside this test
// was written (printouts/NAME.drawn): each text with its font and baseline, each line,
// box and pen, as the PDF file receives them (tools/drawn). A change meant to alter a
// printout rewrites the listings: run the test with ZEFO_WRITE_PRINTOUTS=1 and look at
// the difference before committing it.

#include "tools/drawn/DrawnRecorder.h"

#include "platform/Dialogs.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

namespace {

struct Printout {
    const char* name;    // the listing's name
    const char* script;  // shipped in the program folder
    const char* fixture; // a filled form of tests/printmanager
};

class PrintoutUnchanged : public ::testing::TestWithParam<Printout> {
protected:
    quarn::dialogs::ScriptedAnswers answers;
};

QByteArray readAll(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The "n=value" lines of a Values text, as the print manager hands them over.
QStringList paramsOf(const QString& values)
{
    static const QRegularExpression kParam(QStringLiteral("^[1-9][0-9]*="));
    QStringList params;
    for (const QString& line : values.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts))
        if (kParam.match(line).hasMatch())
            params << line;
    return params;
}

TEST_P(PrintoutUnchanged, DrawsWhatItDrew)
{
    const Printout& p = GetParam();
    const QStringList params = paramsOf(QString::fromUtf8(
        readAll(QStringLiteral(ZEFO_SOURCE_DIR "/tests/printmanager/") + QLatin1String(p.fixture))));
    ASSERT_FALSE(params.isEmpty()) << p.fixture;
    drawn::Document document;
    ASSERT_TRUE(drawn::recordScript(QStringLiteral(ZEFO_BIN_DIR "/") + QLatin1String(p.script), params, {}, document));
    const QByteArray drawnNow = drawn::listing(document).toUtf8();
    const QString listing = QStringLiteral(ZEFO_SOURCE_DIR "/tests/print/printouts/") + QLatin1String(p.name)
                            + QStringLiteral(".drawn");
    if (qEnvironmentVariableIsSet("ZEFO_WRITE_PRINTOUTS")) {
        QFile out(listing);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly) && out.write(drawnNow) == drawnNow.size()) << listing.toStdString();
        return;
    }
    const QByteArray drawnThen = readAll(listing);
    ASSERT_FALSE(drawnThen.isEmpty()) << "no listing " << listing.toStdString();
    if (drawnNow == drawnThen)
        return;
    // The first line that differs, and the whole printout beside the build's tests.
    const QList<QByteArray> now = drawnNow.split('\n'), then = drawnThen.split('\n');
    qsizetype line = 0;
    while (line < now.size() && line < then.size() && now[line] == then[line])
        ++line;
    const QString kept = QStringLiteral(ZEFO_TEST_BIN_DIR "/") + QLatin1String(p.name) + QStringLiteral(".drawn");
    QFile out(kept);
    if (out.open(QIODevice::WriteOnly))
        out.write(drawnNow);
    ADD_FAILURE() << p.name << " line " << line + 1 << ": was \"" << then.value(line).toStdString() << "\", is \""
                  << now.value(line).toStdString() << "\" (the whole printout: " << kept.toStdString() << ")";
}

INSTANTIATE_TEST_SUITE_P(Declarations, PrintoutUnchanged,
                         ::testing::Values(Printout{"pit37", "pit-37.scr", "pit37-filled.values"},
                                           Printout{"pit36", "pit-36.scr", "pit36-filled.values"},
                                           Printout{"pit40", "pit-40.scr", "pit40-filled.values"},
                                           Printout{"pit28", "pit-28.scr", "pit28-filled.values"},
                                           Printout{"pit28a", "pit-28a.scr", "pit28a-filled.values"},
                                           Printout{"pit28b", "pit-28b.scr", "pit28b-filled.values"},
                                           Printout{"pit16a", "pit-16a.scr", "pit16a-filled.values"},
                                           Printout{"pitd", "pit-d.scr", "pitd-filled.values"},
                                           Printout{"pito", "pit-o.scr", "pito-filled.values"},
                                           Printout{"pitm", "pit-m.scr", "pitm-filled.values"},
                                           Printout{"pitc", "pit-c.scr", "pitc-filled.values"}),
                         [](const ::testing::TestParamInfo<Printout>& info) { return std::string(info.param.name); });

} // namespace
