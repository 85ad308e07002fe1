// Every declaration's window as a screen reader meets it, through Qt's accessibility
// interface: every control that takes the focus has a name, no two controls of a window
// share one, a box's name carries its number, and choices are announced as what they are.

#include "tests/attachments/AttachmentClasses.h"
#include "tests/forms/WindowTestSupport.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include <map>

namespace quarn::forms::test {
namespace {

TEST(DeclarationAccessibility, EveryControlHasItsOwnNameAndRole)
{
    int windows = 0;
    for (const FormClass& c : formClasses()) {
        if (!c.makeDeclaration)
            continue;
        SCOPED_TRACE(c.shortName);
        ++windows;
        FormWindowHarness h(c);
        h.model().prepareNew();
        h.execute([&] {
            std::map<QString, QString> seen; // name -> the control that has it
            int boxes = 0;
            for (QWidget* w : h.window()->findChildren<QWidget*>()) {
                const bool box = w->property("boxNumber").isValid();
                const bool control = box || qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
                    || qobject_cast<QComboBox*>(w) || qobject_cast<QListWidget*>(w);
                // The line edit inside a drop-down is named by its drop-down.
                if (!control || (qobject_cast<QLineEdit*>(w) && qobject_cast<QComboBox*>(w->parentWidget())))
                    continue;
                QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
                ASSERT_NE(a, nullptr);
                const QString name = a->text(QAccessible::Name).trimmed();
                const QString what = QStringLiteral("%1 %2").arg(QString::fromLatin1(w->metaObject()->className()),
                                                                 w->objectName());
                EXPECT_FALSE(name.isEmpty()) << what.toStdString();
                if (name.isEmpty())
                    continue;
                const auto [it, fresh] = seen.emplace(name, what);
                EXPECT_TRUE(fresh) << "\"" << name.toStdString() << "\": " << what.toStdString() << " and "
                                   << it->second.toStdString();
                if (!box)
                    continue;
                ++boxes;
                EXPECT_TRUE(name.endsWith(QStringLiteral("poz. %1").arg(w->property("boxNumber").toInt())))
                    << name.toStdString();
                if (qobject_cast<QRadioButton*>(w)) {
                    EXPECT_EQ(a->role(), QAccessible::RadioButton) << name.toStdString();
                } else if (qobject_cast<QCheckBox*>(w)) {
                    EXPECT_EQ(a->role(), QAccessible::CheckBox) << name.toStdString();
                }
            }
            EXPECT_GT(boxes, 5);
        });
    }
    EXPECT_EQ(windows, 11);
}

// The names read as the form does: section mark, row, column, box number.
TEST(DeclarationAccessibility, APit37AmountIsNamedByItsPlace)
{
    FormWindowHarness h(formClassOf(CLSID_Pit37_2000));
    h.model().prepareNew();
    QString income, spouseSurname, taxpayerSurname;
    h.execute([&] {
        for (QWidget* w : h.window()->findChildren<QWidget*>()) {
            const int n = w->property("boxNumber").toInt();
            if (n == 44)
                income = w->accessibleName();
            else if (n == 12)
                taxpayerSurname = w->accessibleName();
            else if (n == 24)
                spouseSurname = w->accessibleName();
        }
    });
    EXPECT_EQ(income, QString::fromUtf8("F.1 1. Wynagrodzenia ze stosunku pracy, zasiłki z ub.społ. wypłacone przez "
                                        "zakład pracy, Przychód, poz. 44"));
    EXPECT_NE(taxpayerSurname, spouseSurname);
    EXPECT_TRUE(spouseSurname.endsWith(QStringLiteral("poz. 24")));
}

// In a group of choices the arrows choose, as in any radio group: PIT-37's way of
// taxation from individual to joint and on to a single parent, and back; the
// recalculation follows each choice.
TEST(DeclarationKeyboard, ArrowsChooseInAGroupOfChoices)
{
    FormWindowHarness h(formClassOf(CLSID_Pit37_2000));
    h.model().prepareNew();
    h.model().boxes().setValue(44, 80001);
    std::vector<std::pair<int, double>> chosen; // the focused choice, the tax base
    h.execute([&] {
        QWidget* individual = nullptr;
        for (QWidget* w : h.window()->findChildren<QWidget*>())
            if (w->property("boxNumber").toInt() == 6)
                individual = w;
        ASSERT_NE(individual, nullptr);
        individual->setFocus();
        for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Up}) {
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
            const int focused = QApplication::focusWidget()->property("boxNumber").toInt();
            chosen.emplace_back(h.model().boxes().boolValue(focused) ? focused : -focused,
                                h.model().boxes().value(108));
        }
    });
    // The last Down stays on the last choice.
    const std::vector<std::pair<int, double>> expected = {{206, 40001}, {306, 40001}, {306, 40001}, {206, 40001}};
    EXPECT_EQ(chosen, expected);
}

} // namespace
} // namespace quarn::forms::test
