#pragma once
// Creating the tax calculator component in a test: a library file registered in the
// test's own registry, then created by class identifier like the program does.

#include "interfaces/IPodatekDochodowy.h"
#include "platform/com/ComCreate.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

namespace quarn::test {

inline ComPtr<IPodatekDochodowy> createCalculator()
{
    ComPtr<IPodatekDochodowy> calc;
    EXPECT_EQ(com::createInstance(CLSID_PodatekDochodowy, calc), S_OK);
    return calc;
}

inline double tax(IPodatekDochodowy* calc, double base, double step = 0.01, bool spouses = false,
                  bool allowance = true)
{
    double result = 0;
    EXPECT_EQ(calc->ObliczPodatek(base, step, toVariantBool(allowance), toVariantBool(spouses), &result), S_OK);
    return result;
}

inline int bracketCount(IPodatekDochodowy* calc)
{
    int n = -1;
    EXPECT_EQ(calc->get_IleProgow(&n), S_OK);
    return n;
}

inline QString cell(IPodatekDochodowy* calc, int col, int row)
{
    QVariant v;
    EXPECT_EQ(calc->get_Tabela(col, row, &v), S_OK) << "column " << col << ", row " << row;
    EXPECT_TRUE(v.typeId() == QMetaType::QString);
    return v.toString();
}

// The tax table windows alive in the process (the component's windows included).
inline QList<QWidget*> tableWindows()
{
    QList<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("frmTabelaPodatkowa"))
            out.append(w);
    }
    return out;
}

} // namespace quarn::test
