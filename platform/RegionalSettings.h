#pragma once
// The program's own regional settings: decimal and thousands separators, short date
// and long time formats. Polish by default and never taken from the process locale,
// so a stored text reads the same amounts in every environment.

#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>

namespace quarn {

struct RegionalSettings {
    QChar decimalSeparator = QLatin1Char(',');
    QChar thousandSeparator = QLatin1Char(' ');
    QString shortDateFormat = QStringLiteral("dd.MM.yyyy");
    QString longTimeFormat = QStringLiteral("HH:mm:ss");

    static RegionalSettings polish() { return {}; }

    // The settings in force in this process.
    static const RegionalSettings& current();
    static void setCurrent(const RegionalSettings& settings);

    // value with exactly `decimals` decimals and the decimal separator; with
    // `thousands`, groups of three digits split by the thousands separator.
    QString formatFixed(double value, int decimals, bool thousands = false) const;
    QString formatDate(const QDate& date) const;
    QString formatTime(const QTime& time) const;
};

// Blanks as the program reads them: space, tab, and the no-break spaces U+00A0 and
// U+202F that other systems use as thousands separators.
bool isBlank(QChar c);

// Sets other regional settings for the life of the object (tests).
class ScopedRegionalSettings {
public:
    explicit ScopedRegionalSettings(const RegionalSettings& settings)
        : saved_(RegionalSettings::current())
    {
        RegionalSettings::setCurrent(settings);
    }
    ~ScopedRegionalSettings() { RegionalSettings::setCurrent(saved_); }
    ScopedRegionalSettings(const ScopedRegionalSettings&) = delete;
    ScopedRegionalSettings& operator=(const ScopedRegionalSettings&) = delete;

private:
    RegionalSettings saved_;
};

} // namespace quarn
