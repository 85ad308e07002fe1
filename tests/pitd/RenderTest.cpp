// Every page of the PIT-D window rendered offscreen on a 1024 x 768 screen and checked
// the way a reader would look at it (tests/forms/PageChecks.h). With ZEFO_RENDER_DIR
// set, the pages are saved there as PNG files to be looked at.

#include "PitDTestSupport.h"
#include "tests/forms/PageChecks.h"

#include <QTabWidget>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

using PitDRender = PitDWindowFixture;

TEST_F(PitDRender, EveryPageReadsLikeAPaperForm)
{
    // A filled attachment of spouses, so every section carries amounts.
    boxes().setValues(QStringLiteral(
        "3=Kowalski\r\n4=Jan\r\n15=Kowalska\r\n16=Anna\r\n227=X\r\n29=2\r\n30=50\r\n32=20 000,00\r\n"
        "33=15 000,00\r\n37=100 000,00\r\n39=12 000,00\r\n61=80,00\r\n64=5 000,00\r\n69=10 000,00\r\n"
        "72=6 000,00\r\n87=X\r\n91=2 000,00\r\n59=1 000,00\r\n60=2 000,00\r\n"));
    execute([this] {
        auto* pages = window_->findChild<QTabWidget*>(QStringLiteral("Pages"));
        ASSERT_TRUE(pages);
        EXPECT_LE(window_->frameGeometry().width(), 1024);
        for (int i = 0; i < pages->count(); ++i) {
            SCOPED_TRACE(pages->tabText(i).toStdString());
            pages->setCurrentIndex(i);
            QApplication::processEvents();
            auto* scroll = qobject_cast<QScrollArea*>(pages->widget(i));
            ASSERT_TRUE(scroll);
            // The rows of the relief table (page 3) read in up to five lines, as on paper.
            const QStringList problems = pageProblems(scroll, i == 2 ? 5 : 2);
            EXPECT_TRUE(problems.isEmpty()) << problems.join(QStringLiteral("\n")).toStdString();
            if (const char* dir = std::getenv("ZEFO_RENDER_DIR")) {
                const QString base = QString::fromLocal8Bit(dir) + QStringLiteral("/pitd-page%1").arg(i + 1);
                window_->grab().save(base + QStringLiteral(".png"));
                scroll->widget()->grab().save(base + QStringLiteral("-whole.png"));
            }
        }
    });
}

} // namespace
