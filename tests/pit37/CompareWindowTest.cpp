// The comparison of the ways of taxation in the PIT-37 window, used as people use it:
// F11 sent to the focused box opens it, the mouse takes a way with "Wybierz", and the
// form switches its choice and recalculates; for a couple filing separately the
// spouse's own return is offered. The window is rendered offscreen and checked for
// anything cut; with ZEFO_RENDER_DIR set it is saved there as a PNG file.

#include "Pit37TestSupport.h"
#include "tests/forms/ModalWindowDriver.h"
#include "tests/forms/WindowTestSupport.h"

#include "forms/declarations/common/TfrmPorownanie.h"
#include "forms/model/NumberText.h"
#include "forms/window/TfrmDruk.h"
#include "interfaces/IQuarnDrukWays.h"
#include "platform/Dialogs.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>

#include <cstdlib>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;

class Pit37CompareWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(harness_.window());
        calc_ = scale2000Calculator();
        ASSERT_TRUE(calc_);
        harness_.model().prepareNew();
    }

    // A couple with one income, taxed individually as a new return is.
    void oneIncomeCouple()
    {
        harness_.model().boxes().setValues(QStringLiteral(
            "6=X\r\n12=Nowak\r\n13=Jan\r\n24=Nowak\r\n25=Anna\r\n44=60 000,00\r\n45=1 146,00\r\n48=9 000,00\r\n"));
    }

    // Execute with the calculator injected, as the program hands it over every time.
    int execute(const std::function<void()>& steps)
    {
        EXPECT_EQ(harness_.form()->put_TaxCalculator(calc_.get()), S_OK);
        return harness_.execute(steps);
    }

    // F11 on the focused box, with `steps` run on the comparison once it is up.
    void compareWithF11(std::function<void(QWidget*)> steps)
    {
        QWidget* box = harness_.control(44);
        harness_.window()->showPage(2);
        box->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), box);
        onModalWindow(kCompareWaysCaption, std::move(steps));
        FormWindowHarness::key(Qt::Key_F11);
    }

    // The row of the table showing way `caption`.
    static int rowOf(QTableWidget* table, const QString& caption)
    {
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, 0)->text().startsWith(caption))
                return r;
        return -1;
    }

    static void click(QWidget* dialog, const char* button)
    {
        auto* b = dialog->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_TRUE(b) << button;
        QTest::mouseClick(b, Qt::LeftButton);
    }

    FormWindowHarness harness_{pit37Class()};
    ComPtr<IPodatekDochodowy> calc_;
};

TEST_F(Pit37CompareWindow, F11ShowsTheWaysAndWybierzTakesTheCheapest)
{
    oneIncomeCouple();
    bool shown = false;
    double jointTax = 0;
    execute([&] {
        const double individualTax = harness_.model().boxes().value(120);
        compareWithF11([&](QWidget* dialog) {
            shown = true;
            auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("tblSposoby"));
            ASSERT_TRUE(table);
            // The cheapest way is offered: selected, in bold, marked.
            const int joint = rowOf(table, QString::fromUtf8("Wspólnie z małżonkiem"));
            ASSERT_GE(joint, 0);
            EXPECT_TRUE(table->item(joint, 0)->isSelected());
            EXPECT_TRUE(table->item(joint, 0)->font().bold());
            EXPECT_EQ(table->item(joint, 4)->text(), QString::fromUtf8("najtańszy"));
            jointTax = parseBoxNumber(table->item(joint, 1)->text()).value_or(-1);
            const int alone = rowOf(table, QStringLiteral("Indywidualnie"));
            ASSERT_GE(alone, 0);
            EXPECT_TRUE(table->item(alone, 0)->text().endsWith(QString::fromUtf8("– wybrany")));
            EXPECT_EQ(parseBoxNumber(table->item(alone, 1)->text()).value_or(-1), individualTax);
            // What the form cannot know is said under the table.
            auto* notes = dialog->findChild<QLabel*>(QStringLiteral("lbUwagi"));
            ASSERT_TRUE(notes);
            EXPECT_TRUE(notes->text().contains(QString::fromUtf8("wspólności majątkowej"))) << notes->text().toStdString();
            click(dialog, "btnWybierz");
        });
        QApplication::processEvents();
        const BoxModel& b = harness_.model().boxes();
        EXPECT_TRUE(b.boolValue(206));
        EXPECT_FALSE(b.boolValue(6));
        // Recalculated as a joint return: half the base, the doubled tax, what the table said.
        EXPECT_EQ(b.value(108), 29427);
        EXPECT_EQ(b.value(120), jointTax);
        EXPECT_TRUE(qobject_cast<QRadioButton*>(harness_.control(206))->isChecked());
        EXPECT_TRUE(harness_.control(71)->isEnabled()); // the spouse's columns open
    });
    EXPECT_TRUE(shown);
    EXPECT_GT(jointTax, 0);
}

TEST_F(Pit37CompareWindow, ArrowsGoFromWayToWayAndEnterTakesOne)
{
    oneIncomeCouple();
    QString selected;
    execute([&] {
        compareWithF11([&](QWidget* dialog) {
            auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("tblSposoby"));
            ASSERT_TRUE(table);
            ASSERT_EQ(QApplication::focusWidget(), table);
            // From the joint return up past the two returns of the individual way.
            FormWindowHarness::key(Qt::Key_Up);
            const QList<QTableWidgetItem*> items = table->selectedItems();
            ASSERT_FALSE(items.isEmpty());
            selected = items.front()->text();
            onModalWindow(QStringLiteral("Uwaga!"), [](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
            FormWindowHarness::key(Qt::Key_Return);
        });
        EXPECT_TRUE(harness_.model().boxes().boolValue(6));
    });
    EXPECT_TRUE(selected.startsWith(QStringLiteral("Indywidualnie"))) << selected.toStdString();
}

TEST_F(Pit37CompareWindow, ZamknijLeavesTheFormAsItWas)
{
    oneIncomeCouple();
    QString before, after;
    execute([&] {
        before = harness_.model().boxes().values();
        compareWithF11([&](QWidget* dialog) { click(dialog, "btnZamknij"); });
        after = harness_.model().boxes().values();
    });
    EXPECT_FALSE(before.isEmpty());
    EXPECT_EQ(after, before);
}

TEST_F(Pit37CompareWindow, TakingSeparateReturnsOffersTheSpousesOwn)
{
    harness_.model().boxes().setValues(QStringLiteral(
        "206=X\r\n12=Nowak\r\n13=Jan\r\n24=Nowak\r\n25=Anna\r\n44=150 000,00\r\n45=1 146,00\r\n48=30 000,00\r\n"
        "71=12 000,00\r\n72=1 146,00\r\n75=600,00\r\n"));
    QString question;
    execute([&] {
        compareWithF11([&](QWidget* dialog) {
            auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("tblSposoby"));
            ASSERT_TRUE(table);
            const int alone = rowOf(table, QStringLiteral("Indywidualnie"));
            ASSERT_GE(alone, 0);
            // The spouse's own return shows below the way, and is no way to take.
            EXPECT_TRUE(table->item(alone + 2, 0)->text().contains(QString::fromUtf8("zeznanie małżonka")));
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(alone, 1)).center());
            EXPECT_TRUE(table->item(alone, 0)->isSelected());
            // The question that follows is answered "Tak" with the mouse too.
            onModalWindow(QStringLiteral("Uwaga!"), [&](QWidget* box) {
                if (auto* m = qobject_cast<QMessageBox*>(box)) {
                    question = m->text();
                    for (QAbstractButton* b : m->buttons())
                        if (b->text().remove(QLatin1Char('&')) == QStringLiteral("Tak"))
                            QTest::mouseClick(b, Qt::LeftButton);
                }
            });
            click(dialog, "btnWybierz");
        });
        EXPECT_TRUE(harness_.model().boxes().boolValue(6));
        EXPECT_FALSE(harness_.control(71)->isEnabled());
    });
    EXPECT_TRUE(question.contains(QString::fromUtf8("zeznanie PIT-37 małżonka"))) << question.toStdString();

    // What the program takes after storing the return: the spouse's, from the spouse's columns.
    ComPtr<IQuarnDrukWays> ways;
    ASSERT_EQ(harness_.form()->QueryInterface(IID_IQuarnDrukWays, ways.putVoid()), S_OK);
    QString spouse;
    ASSERT_EQ(ways->TakeSpouseReturn(&spouse), S_OK);
    EXPECT_EQ(valuesLine(spouse, 12), QStringLiteral("Nowak"));
    EXPECT_EQ(valuesLine(spouse, 13), QStringLiteral("Anna"));
    EXPECT_EQ(valuesLine(spouse, 44), QStringLiteral("12 000,00"));
    EXPECT_EQ(valuesLine(spouse, 48), QStringLiteral("600,00"));
    EXPECT_EQ(parseBoxNumber(valuesLine(spouse, 71)), 0.0); // the spouse's columns emptied
    EXPECT_EQ(valuesLine(spouse, 6), QStringLiteral("X"));
    QString again;
    ASSERT_EQ(ways->TakeSpouseReturn(&again), S_OK);
    EXPECT_TRUE(again.isEmpty()); // taken once
}

TEST_F(Pit37CompareWindow, TheMenuEntryOpensItToo)
{
    oneIncomeCouple();
    bool shown = false;
    execute([&] {
        onModalWindow(kCompareWaysCaption, [&](QWidget* dialog) {
            shown = true;
            click(dialog, "btnZamknij");
        });
        QMenu* help = harness_.window()->helpMenu();
        QAction* entry = help->findChild<QAction*>(QStringLiteral("miPorownaj"));
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->text().startsWith(QString::fromUtf8("Porównaj sposoby opodatkowania")));
        entry->trigger();
    });
    EXPECT_TRUE(shown);
    auto* button = harness_.window()->toolButton(QStringLiteral("btnPorownaj"));
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), QString::fromUtf8("F11 Porównaj"));
}

TEST_F(Pit37CompareWindow, NothingIsCut)
{
    harness_.model().boxes().setValues(QStringLiteral(
        "6=X\r\n24=Nowak\r\n44=150 000,00\r\n45=1 146,00\r\n48=30 000,00\r\n71=12 000,00\r\n72=1 146,00\r\n"
        "110=1 000,00\r\n"));
    execute([&] {
        // The form window's toolbar holds every button whole.
        for (QToolButton* b : harness_.window()->findChildren<QToolButton*>()) {
            if (!b->isVisible())
                continue;
            const QRect r(b->mapTo(harness_.window(), QPoint(0, 0)), b->size());
            EXPECT_TRUE(harness_.window()->rect().contains(r)) << b->text().toStdString();
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString();
        }
        compareWithF11([&](QWidget* dialog) {
            auto* table = dialog->findChild<QTableWidget*>(QStringLiteral("tblSposoby"));
            auto* notes = dialog->findChild<QLabel*>(QStringLiteral("lbUwagi"));
            ASSERT_TRUE(table && notes);
            const QFontMetrics bold([&] {
                QFont f = table->font();
                f.setBold(true);
                return f;
            }());
            for (int r = 0; r < table->rowCount(); ++r)
                for (int c = 0; c < table->columnCount(); ++c)
                    EXPECT_GE(table->columnWidth(c), bold.horizontalAdvance(table->item(r, c)->text()))
                        << r << "," << c << " " << table->item(r, c)->text().toStdString();
            int rows = table->horizontalHeader()->height();
            for (int r = 0; r < table->rowCount(); ++r)
                rows += table->rowHeight(r);
            EXPECT_GE(table->viewport()->height() + table->horizontalHeader()->height(), rows);
            // Every way's notes fit under the table, whichever is selected.
            for (int r = 0; r < table->rowCount(); ++r) {
                if (!(table->item(r, 0)->flags() & Qt::ItemIsSelectable))
                    continue;
                table->selectRow(r);
                QApplication::processEvents();
                EXPECT_GE(notes->height(), notes->heightForWidth(notes->width())) << r;
                EXPECT_TRUE(dialog->rect().contains(QRect(notes->pos(), notes->size()))) << r;
            }
            const QImage image = dialog->grab().toImage();
            EXPECT_EQ(image.size(), dialog->size() * dialog->devicePixelRatio());
            EXPECT_GE(dialog->width(), table->width());
            if (const char* dir = std::getenv("ZEFO_RENDER_DIR"))
                image.save(QString::fromLocal8Bit(dir) + QStringLiteral("/pit37-porownanie.png"));
            click(dialog, "btnZamknij");
        });
        if (const char* dir = std::getenv("ZEFO_RENDER_DIR"))
            harness_.window()->grab().save(QString::fromLocal8Bit(dir) + QStringLiteral("/pit37-okno.png"));
    });
}

// Through the seam a script takes a way by its index, as the window would.
TEST_F(Pit37CompareWindow, AScriptAnswersTheComparison)
{
    oneIncomeCouple();
    quarn::dialogs::ScriptedAnswers answers;
    quarn::dialogs::Reply take;
    take.index = 2;
    answers.then(take).thenAnswer(quarn::dialogs::Answer::No);
    execute([&] { FormWindowHarness::key(Qt::Key_F11); });
    ASSERT_GE(answers.asked().size(), 1);
    EXPECT_EQ(answers.asked()[0].type, QStringLiteral("taxationways"));
    EXPECT_EQ(answers.asked()[0].items.size(), 3);
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("1")); // the joint return offered
    EXPECT_TRUE(harness_.model().boxes().boolValue(306));
    ASSERT_EQ(answers.asked().size(), 2); // and the spouse's own return, declined
    ComPtr<IQuarnDrukWays> ways;
    ASSERT_EQ(harness_.form()->QueryInterface(IID_IQuarnDrukWays, ways.putVoid()), S_OK);
    QString spouse;
    ASSERT_EQ(ways->TakeSpouseReturn(&spouse), S_OK);
    EXPECT_TRUE(spouse.isEmpty());
}

} // namespace
