#pragma once
// The declarations the tests go over: every row of the server's class table that
// names a factory, and the name its test data files go by.

#include "forms/FormClasses.h"

#include <QString>

#include <vector>

namespace quarn::forms::test {

inline std::vector<const FormClass*> registeredDeclarations()
{
    std::vector<const FormClass*> rows;
    for (const FormClass& c : formClasses())
        if (c.makeDeclaration)
            rows.push_back(&c);
    return rows;
}

// "PIT-37" -> "pit37": cases/pit37.cases, layouts/pit37.txt.
inline QString fileStem(const FormClass& c)
{
    return QString::fromUtf8(c.shortName).toLower().remove(QLatin1Char('-'));
}

// This folder in the source tree.
inline QString declarationTestDir()
{
    return QStringLiteral(ZEFO_SOURCE_DIR "/tests/declarations/");
}

} // namespace quarn::forms::test
