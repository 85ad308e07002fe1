// Any bytes as the scale file: reading every year's scale, computing taxes and building
// the table never crash, and no tax comes out below zero.

#include "calc/TaxScale.h"
#include "calc/TaxScaleFile.h"
#include "calc/TaxTableHtml.h"

#include "platform/IniFile.h"
#include "tests/support/FuzzSupport.h"

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

// Called by the fuzzing engine once for each input. Every path returns 0, so only a crash or the
// abort below marks an input as failing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The directory is static, so it is created once and reused for every input. Each run
    // overwrites the same file.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("podatek.ini"));
    // Inputs the helper refuses to write are skipped without exercising anything.
    if (!quarn::test::writeFuzzFile(path, quarn::test::fuzzBytes(data, size)))
        return 0;
    const quarn::IniFile ini(path);
    for (const QString& section : ini.sections()) {
        // Every value of every section goes through the number reader, even in sections that are
        // not scales, so arbitrary text reaches it.
        for (const auto& [key, value] : ini.readSectionValues(section))
            (void)quarn::calc::readScaleNumber(value, QLatin1Char(','));
        bool ok = false;
        // mid(14) drops the 14 characters of "SKALA_PODATKU_", so "SKALA_PODATKU_2000" gives 2000.
        // The condition below then skips sections with another prefix or a non-integer remainder.
        const int year = section.mid(14).toInt(&ok);
        if (!section.startsWith(QStringLiteral("SKALA_PODATKU_"), Qt::CaseInsensitive) || !ok)
            continue;
        quarn::calc::TaxScale scale;
        (void)quarn::calc::readTaxScale(ini, year, scale);
        // The bases cover a negative amount, zero, a fraction, a bracket limit and 1e300, which is
        // far beyond any limit.
        for (const double base : {-1.0, 0.0, 1234.56, 32736.0, 1e6, 1e300}) {
            for (const bool spouses : {false, true}) {
                const double tax = scale.tax(base, 0.01, spouses);
                // Written as a negated comparison so that a NaN result aborts as well as a
                // negative one.
                if (!(tax >= 0))
                    std::abort();
            }
        }
        // Rows and columns run from -1 to one past the end, so out-of-range cells are requested
        // too.
        for (int row = -1; row <= scale.count() + 1; ++row) {
            for (int column = -1; column <= 4; ++column)
                (void)scale.cellText(column, row);
        }
        (void)quarn::calc::taxTableHtmlLines(scale);
    }
    return 0;
}
