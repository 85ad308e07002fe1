// PIT-28 opening its real attachments of the tax form server, their windows driven
// offscreen: the identification copied in, the importer handed over, the revenue
// table re-totalled from every stored attachment of the kind confirmed, PIT-O and
// PIT-D taken over, Esc changing nothing, and a declaration with one PIT-28A and one
// PIT-28B stored as the register keeps it and reopened intact.

#include "Pit28TestSupport.h"

#include "forms/window/SmallDialogs.h"
#include "forms/window/TfrmDruk.h"
#include "platform/Dialogs.h"
#include "tests/forms/ModalWindowDriver.h"
#include "tests/pit37/FakeServices.h"
#include "tests/support/TestEnv.h"

#include <QAction>
#include <QDialog>

namespace {

using namespace quarn::forms;
using namespace quarn::forms::test;
using quarn::dialogs::Reply;
using quarn::dialogs::ScriptedAnswers;

// The value part of the first line of box n in a Values text, "<none>" without one.
QString valuesLine(const QString& values, int n)
{
    // The '=' in the prefix stops box 1 from matching a line for box 11 or 14; only the first
    // matching line counts.
    const QString prefix = QString::number(n) + QLatin1Char('=');
    for (const QString& l : values.split(QStringLiteral("\r\n")))
        if (l.startsWith(prefix))
            return l.mid(prefix.size());
    // The marker lets a missing box be told apart from one that is present but empty.
    return QStringLiteral("<none>");
}

class Pit28Attachments : public ::testing::Test {
protected:
    // The library is registered once for the whole suite, before any fixture is built and so
    // before pit28_ is created.
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(quarn::test::registerLibrary(quarn::test::binDir() + QStringLiteral("zefo_2000.so")));
    }

    void SetUp() override
    {
        // The identification boxes are filled after prepareNew so they survive it; the attachments
        // show them, with the NIP formatted with dashes and the street in the PIT-D window.
        form().prepareNew();
        BoxModel& b = boxes();
        b.setStringValue(1, QStringLiteral("1112223332"));
        b.setStringValue(6, QStringLiteral("Nowak"));
        b.setStringValue(7, QStringLiteral("Anna"));
        b.setStringValue(8, QStringLiteral("01.02.1960"));
        b.setStringValue(13, QStringLiteral("Długa"));
    }

    Form& form() { return modelOf(pit28_); }
    BoxModel& boxes() { return form().boxes(); }
    // Returns true when the attachment window is confirmed and false when it is rejected;
    // askChoice is handed in as the way to answer its questions.
    bool open(int index) { return TfrmPit28::openAttachment(form(), index, &askChoice); }
    // Each attachment keeps its Values text packed in its own box, kAttachmentValuesBox plus its
    // index; store and stored pack and unpack that text.
    QString stored(int index) { return unpackAttachmentValues(boxes().stringValue(kAttachmentValuesBox + index)); }
    void store(int index, const char* values)
    {
        boxes().setStringValue(kAttachmentValuesBox + index, packAttachmentValues(QString::fromUtf8(values)));
    }

    QString pit28Values()
    {
        QString v;
        EXPECT_EQ(pit28_->get_Values(&v), S_OK);
        return v;
    }

    // Every question of the windows is answered here: none blocks a test.
    ScriptedAnswers script_;
    // Each test builds its own component, so stored attachments never carry over from one test to
    // the next.
    ComPtr<IQuarnDruk> pit28_ = newComponent(CLSID_Pit28_2000);
};

TEST_F(Pit28Attachments, ConfirmingTheThirdPit28AReTotalsFromAllFour)
{
    store(0, "9=100,00\r\n13=1,00\r\n");
    store(1, "10=200,00\r\n");
    store(3, "11=300,00\r\n12=4,00\r\n");
    // 99999 is replaced rather than added to, which shows the row is totalled again from scratch.
    boxes().setValue(19, 99999); // whatever stood there before
    QString nip, surname, name, born;
    onModalWindow(QStringLiteral("PIT-28A"), [&](QWidget* w) {
        nip = shownText(w, 1);
        surname = shownText(w, 3);
        name = shownText(w, 4);
        born = shownText(w, 5);
        typeInto(w, 1, 9, QStringLiteral("1000"));
        typeInto(w, 1, 13, QStringLiteral("2"));
        confirmWindow(w);
    });
    EXPECT_TRUE(open(2));
    EXPECT_EQ(nip, QStringLiteral("111-222-33-32"));
    EXPECT_EQ(surname, QStringLiteral("Nowak"));
    EXPECT_EQ(name, QStringLiteral("Anna"));
    EXPECT_EQ(born, QStringLiteral("01.02.1960"));
    EXPECT_EQ(valuesLine(stored(2), 9), QStringLiteral("1 000,00"));
    // Box 14 of the attachment is the sum of its 9 ... 13: 1 000 + 2.
    EXPECT_EQ(valuesLine(stored(2), 14), QStringLiteral("1 002,00"));
    // Attachment boxes 9 ... 13 sum into PIT-28's 19 ... 23 over attachments 0 to 3; for example
    // box 19 = 100 + 1 000 and box 23 = 1 + 2.
    const double expected[] = {1100, 200, 300, 4, 3};
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(boxes().value(19 + k), expected[k]) << 19 + k;
    // PIT-28 recalculated after taking them over.
    EXPECT_EQ(boxes().value(24), 1607);
    EXPECT_EQ(boxes().value(36), 1607);
}

TEST_F(Pit28Attachments, ConfirmingAPit28BReTotalsThePartnershipRow)
{
    store(7, "59=10,00\r\n63=1,00\r\n");
    onModalWindow(QStringLiteral("Pit-28B"), [&](QWidget* w) {
        typeInto(w, 1, 20, QStringLiteral("50"));
        typeInto(w, 1, 22, QStringLiteral("1000,01"));
        confirmWindow(w);
    });
    EXPECT_TRUE(open(5));
    // Half of 1 000,01 is 500,005: 500,01.
    EXPECT_EQ(boxes().value(25), 510.01);
    EXPECT_EQ(boxes().value(29), 1);
    EXPECT_EQ(boxes().value(30), 511.01);
    EXPECT_EQ(boxes().value(19), 0);
}

// Each entry of the attachments menu opens the attachment of its number over the
// declaration's window.
TEST_F(Pit28Attachments, MenuEntriesOpenTheirAttachments)
{
    // Execute runs the window's own loop, so the steps are queued with singleShot to run once that
    // loop has started.
    auto* window = dynamic_cast<TfrmDruk*>(static_cast<FormComponent*>(pit28_.get())->window());
    ASSERT_TRUE(window);
    QStringList captions;
    QTimer::singleShot(0, [&] {
        if (!QTest::qWaitForWindowActive(window))
            ADD_FAILURE() << "the PIT-28 window did not become active";
        // In these tests indices 0, 2 and 3 open a PIT-28A and 4, 5 and 7 a Pit-28B.
        for (int index : {0, 3, 4, 7, Pit28::kPitO, Pit28::kPitD}) {
            auto* entry = window->findChild<QAction*>(TfrmPit28::attachmentEntry(index));
            if (!entry) {
                ADD_FAILURE() << "no menu entry for attachment " << index;
                continue;
            }
            // The handler is armed before the entry fires, and each window is rejected so nothing
            // is stored.
            onNextModalWindow(window, [&](QWidget* w) {
                captions << w->windowTitle();
                static_cast<QDialog*>(w)->reject();
            });
            entry->trigger();
        }
        // done(-1) ends Execute once all the entries have been tried.
        window->done(-1);
    });
    int result = 0;
    EXPECT_EQ(pit28_->Execute(&result), S_OK);
    EXPECT_EQ(captions, (QStringList{QStringLiteral("PIT-28A"), QStringLiteral("PIT-28A"), QStringLiteral("Pit-28B"),
                                     QStringLiteral("Pit-28B"), QStringLiteral("PIT - O"), QStringLiteral("PIT-D")}));
}

TEST_F(Pit28Attachments, EscChangesNothing)
{
    store(4, "20=10\r\n22=100,00\r\n28=10,00\r\n59=10,00\r\n");
    boxes().setValue(25, 10);
    // The snapshot is taken after recalc, so the only change that could show up is one made by the
    // rejected window.
    form().recalc();
    const QString before = pit28Values();
    onModalWindow(QStringLiteral("Pit-28B"), [&](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    EXPECT_FALSE(open(4));
    EXPECT_EQ(pit28Values(), before);
}

TEST_F(Pit28Attachments, TheImporterIsHandedToTheAttachment)
{
    auto importer = make<FakeImporter>();
    // The fake importer puts 700 into box 11, the same box that PIT-28 totals into its 21.
    importer->box = 11;
    importer->amount = 700;
    form().setImporter(importer.get());
    QString total;
    onModalWindow(QStringLiteral("PIT-28A"), [&](QWidget* w) {
        focusBox(w, 1, 9);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F10);
        total = shownText(w, 14);
        confirmWindow(w);
    });
    EXPECT_TRUE(open(0));
    ASSERT_EQ(importer->calls.size(), 1u);
    EXPECT_EQ(importer->calls[0].member, QStringLiteral("Pobierz"));
    // F10 inside the attachment calls the importer once, under the attachment's own class id
    // rather than PIT-28's.
    EXPECT_EQ(importer->calls[0].classId, CLSID_Pit28A_2000);
    // The attachment recalculated after the import, and PIT-28 took its revenue.
    EXPECT_EQ(total, QStringLiteral("700,00"));
    EXPECT_EQ(boxes().value(21), 700);
    form().releaseServices();
}

TEST_F(Pit28Attachments, PitOTotalsTakenOver)
{
    boxes().setValue(44, 5);
    QString surname, year;
    onModalWindow(QStringLiteral("PIT - O"), [&](QWidget* w) {
        surname = shownText(w, 4);
        year = shownText(w, 3);
        typeInto(w, 1, 10, QStringLiteral("100"));
        confirmWindow(w);
    });
    EXPECT_TRUE(open(Pit28::kPitO));
    EXPECT_EQ(surname, QStringLiteral("Nowak"));
    EXPECT_EQ(year, QStringLiteral("2000"));
    // Box 97 counts the PIT-O, and box 44 is replaced by the attachment's amount: 5 gives way to
    // 100.
    EXPECT_EQ(boxes().value(97), 1);
    EXPECT_EQ(boxes().value(44), 100);
    EXPECT_EQ(boxes().value(72), 0);
    EXPECT_EQ(valuesLine(stored(Pit28::kPitO), 27), QStringLiteral("100,00"));
}

TEST_F(Pit28Attachments, PitDWithoutAChoiceOnlyCountsTheAttachment)
{
    boxes().setValue(47, 123);
    boxes().setValue(76, 45);
    Reply none;
    // An index of -1 answers the PIT-D question with no choice made.
    none.index = -1;
    script_.then(none);
    QString street;
    onModalWindow(QStringLiteral("PIT-D"), [&](QWidget* w) {
        street = shownText(w, 9);
        confirmWindow(w);
    });
    EXPECT_TRUE(open(Pit28::kPitD));
    EXPECT_EQ(street, QString::fromUtf8("Długa"));
    ASSERT_EQ(script_.asked().size(), 1u);
    EXPECT_EQ(script_.asked()[0].caption, QString::fromUtf8("PIT-D: Które odliczenia pobrać?"));
    EXPECT_EQ(boxes().value(98), 1);
    // With no choice, boxes 47 and 76 keep their earlier values and only the count in box 98
    // changes.
    EXPECT_EQ(boxes().value(47), 123);
    EXPECT_EQ(boxes().value(76), 45);
}

// PIT-D splits what is left for 2000 between flat-rate revenue (its 55 and 97) and
// income (its 56 and 98); PIT-28 takes the flat-rate parts.
TEST_F(Pit28Attachments, PitDWholeDeductionsTakenFromItsFlatRateParts)
{
    Reply whole;
    whole.index = 0;
    script_.then(whole);
    onModalWindow(QStringLiteral("PIT-D"), [&](QWidget* w) {
        typeInto(w, 2, 37, QStringLiteral("10000"));
        typeInto(w, 2, 55, QStringLiteral("4000"));
        typeInto(w, 3, 72, QStringLiteral("10000"));
        typeInto(w, 4, 97, QStringLiteral("1000"));
        confirmWindow(w);
    });
    EXPECT_TRUE(open(Pit28::kPitD));
    const QString pitD = stored(Pit28::kPitD);
    // 6 000,00 is the 10 000 in box 37 less the 4 000 in box 55.
    EXPECT_EQ(valuesLine(pitD, 56), QStringLiteral("6 000,00"));
    EXPECT_EQ(valuesLine(pitD, 98), QStringLiteral("2 000,00"));
    EXPECT_EQ(boxes().value(98), 1);
    // PIT-28's 47 takes box 55 of the PIT-D, and 76 takes box 97.
    EXPECT_EQ(boxes().value(47), 4000);
    EXPECT_EQ(boxes().value(76), 1000);
}

TEST_F(Pit28Attachments, OnePit28AAndOnePit28BStoredAndReopenedIntact)
{
    Reply comment;
    comment.text = QStringLiteral("z księgi");
    // The text answers the question asked by Ctrl+U on box 11, and becomes that box's comment.
    script_.then(comment);
    onModalWindow(QStringLiteral("PIT-28A"), [&](QWidget* w) {
        typeInto(w, 1, 6, QStringLiteral("uslugi"));
        typeInto(w, 1, 11, QStringLiteral("2500,50"));
        QTest::keyClick(focusBox(w, 1, 11), Qt::Key_U, Qt::ControlModifier);
        confirmWindow(w);
    });
    ASSERT_TRUE(open(0));
    onModalWindow(QStringLiteral("Pit-28B"), [&](QWidget* w) {
        typeInto(w, 1, 7, QStringLiteral("Nowak i Wspolnicy s.c."));
        typeInto(w, 1, 20, QStringLiteral("33,333333"));
        typeInto(w, 1, 24, QStringLiteral("10000"));
        confirmWindow(w);
    });
    ASSERT_TRUE(open(4));
    // At 8,5 %: the own business's 2 500,50 and a third of the partnership's 10 000.
    EXPECT_EQ(boxes().value(21), 2500.5);
    EXPECT_EQ(boxes().value(27), 3333.33);
    EXPECT_EQ(boxes().value(33), 5833.83);

    // The register keeps PIT-28's texts; reopening loads them into a fresh component.
    QString values, comments;
    // Both the Values text and the Comments text are needed, because the attachment comments
    // travel in kAttachmentCommentsBox.
    ASSERT_EQ(pit28_->get_Values(&values), S_OK);
    ASSERT_EQ(pit28_->get_Comments(&comments), S_OK);
    ComPtr<IQuarnDruk> reopened = newComponent(CLSID_Pit28_2000);
    ASSERT_EQ(reopened->put_Values(values), S_OK);
    ASSERT_EQ(reopened->put_Comments(comments), S_OK);
    QString again;
    ASSERT_EQ(reopened->get_Values(&again), S_OK);
    EXPECT_EQ(again, values);
    for (int box : {kAttachmentValuesBox, kAttachmentValuesBox + 4, kAttachmentCommentsBox, kAttachmentCommentsBox + 4})
        EXPECT_EQ(modelOf(reopened).boxes().stringValue(box), boxes().stringValue(box)) << box;

    // Both attachments open again with what was typed, and the comment is there.
    QString kind, revenue, partnership, share, part;
    onModalWindow(QStringLiteral("PIT-28A"), [&](QWidget* w) {
        kind = shownText(w, 6);
        revenue = shownText(w, 11);
        static_cast<QDialog*>(w)->reject();
    });
    // A rejected window returns false but still shows what was stored, which is how the reopened
    // contents are read.
    EXPECT_FALSE(TfrmPit28::openAttachment(modelOf(reopened), 0, &askChoice));
    onModalWindow(QStringLiteral("Pit-28B"), [&](QWidget* w) {
        partnership = shownText(w, 7);
        share = shownText(w, 20);
        part = shownText(w, 30);
        static_cast<QDialog*>(w)->reject();
    });
    EXPECT_FALSE(TfrmPit28::openAttachment(modelOf(reopened), 4, &askChoice));
    EXPECT_EQ(kind, QStringLiteral("uslugi"));
    EXPECT_EQ(revenue, QStringLiteral("2 500,50"));
    EXPECT_EQ(partnership, QStringLiteral("Nowak i Wspolnicy s.c."));
    EXPECT_EQ(share, QStringLiteral("33,333333"));
    EXPECT_EQ(part, QStringLiteral("3 333,33"));
    EXPECT_TRUE(modelOf(reopened).boxes().stringValue(kAttachmentCommentsBox).contains(QString::fromUtf8("z księgi")));
    // The one scripted answer has been used up, so the Ctrl+U question was indeed asked.
    EXPECT_EQ(script_.unanswered(), 0);
}

} // namespace
