// The PIT-16A page rendered offscreen on a 1024 x 768 screen and checked the way a
// reader would look at it: no control on top of another, every label with room for
// its text, nothing to scroll sideways, the month boxes under their headings. With
// ZEFO_RENDER_DIR set, the page is saved there as PNG files to be looked at.

#include "Pit16ATestSupport.h"
#include "tests/forms/PageChecks.h"
#include "tests/forms/WindowTestSupport.h"

#include "forms/window/TfrmDruk.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

// The heading above the cell a control sits in, and the label at the start of its row.
struct Cell {
    QString heading, rowLabel;
};

Cell cellOf(QWidget* control)
{
    QWidget* panel = control ? control->parentWidget() : nullptr;
    QLayout* stack = panel ? panel->layout() : nullptr;
    auto* grid = stack ? stack->findChild<QGridLayout*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    const int index = grid ? grid->indexOf(control) : -1;
    if (index < 0)
        return {QStringLiteral("<not in a grid>"), {}};
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    const auto text = [grid](int r, int c) {
        QLayoutItem* item = grid->itemAtPosition(r, c);
        auto* label = item ? qobject_cast<QLabel*>(item->widget()) : nullptr;
        return label ? label->text() : QString();
    };
    return {text(0, column), text(row, 0)};
}

TEST(Pit16ARender, ThePageReadsLikeThePaperForm)
{
    FormWindowHarness h(pit16aClass());
    TfrmDruk* window = h.window();
    ASSERT_TRUE(window);
    h.model().prepareNew();
    h.model().boxes().setValues(QString::fromUtf8(
        "1=123-456-32-18\r\n4=2000\r\n5=Urząd Skarbowy Kraków-Krowodrza\r\n6=Nowak\r\n7=Anna\r\n8=01.02.1960\r\n"
        "9=Polska\r\n10=małopolskie\r\n16=Kraków\r\n17=31-150\r\n18=Kraków\r\n19=120,00\r\n20=111,60\r\n"
        "21=120,00\r\n22=111,60\r\n41=1 130,50\r\n42=1 121,37\r\n45=15.01.2001\r\n"));

    h.execute([&] {
        EXPECT_LE(window->frameGeometry().width(), 1024);
        auto* scroll = window->findChild<QScrollArea*>();
        if (!scroll || !scroll->widget()) {
            ADD_FAILURE() << "no page";
            return;
        }
        QWidget* page = scroll->widget();
        const QStringList problems = pageProblems(scroll);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("\n")).toStdString();
        for (int m = 1; m <= 12; ++m) {
            const Cell paid = cellOf(window->controlOf(Pit16A::paidBox(m)));
            const Cell deducted = cellOf(window->controlOf(Pit16A::deductedBox(m)));
            EXPECT_EQ(paid.heading, QStringLiteral("Zapłacono")) << "month " << m;
            EXPECT_EQ(deducted.heading, QStringLiteral("Odliczono")) << "month " << m;
            EXPECT_EQ(paid.rowLabel, Pit16A::monthName(m));
            EXPECT_EQ(deducted.rowLabel, Pit16A::monthName(m));
        }
        if (const char* dir = std::getenv("ZEFO_RENDER_DIR")) {
            const QString base = QString::fromLocal8Bit(dir) + QStringLiteral("/pit16a-page1");
            window->grab().save(base + QStringLiteral(".png"));
            page->grab().save(base + QStringLiteral("-whole.png"));
        }
    });
}

} // namespace
