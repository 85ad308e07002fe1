#pragma once
// The content the stress program stores as entry n, so the test can check it whole.

#include "formsdb/FormRegister.h"

inline quarn::formsdb::FormContent stressContent(int n, int boxes = 300)
{
    quarn::formsdb::FormContent c;
    c.formName = QStringLiteral("PIT-37");
    c.description1 = QStringLiteral("Kowalski-%1").arg(n);
    c.description2 = QStringLiteral("Jan");
    c.description3 = QStringLiteral("30.04.2001");
    QString values;
    for (int box = 1; box <= boxes; ++box)
        values += QStringLiteral("%1=%2,%3\r\n").arg(box).arg(n * 1000 + box).arg(box % 100, 2, 10, QLatin1Char('0'));
    c.values = values;
    c.comments = QStringLiteral("&#&$12^%1*Uwaga %1 zażółć&#&$").arg(n);
    return c;
}
