// The scale file checked before anyone relies on a tax: the shipped file passes; a
// missing file, a missing year, an unreadable number, a gap between brackets or a rate
// beyond 100 % is named with the file, since the calculator would tax at 0,00 or wrongly.

#include "calc/TaxScaleCheck.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

using quarn::calc::taxScaleProblem;

const QByteArray kGood = "[SKALA_PODATKU_2000]\r\nILE=2\r\n1_OD=0\r\n1_DO=32736\r\n1_TAX=19\r\n1_ADD=-493.32\r\n"
                         "2_OD=32736\r\n2_DO=1000000000000000\r\n2_TAX=30\r\n2_ADD=5726,52\r\n";

TEST(ScaleCheck, TheShippedScaleIsUsable)
{
    EXPECT_EQ(taxScaleProblem(quarn::test::binDir() + QStringLiteral("podatek.ini"), 2000), QString());
}

TEST(ScaleCheck, WhatWouldTaxWronglyIsNamed)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("podatek.ini"));
    const struct {
        const char* name;
        QByteArray text; // empty: no file
        const char* problem; // empty: usable
    } cases[] = {
        {"usable", kGood, ""},
        {"no file", {}, "Brak pliku skali podatkowej"},
        {"another year only", QByteArray(kGood).replace("2000", "1999"), "nie ma skali podatkowej na rok 2000"},
        {"no brackets", "[SKALA_PODATKU_2000]\r\nILE=0\r\n", "nie ma skali podatkowej na rok 2000"},
        {"garbled count", "[SKALA_PODATKU_2000]\r\nILE=trzy\r\n", "nie ma skali podatkowej na rok 2000"},
        {"an unreadable rate", QByteArray(kGood).replace("1_TAX=19", "1_TAX=dziewiętnaście"), "1_TAX"},
        {"a missing key", QByteArray(kGood).replace("2_ADD=5726,52\r\n", ""), "2_ADD"},
        {"a gap", QByteArray(kGood).replace("2_OD=32736", "2_OD=40000"), "próg 2"},
        {"an upper limit below the lower", QByteArray(kGood).replace("1_DO=32736", "1_DO=0"), "próg 1"},
        {"a rate above 100", QByteArray(kGood).replace("2_TAX=30", "2_TAX=300"), "stawka progu 2"},
        {"not an ini file", QByteArray("\x89PNG\r\n\x1a\n\0\0\0", 11), "nie ma skali podatkowej"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(file);
        if (!c.text.isEmpty()) {
            ASSERT_TRUE(quarn::test::writeFile(file, c.text));
        }
        const QString problem = taxScaleProblem(file, 2000);
        if (*c.problem) {
            EXPECT_TRUE(problem.contains(QString::fromUtf8(c.problem))) << problem.toStdString();
            EXPECT_TRUE(problem.contains(file)) << problem.toStdString();
        } else {
            EXPECT_EQ(problem, QString());
        }
    }
}

} // namespace
