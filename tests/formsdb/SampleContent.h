#pragma once
// The entry the register tests store: a PIT-37 of the surname given, with a comment
// whose marker characters the register must keep as they are.

#include "formsdb/RegisterStorage.h"

namespace quarn::test {

inline formsdb::FormContent sampleContent(const QString& surname,
                                          const QString& values = QStringLiteral("5=2000\r\n6=X\r\n"))
{
    return formsdb::FormContent{QStringLiteral("PIT-37"), surname, QStringLiteral("Anna"),
                                QStringLiteral("30.04.2001"), values, QStringLiteral("&#&$12^%1*uwaga&#&$"),
                                {}, {}};
}

} // namespace quarn::test
