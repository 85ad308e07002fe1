/*
 * Prints QString and QStringList values in Google Test failure messages as quoted text, with
 * carriage returns and line feeds shown as escapes.
 */
#pragma once
// Readable test failure messages for Qt texts.

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    QString shown = s;
    // Escaped so that line ends stay visible in the message.
    shown.replace(QLatin1Char('\r'), QLatin1String("\\r")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
    *os << '"' << shown.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    for (const QString& s : list) {
        PrintTo(s, os);
        *os << ' ';
    }
    *os << '}';
}
