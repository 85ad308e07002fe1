// Every declaration printed twice through its script, as a clerk would see it: with
// every box empty, and with every box at its widest value. The boxes' frames are read
// from the script (the frame drawn last before a box's value), the printed words and
// their places from the PDF (pdftotext -bbox): an empty box shows nothing but the
// script's own words, a filled box's words lie wholly inside its frame, and no two
// words of a page overlap.

#include "PrintToPdf.h"

#include "interfaces/ClassIds.h"

#include <QRectF>

#include <map>

namespace quarn::test {

namespace {

constexpr double kPointsPerMm = 72 / 25.4;
// A glyph's box reaches a little above and below the letters drawn.
constexpr double kGlyphSlackMm = 0.4;
// The caption "poz. N ..." at the top of a frame.
constexpr double kCaptionMm = 2.4;

enum class Kind { Amount, Choice, Text, Masked };

struct Box {
    int number;
    int page;
    QRectF frame; // millimetres
    Kind kind;
    int digits = 0; // of a masked box: the positions its mask leaves to digits
};

struct StaticText {
    int page;
    QPointF at;
    QStringList words;
};

struct Script {
    std::vector<Box> boxes;
    std::vector<StaticText> texts;
};

// The boxes of a script and its literal texts, page by page.
Script readScript(const QString& name)
{
    const QStringList lines = QString::fromUtf8(readFile(QStringLiteral(ZEFO_SOURCE_DIR "/data/program/") + name))
                                  .split(QStringLiteral("\r\n"));
    static const QRegularExpression kFrame(QStringLiteral("^R=([\\d.]+),([\\d.]+),([\\d.]+),([\\d.]+)\\|"));
    static const QRegularExpression kValue(
        QStringLiteral("^(?:IF \\{[^}]*\\} )?P(\\d+)=[\\d.]+,[\\d.]+,([^|]*)\\|\\|"));
    static const QRegularExpression kGrouped(QStringLiteral("^IF \\{EVAL \\[(\\d+)\\]<>0\\} T=.*\\|STR GRUPY"));
    static const QRegularExpression kMask(QStringLiteral("^(?:IF \\{[^}]*\\} )?SET WART(\\d+)=STR (.*)$"));
    static const QRegularExpression kText(QStringLiteral("^T=([\\d.]+),([\\d.]+)(?:,[^|]*)?\\|([^|]*)\\|"));
    Script script;
    int page = 0;
    QRectF frame;
    std::map<int, int> masks;
    for (const QString& line : lines) {
        if (line == u"PAGE") {
            ++page;
            continue;
        }
        if (const auto m = kFrame.match(line); m.hasMatch())
            frame = QRectF(m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                           m.captured(4).toDouble());
        if (const auto m = kMask.match(line); m.hasMatch() && m.captured(2) != u"''")
            masks[m.captured(1).toInt()] = static_cast<int>(m.captured(2).count(QStringLiteral(".TEXT[")));
        if (const auto m = kValue.match(line); m.hasMatch()) {
            const int n = m.captured(1).toInt();
            const QString how = m.captured(2);
            const Kind kind = masks.count(n) ? Kind::Masked
                              : how == u"RE"  ? Kind::Amount
                              : how == u"C"   ? Kind::Choice
                                              : Kind::Text;
            script.boxes.push_back({n, page, frame, kind, masks.count(n) ? masks[n] : 0});
        } else if (const auto g = kGrouped.match(line); g.hasMatch()) {
            script.boxes.push_back({g.captured(1).toInt(), page, frame, Kind::Amount});
        } else if (const auto t = kText.match(line); t.hasMatch() && !t.captured(3).startsWith(u"STR ")) {
            script.texts.push_back({page, QPointF(t.captured(1).toDouble(), t.captured(2).toDouble()),
                                    t.captured(3).split(u' ', Qt::SkipEmptyParts)});
        }
    }
    return script;
}

// The widest values a box of that kind may hold, widest first: a box that refuses one
// (a REGON of digits only, a count, a percentage) is given the next.
QStringList widest(const Box& box)
{
    switch (box.kind) {
    case Kind::Amount:
        return {QStringLiteral("99 999 999,99"), QStringLiteral("100")};
    case Kind::Choice:
        return {QStringLiteral("X")};
    case Kind::Masked:
        switch (box.digits) {
        case 10: return {QStringLiteral("999-999-99-99")};
        case 8: return {QStringLiteral("30.12.2000")};
        case 5: return {QStringLiteral("00-950")};
        default: return {QStringLiteral("2000")};
        }
    case Kind::Text:
        break;
    }
    return {QStringLiteral("Brzęczyszczykiewicz-Śliwińska-Żółkiewska Grzegorz Konstanty, ul. Księcia Józefa "
                           "Poniatowskiego 123/456"),
            QStringLiteral("99999999999999"), QStringLiteral("2000")};
}

// A Values text as box number and value.
std::map<int, QString> valuesOf(const QString& values)
{
    std::map<int, QString> boxes;
    for (const QString& line : values.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        if (const qsizetype eq = line.indexOf(u'='); eq > 0)
            boxes[line.left(eq).toInt()] = line.mid(eq + 1);
    return boxes;
}

// Whether a box holds something to print: a masked box's punctuation alone, and a
// zero, print as an empty box.
bool holds(const QString& value)
{
    static const QRegularExpression kSomething(QStringLiteral("\\w"));
    static const QRegularExpression kZero(QStringLiteral("^[\\s0,.]*$"));
    return value.contains(kSomething) && !value.contains(kZero);
}

struct Word {
    int page;
    QString text;
    QRectF box; // millimetres
};

std::vector<Word> readWords(const QString& pdf)
{
    QString html;
    EXPECT_EQ(runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, &html), 0);
    static const QRegularExpression kWord(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    int page = 0;
    for (const QString& line : html.split(u'\n')) {
        page += line.contains(QStringLiteral("<page "));
        if (const auto m = kWord.match(line); m.hasMatch()) {
            const QPointF from(m.captured(1).toDouble() / kPointsPerMm, m.captured(2).toDouble() / kPointsPerMm);
            const QPointF to(m.captured(3).toDouble() / kPointsPerMm, m.captured(4).toDouble() / kPointsPerMm);
            words.push_back({page, m.captured(5), QRectF(from, to)});
        }
    }
    return words;
}

QString where(const Word& w)
{
    return QStringLiteral("\"%1\" p.%2 (%3, %4)-(%5, %6) mm")
        .arg(w.text)
        .arg(w.page)
        .arg(w.box.left(), 0, 'f', 1)
        .arg(w.box.top(), 0, 'f', 1)
        .arg(w.box.right(), 0, 'f', 1)
        .arg(w.box.bottom(), 0, 'f', 1);
}

// No two words of a page overlap (beyond the slack of their glyph boxes).
void expectNoOverlap(const std::vector<Word>& words)
{
    for (std::size_t i = 0; i < words.size(); ++i)
        for (std::size_t j = i + 1; j < words.size(); ++j) {
            if (words[i].page != words[j].page)
                continue;
            const QRectF both = words[i].box.intersected(words[j].box);
            EXPECT_FALSE(both.width() > kGlyphSlackMm && both.height() > kGlyphSlackMm)
                << where(words[i]).toStdString() << " overlaps " << where(words[j]).toStdString();
        }
}

struct DeclarationCase {
    const char* name; // PDF names
    CLSID form;
    const char* script;
    // The chosen square of a choice where it decides what else prints (joint taxation
    // prints the spouse's part), the other squares of the choice.
    int chosen = 0;
    std::vector<int> unchosen = {};
};

std::ostream& operator<<(std::ostream& out, const DeclarationCase& c)
{
    return out << c.name;
}

class EveryDeclarationPrint : public PrintToPdf, public ::testing::WithParamInterface<DeclarationCase> {
protected:
    EveryDeclarationPrint() : PrintToPdf(GetParam().form, GetParam().name) {}
};

} // namespace

TEST_P(EveryDeclarationPrint, EmptyBoxesShowOnlyTheFormsOwnWords)
{
    const Script script = readScript(QString::fromLatin1(GetParam().script));
    ASSERT_GT(script.boxes.size(), 10u);
    // A new form: what its defaults put in (the year, the first square of a choice)
    // is no empty box; the masks of its masked boxes are.
    ASSERT_EQ(form->put_Values(QString()), S_OK);
    ASSERT_EQ(form->SetDefaultValues(), S_OK);
    QString values;
    ASSERT_EQ(form->get_Values(&values), S_OK);
    const std::map<int, QString> held = valuesOf(values);
    printWithF8();
    const std::vector<Word> words = readWords(pdf());
    ASSERT_FALSE(words.empty());
    for (const Box& box : script.boxes) {
        if (held.count(box.number) && holds(held.at(box.number)))
            continue;
        // Below the caption; the script's own words written inside the frame may stand there.
        const QRectF inside = box.frame.adjusted(0, box.frame.height() > 5 ? kCaptionMm : 0, 0, 0);
        QStringList own;
        for (const StaticText& t : script.texts)
            if (t.page == box.page && box.frame.contains(t.at))
                own << t.words;
        for (const Word& w : words) {
            const QRectF core = w.box.adjusted(kGlyphSlackMm, kGlyphSlackMm, -kGlyphSlackMm, -kGlyphSlackMm);
            if (w.page == box.page && inside.intersects(core) && !own.contains(w.text))
                ADD_FAILURE() << "poz. " << box.number << ": " << where(w).toStdString();
        }
    }
    expectNoOverlap(words);
}

TEST_P(EveryDeclarationPrint, WidestValuesStayInsideTheirFramesAndApart)
{
    const DeclarationCase& c = GetParam();
    const Script script = readScript(QString::fromLatin1(c.script));
    // Every box at the widest value it takes, pass by pass.
    std::map<int, QString> filled;
    std::map<int, QStringList> candidates;
    for (const Box& box : script.boxes)
        candidates[box.number] = widest(box);
    std::map<int, QString> held;
    for (int pass = 0; pass < 3; ++pass) {
        QString values;
        for (const auto& [number, choices] : candidates) {
            if (number == c.chosen || std::count(c.unchosen.begin(), c.unchosen.end(), number))
                continue;
            if (!holds(held[number]) && pass < static_cast<int>(choices.size()))
                filled[number] = choices[pass];
            values += QStringLiteral("%1=%2\r\n").arg(number).arg(filled[number]);
        }
        for (int n : c.unchosen)
            values += QStringLiteral("%1= \r\n").arg(n);
        if (c.chosen)
            values += QStringLiteral("%1=X\r\n").arg(c.chosen);
        ASSERT_EQ(form->put_Values(values), S_OK);
        QString back;
        ASSERT_EQ(form->get_Values(&back), S_OK);
        held = valuesOf(back);
    }
    printWithF8();
    const std::vector<Word> words = readWords(pdf());
    for (const Box& box : script.boxes) {
        const QRectF frame = box.frame.adjusted(-kGlyphSlackMm, -kGlyphSlackMm, kGlyphSlackMm, kGlyphSlackMm);
        const QRectF valueArea = box.frame.adjusted(0, box.frame.height() > 5 ? kCaptionMm : 0, 0, 0);
        int inside = 0;
        for (const Word& w : words) {
            if (w.page != box.page)
                continue;
            const QRectF core = w.box.adjusted(kGlyphSlackMm, kGlyphSlackMm, -kGlyphSlackMm, -kGlyphSlackMm);
            if (!box.frame.intersects(core))
                continue;
            EXPECT_TRUE(frame.contains(w.box)) << "poz. " << box.number << ": " << where(w).toStdString();
            inside += valueArea.intersects(core);
        }
        if (holds(held[box.number]))
            EXPECT_GT(inside, 0) << "poz. " << box.number << " prints nothing: " << held[box.number].toStdString();
        else
            EXPECT_EQ(inside, 0) << "poz. " << box.number << " is empty";
    }
    expectNoOverlap(words);
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, EveryDeclarationPrint,
    ::testing::Values(DeclarationCase{"pit37", CLSID_Pit37_2000, "pit-37.scr", 206, {6, 306}},
                      DeclarationCase{"pit36", CLSID_Pit36_2000, "pit-36.scr", 306, {6, 406}},
                      DeclarationCase{"pit40", CLSID_Pit40_2000, "pit-40.scr"},
                      DeclarationCase{"pit28", CLSID_Pit28_2000, "pit-28.scr"},
                      DeclarationCase{"pit28a", CLSID_Pit28A_2000, "pit-28a.scr"},
                      DeclarationCase{"pit28b", CLSID_Pit28B_2000, "pit-28b.scr"},
                      DeclarationCase{"pit16a", CLSID_Pit16A_2000, "pit-16a.scr"},
                      DeclarationCase{"pitd", CLSID_PitD_2000, "pit-d.scr"},
                      DeclarationCase{"pito", CLSID_PitO_2000, "pit-o.scr"},
                      DeclarationCase{"pitm", CLSID_PitM_2000, "pit-m.scr"},
                      DeclarationCase{"pitc", CLSID_PitC_2000, "pit-c.scr"}),
    [](const ::testing::TestParamInfo<DeclarationCase>& info) { return std::string(info.param.name); });

} // namespace quarn::test
