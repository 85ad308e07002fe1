// Classification of one script line into an item: the rules are tried in a fixed
// order and the first that matches decides.

#include "print/script/PrintItems.h"

#include "print/script/ScriptColors.h"
#include "print/script/ScriptNumbers.h"
#include "print/script/ScriptText.h"

namespace quarn {

using namespace script;

namespace {

// Only B, I, U and S count, and only in upper case; any other character is ignored. For example,
// "bi" upper-cased by the caller gives bold plus italic.
std::uint8_t styleOf(QStringView letters)
{
    std::uint8_t style = 0;
    for (const QChar c : letters) {
        switch (c.unicode()) {
        case u'B': style |= fsBold; break;
        case u'I': style |= fsItalic; break;
        case u'U': style |= fsUnderline; break;
        case u'S': style |= fsStrikeOut; break;
        default: break;
        }
    }
    return style;
}

// A font part "name, size, style letters, colour". ownFont: a text item's own font,
// where an empty name or size leaves the default in place.
void readFont(QString rest, TPrintItem& item, bool ownFont)
{
    // The three fields are cut in order; whatever follows the third comma is left in rest as the
    // colour text.
    const QString name = cutField(rest, u',');
    const QString size = cutField(rest, u',');
    const QString style = cutField(rest, u',');
    // For a "FONT" line an empty name or an unreadable size overwrites the item (size 0). For a
    // text item's own font they keep what the item already holds.
    if (!ownFont || !name.isEmpty())
        item.FontName = name;
    int n = 0;
    if (!ownFont)
        item.FontSize = intDef(size, 0);
    else if (!size.isEmpty() && readInt(size, n))
        item.FontSize = n;
    // The style is always overwritten, so an empty style field clears it.
    item.FontStyle = styleOf(upper(style));
    // The colour is read with the black-and-white mode in force at read time.
    if (!rest.isEmpty())
        item.Color = readColor(rest, TProcessScriptState::current().BlackAndWhite);
}

// X and Y from a field list.
void readXY(QString rest, TPrintItem& item)
{
    item.X = cutField(rest, u',');
    item.Y = cutField(rest, u',');
}

QString conditionText(QStringView text)
{
    QString c = trimmed(text);
    // Only the opening brace is dropped here; the closing brace is cut off by the "IF" rule before
    // this is called.
    if (c.startsWith(u'{'))
        c = trimmed(QStringView(c).mid(1));
    return c;
}

} // namespace

void TPrintItems::classify(QStringView line, TPrintItem& item)
{
    TProcessScriptState& process = TProcessScriptState::current();
    // An "IF" prefix hands the rest of the line back to the rules.
    for (;;) {
        const QStringView t = trimmedView(line);
        // Inside a text block an empty line still goes on, to become an EmptyTextLine item.
        if (t.isEmpty() && !readingTextBlock_)
            return;
        if (t.startsWith(u';'))
            return;
        const QStringView word = firstWordView(t);
        auto is = [word](QStringView w) { return sameUpper(word, w); };

        // "PAGE" is handled before ProcName and Page are set. Its item therefore keeps an empty
        // block name, and a "PAGE" line inside an "SQL" block is never added to the statement.
        if (is(u"PAGE")) {
            item.Code = TItemCode::Page;
            // A bare "PAGE" keeps the origin 0, 0: taking the line itself as the
            // argument would make the word PAGE the origin, i.e. the page number.
            if (t.contains(u' '))
                readXY(argumentText(t), item);
            ++pageCount_;
            return;
        }

        item.ProcName = currentProc_;
        // Every later item records its enclosing block and the number of "PAGE" lines read before
        // it.
        item.Page = pageCount_;

        // While an "SQL" block is being collected, each line is appended to the block item's
        // statement after a blank and leaves no item of its own. For example, "SELECT *" then
        // "FROM X" give " SELECT * FROM X". Only "ENDPROC" closes the block, and it also leaves no
        // item.
        if (sqlItem_ >= 0) {
            if (is(u"ENDPROC")) {
                sqlItem_ = -1;
                currentProc_.clear();
            } else {
                QString& sql = items_[static_cast<std::size_t>(sqlItem_)].SqlText;
                sql += u' ';
                sql += t;
            }
            return;
        }

        if (is(u"SQL")) {
            // "SQL" inside a procedure or header block is ignored.
            if (!currentProc_.isEmpty())
                return;
            QString name = argumentText(t);
            QString table = name;
            // The search is case-sensitive and includes the blanks. For example, "Q1 TABLE T"
            // gives name "Q1" and table "T", with +7 skipping " TABLE ". Without it the table name
            // equals the query name.
            const qsizetype at = name.indexOf(u" TABLE ");
            if (at >= 0) {
                table = name.mid(at + 7);
                name.truncate(at);
            }
            item.Code = TItemCode::BlockStart;
            item.ProcName = name;
            item.SecondName = table;
            currentProc_ = name;
            sqlStarted_ = true;
            return;
        }
        if (is(u"PREPARESQL")) {
            QString rest = argumentText(t);
            item.Code = TItemCode::PrepareSql;
            item.ProcName = cutField(rest, u',');
            item.Params = cutField(rest, u',');
            return;
        }

        // The following key rules compare keyView's result instead of the first word. "FONT" is
        // tested before the text-block branch, so it still works inside a text block.
        const QStringView key = keyView(t);
        auto keyIs = [key](QStringView k) { return sameUpper(key, k); };
        if (keyIs(u"FONT")) {
            item.Code = TItemCode::Font;
            readFont(valuePartOf(t), item, false);
            return;
        }
        if (is(u"TEXT")) {
            item.Code = TItemCode::TextBlock;
            readXY(argumentText(t), item);
            // Until "ENDTEXT", the text-block branch below takes every line that no earlier rule
            // took.
            readingTextBlock_ = true;
            return;
        }
        if (is(u"ENDTEXT")) {
            item.Code = TItemCode::EndText;
            readingTextBlock_ = false;
            return;
        }
        if (readingTextBlock_) {
            if (keyIs(u"POS")) {
                item.Code = TItemCode::Pos;
                readXY(valuePartOf(t), item);
            } else if (is(u"BACK")) {
                item.Code = TItemCode::Back;
            } else if (!t.isEmpty()) {
                item.Code = TItemCode::TextLine;
                // The line is kept untrimmed, with its leading blanks.
                item.Text = line.toString();
            } else {
                item.Code = TItemCode::EmptyTextLine;
            }
            return;
        }

        if (is(u"PROCEDURE")) {
            // A "PROCEDURE" inside another block is ignored and leaves no item.
            if (currentProc_.isEmpty()) {
                item.Code = TItemCode::BlockStart;
                currentProc_ = argumentText(t);
            }
            return;
        }
        if (is(u"ENDPROC")) {
            item.Code = TItemCode::BlockEnd;
            currentProc_.clear();
            // Also clears sqlItem_, although classify has already handled "ENDPROC" while a block
            // was being collected.
            sqlItem_ = -1;
            return;
        }
        // Marks the end of a block but leaves currentProc_ unchanged, so the lines after it still
        // belong to the procedure.
        if (is(u"EXIT")) {
            item.Code = TItemCode::BlockEnd;
            return;
        }
        if (is(u"HEADER") || is(u"FOOTER")) {
            if (currentProc_.isEmpty()) {
                QString rest = argumentText(t);
                // The height goes into the job at read time, not when the block runs.
                const double height = static_cast<double>(readTolerant(cutField(rest, u',')));
                item.Code = TItemCode::BlockStart;
                if (is(u"HEADER")) {
                    currentProc_ = QStringLiteral("#HEADER");
                    Job.HeaderHeight = height;
                } else {
                    currentProc_ = QStringLiteral("#FOOTER");
                    Job.FooterHeight = height;
                }
            }
            return;
        }
        if (is(u"ENDHEADER") || is(u"ENDFOOTER")) {
            item.Code = TItemCode::BlockEnd;
            currentProc_.clear();
            return;
        }
        if (is(u"CALL")) {
            QString rest = argumentText(t);
            const QString target = cutField(rest, u',');
            // A colon in the target marks a table command. For example, "CALL T:NEXT,5" gives a
            // TableCall with SecondName "T:NEXT" and Params "5". Without a colon, the next two
            // fields are X and Y.
            if (!target.contains(u':')) {
                item.Code = TItemCode::Call;
                item.Value = target;
                item.X = cutField(rest, u',');
                item.Y = cutField(rest, u',');
            } else {
                item.Code = TItemCode::TableCall;
                item.SecondName = target;
                item.Params = cutField(rest, u',');
            }
            return;
        }
        if (is(u"REPEATCALL")) {
            QString rest = argumentText(t);
            item.Code = TItemCode::RepeatCall;
            // The fields are the target, X, Y and the repeat count.
            item.Value = cutField(rest, u',');
            item.X = cutField(rest, u',');
            item.Y = cutField(rest, u',');
            item.W = cutField(rest, u',');
            return;
        }
        if (is(u"LABEL")) {
            item.Code = TItemCode::Label;
            item.Value = argumentText(t);
            return;
        }
        if (is(u"REPEAT")) {
            QString rest = argumentText(t);
            item.Code = TItemCode::Repeat;
            // The fields are the start label, the end label, X, Y and the count. Only the labels
            // are trimmed.
            item.Value = trimmed(cutField(rest, u','));
            item.FileName = trimmed(cutField(rest, u','));
            item.X = cutField(rest, u',');
            item.Y = cutField(rest, u',');
            item.W = cutField(rest, u',');
            return;
        }
        if (is(u"REPEATPAGE")) {
            QString rest = argumentText(t);
            item.Code = TItemCode::RepeatPage;
            item.W = cutField(rest, u',');
            return;
        }
        if (keyIs(u"NAME")) {
            // Sets the document name only; the line leaves no item.
            documentName_ = valuePartOf(t);
            return;
        }
        if (is(u"TRANSPARENT")) {
            item.Code = TItemCode::Transparent;
            return;
        }
        if (is(u"NOTRANSPARENT")) {
            item.Code = TItemCode::NoTransparent;
            return;
        }
        if (keyIs(u"LINEWIDTH")) {
            QString rest = valuePartOf(t);
            const int width = intDef(cutField(rest, u','), 0);
            // A width of 0, or one that intDef yields as 0, becomes 1. The value stays for every
            // definition read later, in this script and the ones after it.
            process.DefaultLineWidth = width == 0 ? 1 : width;
            return;
        }
        if (is(u"LANDSCAPE")) {
            Job.Landscape = true;
            return;
        }
        if (is(u"BLACK") || is(u"COLOR")) {
            // The mode is set at read time, so it affects the colours of the lines read after it.
            // It also leaves an item for the run.
            process.BlackAndWhite = is(u"BLACK");
            item.Code = process.BlackAndWhite ? TItemCode::Black : TItemCode::Color;
            return;
        }
        if (keyIs(u"MEASURE")) {
            const QString unit = valuePartOf(t);
            // The value is compared exactly as written; any other text leaves the unit unchanged.
            if (unit == u"MM")
                Job.Unit = TMeasure::Millimetres;
            else if (unit == u"INCH")
                Job.Unit = TMeasure::Inches;
            else if (unit == u"PIX" || unit == u"PIXEL" || unit == u"PIXELS")
                Job.Unit = TMeasure::Pixels;
            return;
        }
        if (keyIs(u"FORM")) {
            // An unknown paper name leaves PaperSize as it was.
            readPaperSize(valuePartOf(t), Job.PaperSize);
            return;
        }
        if (is(u"NOFILL")) {
            item.Code = TItemCode::NoFill;
            return;
        }
        if (is(u"FILL")) {
            item.Code = TItemCode::Fill;
            return;
        }
        if (is(u"NOGRAPHIC")) {
            Job.GraphicsOn = false;
            return;
        }
        if (is(u"NEXTRECORD") || is(u"PREVRECORD")) {
            QString rest = argumentText(t);
            item.Code = is(u"NEXTRECORD") ? TItemCode::NextRecord : TItemCode::PrevRecord;
            item.Value = cutField(rest, u',');
            return;
        }
        if (is(u"SET")) {
            // The rest starts after the three letters of "SET". For example, "SET a = b+1" gives
            // Name "A" and Text " b+1", which is left untrimmed. Without an "=" the name is empty
            // and the whole rest becomes the text.
            const QString rest = trimmed(t.mid(3));
            const qsizetype eq = rest.indexOf(u'=');
            item.Code = TItemCode::Set;
            item.Name = upper(trimmed(QStringView(rest).left(eq < 0 ? 0 : eq)));
            item.Text = rest.mid(eq + 1);
            return;
        }
        if (is(u"EVAL")) {
            const QString rest = trimmed(t.mid(4));
            const qsizetype blank = rest.indexOf(u' ');
            item.Code = TItemCode::Eval;
            // For example, "EVAL FN a,b" gives FunctionName "FN" and Text "a,b". A bare function
            // name gets empty arguments.
            item.FunctionName = upper(trimmed(blank < 0 ? QStringView(rest) : QStringView(rest).left(blank)));
            item.Text = blank < 0 ? QString() : trimmed(QStringView(rest).mid(blank + 1));
            return;
        }
        if (is(u"IF")) {
            // For example, "IF {x=1} T=..." takes "x=1" as the condition and sends " T=..." round
            // the loop again. The condition survives, because each rule only sets its own fields.
            // Without a "}" the whole rest is the condition and the line leaves no item.
            const QStringView rest = t.mid(2);
            const qsizetype close = rest.indexOf(u'}');
            if (close < 0) {
                item.Condition = conditionText(rest);
                return;
            }
            item.Condition = conditionText(rest.left(close));
            line = rest.mid(close + 1);
            continue;
        }
        if (keyIs(u"DX") || keyIs(u"DY")) {
            QString rest = valuePartOf(t);
            item.Code = keyIs(u"DX") ? TItemCode::Dx : TItemCode::Dy;
            (keyIs(u"DX") ? item.X : item.Y) = cutField(rest, u',');
            return;
        }
        if (is(u"MESSAGE")) {
            item.Code = TItemCode::Message;
            item.Text = argumentText(t);
            return;
        }
        // Any line that no keyword rule takes is tried as an item definition.
        readDefinition(t.toString(), item);
        return;
    }
}

void TPrintItems::readDefinition(QString line, TPrintItem& item)
{
    // up is only for searching and for the type letter and name; texts and geometry are taken from
    // line, in the case as written.
    QString up = upper(line);
    qsizetype eq = up.indexOf(u'=');
    if (eq < 0)
        return; // nothing before an "=": no type
    // For example, in "T NAME Total=10,20|x" the name is "TOTAL". Removing from the first blank up
    // to the "=" leaves "T=10,20|x", with eq now 1.
    const qsizetype nameAt = QStringView(up).left(eq).indexOf(u"NAME");
    if (nameAt >= 0) {
        item.Name = trimmed(QStringView(up).mid(nameAt + 4, eq - nameAt - 4));
        const qsizetype blank = line.indexOf(u' ');
        if (blank >= 0 && blank < eq) {
            line.remove(blank, eq - blank);
            up.remove(blank, eq - blank);
            eq = blank;
        }
    }
    const QStringView head = QStringView(up).left(eq);
    if (head.isEmpty())
        return;
    // The type is the first letter before "=". For "P3=..." the rest of the head, "3", becomes
    // ParamNr.
    const QChar type = head[0];
    if (type != u'T' && type != u'P' && type != u'R' && type != u'B' && type != u'I' && type != u'L')
        return;

    // The value splits at "|" into geometry, a second part and the remainder. The remainder may
    // still contain "|".
    QString parts = line.mid(eq + 1);
    QString geometry = cutField(parts, u'|');
    const QString second = cutField(parts, u'|');
    const QString& third = parts;

    item.X = cutField(geometry, u',');
    item.Y = cutField(geometry, u',');
    // The default width and the mode are taken now, so later "LINEWIDTH" or "BLACK" lines do not
    // change items already read.
    const int defaultWidth = TProcessScriptState::current().DefaultLineWidth;
    const bool blackAndWhite = TProcessScriptState::current().BlackAndWhite;

    switch (type.unicode()) {
    case u'T':
    case u'P': {
        item.Code = TItemCode::Text;
        if (type == u'P') {
            item.ParamItem = true;
            item.ParamNr = intDef(trimmed(head.mid(1)), 0);
        }
        QString width = cutField(geometry, u',');
        item.Angle = cutField(geometry, u',');
        // The suffixes are matched in the case written, and "X" is tested first, so "100EX" sets
        // both flags and leaves "100". "100XE", by contrast, leaves "100X".
        if (width.endsWith(u'X')) {
            item.Clip = true;
            width.chop(1);
        }
        if (width.endsWith(u'E')) {
            item.ZeroBlank = true;
            width.chop(1);
        }
        // An alignment letter in the width field sets the alignment and leaves width 0.
        if (width == u"L" || width == u"R" || width == u"C") {
            item.Align = width[0];
            width = QStringLiteral("0");
        } else {
            item.Align = u'L';
        }
        item.W = width;
        item.Text = second;
        if (!third.isEmpty()) {
            item.OwnFont = true;
            readFont(third, item, true);
        }
        break;
    }
    case u'R':
    case u'L': {
        item.Code = type == u'R' ? TItemCode::Rectangle : TItemCode::Line;
        item.W = cutField(geometry, u',');
        item.H = cutField(geometry, u',');
        if (type == u'R')
            item.Radius = cutField(geometry, u',');
        const int width = intDef(second, 0);
        // Rectangles and lines take the default width for 0 or 1; a box, below, only for 1.
        item.LineWidth = (width == 0 || width == 1) ? defaultWidth : width;
        // No third part leaves the colour at 0.
        item.Color = third.isEmpty() ? 0 : readColor(third, blackAndWhite);
        break;
    }
    case u'B': {
        item.Code = TItemCode::Box;
        item.W = cutField(geometry, u',');
        item.H = cutField(geometry, u',');
        item.Radius = cutField(geometry, u',');
        const int width = intDef(second, 0);
        item.LineWidth = width == 1 ? defaultWidth : width;
        item.Color = third.isEmpty() ? 0 : readColor(third, blackAndWhite);
        break;
    }
    case u'I':
        item.Code = TItemCode::Picture;
        item.W = cutField(geometry, u',');
        item.H = cutField(geometry, u',');
        item.FileName = second;
        break;
    default: break;
    }
    // WProperty starts as the width text; after the item prints, it holds the printed width.
    item.WProperty = item.W;
}

} // namespace quarn
