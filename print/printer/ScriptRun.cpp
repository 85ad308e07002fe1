// The run loop of the print job: what every script item does.
#include "print/printer/ScriptJob.h"
#include "print/printer/TextFit.h"

#include "platform/Dialogs.h"
#include "platform/RegionalSettings.h"
#include "print/engine/PrintPicture.h"
#include "print/script/ScriptFiles.h"
#include "print/script/ScriptNumbers.h"
#include "print/script/ScriptText.h"

#include <QFileInfo>

#include <cmath>
#include <functional>
#include <stdexcept>

namespace quarn {

namespace {

QColor toColor(TScriptColor c)
{
    // TScriptColor holds red in its low byte, then green, then blue; for example, 0x0000FF gives
    // pure red and 0xFF0000 pure blue.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

bool inHeaderOrFooter(const QString& proc)
{
    // Items of these two procedures are placed in the margins, so geometry adds no header height
    // to them.
    return proc == u"#HEADER" || proc == u"#FOOTER";
}

// Codes whose coordinates are computed before they run.
bool hasGeometry(TItemCode code)
{
    switch (code) {
    case TItemCode::Text:
    case TItemCode::Rectangle:
    case TItemCode::Box:
    case TItemCode::Picture:
    case TItemCode::Line:
    case TItemCode::Pos:
    case TItemCode::Dx:
    case TItemCode::Dy:
    case TItemCode::Repeat:
    case TItemCode::Call:
    case TItemCode::RepeatCall:
    case TItemCode::TextBlock:
        return true;
    default:
        return false;
    }
}

// A value that reads as the number zero: blanks removed, point or comma as the
// decimal separator.
bool isZero(const QString& value)
{
    // For example, " 0,00 " and "0.0" count as zero, while a value made only of blanks does not
    // and is left as it is.
    QString digits;
    for (QChar c : value)
        if (!isBlank(c))
            digits += c;
    return !digits.isEmpty() && script::isTolerantNumber(digits) && script::readTolerant(digits) == 0;
}

int rounded(double value)
{
    // Clamping keeps lround inside the int range; for example, 3e10 becomes 2000000000 instead of
    // overflowing.
    return static_cast<int>(std::lround(std::clamp(value, -2.0e9, 2.0e9)));
}

// While an item writes a wrapped text the engine turns pages by itself, and stops
// doing so however the writing ends.
class PagingWhileWrapping {
public:
    explicit PagingWhileWrapping(TMWPrintObject& engine) : engine_(engine) { engine_.AutomaticPaging = true; }
    ~PagingWhileWrapping() { engine_.AutomaticPaging = false; }
    PagingWhileWrapping(const PagingWhileWrapping&) = delete;
    PagingWhileWrapping& operator=(const PagingWhileWrapping&) = delete;

private:
    TMWPrintObject& engine_;
};

} // namespace

double TfrmScript::value(const QString& text)
{
    // A non-finite result counts as 0, so no infinite or NaN coordinate reaches the engine.
    const long double v = values_.CoordinateValue(text);
    return std::isfinite(static_cast<double>(v)) ? static_cast<double>(v) : 0.0;
}

TfrmScript::Geometry TfrmScript::geometry(const TPrintItem& item)
{
    const TJobState& job = Items.Job;
    Geometry g;
    // A position is the item's own value plus the repeat origin and the current offset. For
    // example, X=10 inside a repeat whose origin moved to 50, within a call with DX 5, gives x=65.
    g.x = value(item.X) + job.OriginX + job.DX;
    g.y = value(item.Y) + job.OriginY + job.DY;
    if (!inHeaderOrFooter(item.ProcName))
        g.y += job.HeaderHeight;
    // Width and height are sizes, so no origin or offset is added to them.
    g.w = value(item.W);
    g.h = value(item.H);
    return g;
}

bool TfrmScript::runItems(int a, int b)
{
    // a and b are 1-based, inclusive item numbers; a is raised to 1 and b is limited to the count,
    // so a range past the end stops early.
    if (a < 1)
        a = 1;
    b = std::min(b, Items.Count());
    for (int i = a; i <= b;) {
        const TPrintItem& item = Items.Item(i - 1);
        const TItemCode code = item.Code;
        int next = i + 1;
        line_ = item.Line;
        // Every reached item counts against the budget, including the ones skipped below.
        budget_.CountItem(line_);
        if (OnProgress && !OnProgress(Items.PageCounter))
            throw TMWDocumentStop();
        // Only items of the procedure now running act. Page, Eval and PrepareSql items act
        // wherever they are reached, whatever procedure they belong to.
        if (code != TItemCode::Page && code != TItemCode::Eval && code != TItemCode::PrepareSql
            && item.ProcName != currentProc_) {
            i = next;
            continue;
        }
        if (!item.Condition.isEmpty()) {
            const bool holds = values_.Condition(item.Condition);
            // Evaluating the condition is work too, so the budget is checked even when the
            // condition fails.
            budget_.CheckEvaluations(values_.WorkDone(), item.Line);
            if (!holds) {
                i = next;
                continue;
            }
        }
        // A BlockEnd whose condition holds ends this range early with true; callProcedure and
        // repeatLabels ignore that result.
        if (code == TItemCode::BlockEnd)
            return true;
        // runItem may move next: RepeatPage jumps back to a page's first item, and NextRecord or
        // PrevRecord at the last record inside a repeat ends the range.
        runItem(i, next);
        budget_.CheckEvaluations(values_.WorkDone(), item.Line);
        budget_.CheckStore(Report.pages().bytes(), item.Line);
        i = next;
    }
    return false;
}

void TfrmScript::runItem(int index, int& next)
{
    TPrintItem& item = Items.Item(index - 1);
    TJobState& job = Items.Job;
    const TItemCode code = item.Code;
    if (code == TItemCode::Text || code == TItemCode::Font || code == TItemCode::TextLine) {
        // A missing font name or size is filled in from the current default and written into the
        // item itself, so later runs of the same item keep the values.
        if (item.FontName.isEmpty())
            item.FontName = job.DefaultFont.Name;
        if (item.FontSize == 0)
            item.FontSize = job.DefaultFont.Size;
    }
    // Codes without geometry get all-zero coordinates, and no expression is evaluated for them.
    const Geometry g = hasGeometry(code) ? geometry(item) : Geometry{};
    const int lineWidth = item.LineWidth;

    switch (code) {
    case TItemCode::Text:
        textItem(item, g);
        break;
    case TItemCode::Rectangle:
    case TItemCode::Box:
        boxItem(item, g, code == TItemCode::Box && job.FillOn);
        break;
    case TItemCode::Picture:
        pictureItem(item, g);
        break;
    case TItemCode::Line:
        Report.SetPenColor(toColor(item.Color));
        // W and H are offsets from the start point, so negative values draw up or to the left.
        Report.DrawLine(lineWidth, g.x, g.y, g.x + g.w, g.y + g.h);
        break;
    case TItemCode::Page:
        try {
            // Any failure other than a user stop is swallowed, so a failed page break leaves the
            // current page in use.
            pageBreak(QPair<double, double>(value(item.X), value(item.Y)));
        } catch (const TMWDocumentStop&) {
            throw;
        } catch (...) {
            // A page that fails to start is left as it is; the run goes on.
        }
        break;
    case TItemCode::Pos:
    case TItemCode::TextBlock:
        // TextBlock opens a text block; Pos moves the text cursor only while one is open.
        if (code == TItemCode::TextBlock)
            Items.InTextBlock = true;
        if (Items.InTextBlock) {
            textX_ = g.x;
            textY_ = g.y;
            Report.SetCurrentY(textY_);
        }
        break;
    case TItemCode::Font:
        // Later Text items without a font of their own take this font through the defaults filled
        // in above.
        job.DefaultFont = {item.FontName, item.FontSize, item.FontStyle, item.Color};
        Report.SetFont({item.FontName, item.FontSize, toColor(item.Color), item.FontStyle});
        break;
    case TItemCode::TextLine:
        if (Items.InTextBlock)
            textLine(item);
        break;
    case TItemCode::EmptyTextLine:
        if (Items.InTextBlock) {
            // Each empty line advances the cursor by one line height and may turn the page.
            textY_ += Report.LineHeight();
            overflowCheck();
        }
        break;
    case TItemCode::Back:
        if (Items.InTextBlock)
            textY_ -= Report.LineHeight();
        break;
    case TItemCode::Dx:
        // DX is absolute within the current call; for example, Dx 10 inside a call placed 30 to
        // the right gives DX 40.
        job.DX = value(item.X) + job.CallDX;
        break;
    case TItemCode::Dy:
        job.DY = value(item.Y) + job.CallDY;
        break;
    case TItemCode::Repeat:
        repeatLabels(item);
        break;
    case TItemCode::Call:
        callProcedure(item.Value, value(item.X), value(item.Y));
        break;
    case TItemCode::RepeatCall: {
        // A missing name or an n of 0 or less makes no call; a negative n leaves the loop with
        // nothing to do.
        const int n = rounded(value(item.W));
        if (item.Value.isEmpty() || n == 0)
            break;
        const double dx = value(item.X), dy = value(item.Y);
        const double savedDX = job.DX, savedDY = job.DY;
        // Each call k is shifted k steps from the same start; for example, X=0, Y=5, W=3 places
        // calls at y offsets 0, 5 and 10.
        for (int k = 0; k < n; ++k) {
            // Each call is work, even of a procedure with nothing in it.
            if (k > 0)
                budget_.CountItem(item.Line);
            job.DX = savedDX;
            job.DY = savedDY;
            callProcedure(item.Value, k * dx, k * dy);
        }
        job.DX = savedDX;
        job.DY = savedDY;
        break;
    }
    case TItemCode::Set:
        values_.Assign(item.Name, values_.EvaluateByPrefix(item.Text));
        break;
    case TItemCode::Eval:
        // The exception ends the run unless a repeat is running, where it ends only that copy.
        if (!values_.EvalFunction(item.FunctionName, item.Text))
            throw std::runtime_error("arithmetic failure");
        break;
    case TItemCode::RepeatPage:
        repeatPage(item, next);
        break;
    case TItemCode::NextRecord:
    case TItemCode::PrevRecord:
        // Inside a repeat, stepping past the last record ends the range being run: next becomes
        // Count()+1, which is beyond any b, so the loop in runItems exits. For example, with
        // RecordCount 5 and RecNo 5 no step is taken.
        if (inRepeat_ && Items.Table.RecordCount > 0 && Items.Table.RecNo >= Items.Table.RecordCount) {
            next = Items.Count() + 1;
            break;
        }
        values_.StepTable(item.Value, code == TItemCode::NextRecord);
        break;
    case TItemCode::TableCall:
        values_.TableReference(item.SecondName);
        break;
    case TItemCode::PrepareSql:
        values_.PrepareQuery(item.ProcName, item.Params);
        break;
    case TItemCode::Message:
        message(index, item);
        break;
    case TItemCode::EndText:
        Items.InTextBlock = false;
        break;
    case TItemCode::Black:
    case TItemCode::Color:
        // The setting lives in process-wide script state, so it outlasts this job.
        TProcessScriptState::current().BlackAndWhite = code == TItemCode::Black;
        break;
    case TItemCode::Transparent:
    case TItemCode::NoTransparent:
        Report.Transparent = code == TItemCode::Transparent;
        break;
    case TItemCode::Fill:
    case TItemCode::NoFill:
        job.FillOn = code == TItemCode::Fill;
        break;
    default:
        break;
    }
}

// ---- drawing ---------------------------------------------------------------------

void TfrmScript::textItem(TPrintItem& item, const Geometry& g)
{
    if (item.OwnFont) {
        Report.PushFont();
        Report.SetFontName(item.FontName);
        Report.SetFontSize(item.FontSize);
        Report.SetFontStyle(item.FontStyle);
        Report.SetFontColor(toColor(item.Color));
    }
    // A "P" item prints its parameter; "P0" (or no number) has none and prints nothing.
    QString text = !item.ParamItem     ? values_.EvaluateByPrefix(item.Text)
                   : item.ParamNr > 0 ? values_.ParamValue(item.ParamNr)
                                      : QString();
    // With ZeroBlank set, a zero value such as "0,00" prints as nothing.
    if (item.ZeroBlank && isZero(text))
        text.clear();
    // Value keeps the text exactly as printed, after evaluation and zero blanking.
    item.Value = text;
    const bool angled = !item.Angle.isEmpty();
    if (angled)
        Report.SetFontAngle(rounded(value(item.Angle)));

    double printedWidth = -1; // measured at the size a clipped text was fitted with
    // A positive width wraps the text, or fits it when Clip is set. Otherwise the text is written
    // on one line, aligned at x.
    if (g.w > 0) {
        if (!item.Clip) {
            const PagingWhileWrapping paging(Report);
            Report.WriteWrapped(text, g.y, g.x, g.x + g.w);
        } else {
            // fitText may shrink the font; the original size is restored only after the fitted
            // text has been measured.
            const int size = Report.font().size;
            double drop = 0;
            // A cut parameter text records its number in CutBoxes. A literal text, with ParamNr 0,
            // is cut without being recorded.
            if (!fitText(Report, text, std::abs(g.w), drop) && item.ParamNr > 0)
                CutBoxes.push_back(item.ParamNr);
            // drop lowers the smaller text so it shares a baseline with the full-size text around
            // it.
            Report.WriteText(text, g.y + drop, g.x);
            printedWidth = Report.TextWidth(text);
            Report.SetFontSize(size);
        }
    } else {
        try {
            if (item.Align == u'C')
                Report.WriteTextCentred(text, g.y, g.x);
            else if (item.Align == u'R')
                Report.WriteTextRight(text, g.y, g.x);
            else
                Report.WriteText(text, g.y, g.x);
        } catch (const TMWDocumentStop&) {
            throw;
        } catch (...) {
            // When an aligned write fails, the text is written left-aligned at x instead; a user
            // stop still propagates.
            Report.WriteText(text, g.y, g.x);
        }
    }

    const double width = printedWidth >= 0 ? printedWidth : Report.TextWidth(text);
    // In pixels the width is a whole number; in other units it has two decimals with the regional
    // separator, so 12.346 becomes "12.35" or "12,35".
    item.WProperty = Items.Job.Unit == TMeasure::Pixels
                         ? QString::number(rounded(width))
                         : RegionalSettings::current().formatFixed(width, 2);
    if (item.OwnFont)
        Report.PopFont();
    if (angled)
        Report.SetFontAngle(0);
}

void TfrmScript::boxItem(const TPrintItem& item, const Geometry& g, bool filled)
{
    // An empty radius means square corners; a radius of 0 or less does too.
    const double radius = item.Radius.isEmpty() ? 0 : value(item.Radius);
    const QColor colour = toColor(item.Color);
    // Only a Box with fill on is filled, in the item's colour, and no frame is drawn.
    if (filled) {
        if (radius > 0)
            Report.FillRoundBox(item.LineWidth, colour, g.x, g.y, g.x + g.w, g.y + g.h, radius);
        else
            Report.FillBox(item.LineWidth, colour, g.x, g.y, g.x + g.w, g.y + g.h);
        return;
    }
    // Only a Rectangle sets the pen colour; a Box frame keeps whatever pen colour was set last.
    if (item.Code == TItemCode::Rectangle)
        Report.SetPenColor(colour);
    if (radius > 0)
        Report.DrawRoundFrame(item.LineWidth, g.x, g.y, g.x + g.w, g.y + g.h, radius);
    else
        Report.DrawFrame(item.LineWidth, g.x, g.y, g.x + g.w, g.y + g.h);
}

void TfrmScript::pictureItem(const TPrintItem& item, const Geometry& g)
{
    // With graphics off, pictures are skipped without any note.
    if (!Items.Job.GraphicsOn)
        return;
    const QString path = script::resolveFile(item.FileName, PictureDir);
    if (!QFileInfo(path).isFile())
        return;
    static const QStringList kExtensions{QStringLiteral("JPG"), QStringLiteral("JPEG"), QStringLiteral("BMP"),
                                         QStringLiteral("GIF"), QStringLiteral("WMF"), QStringLiteral("ICO")};
    // Suffixes are compared in upper case, so "photo.jpg" passes; a file with any other suffix is
    // skipped without a note.
    if (!kExtensions.contains(QFileInfo(path).suffix().toUpper()))
        return;
    const PictureFile file = loadPicture(path);
    if (file.status == PictureLoad::Missing)
        return;
    if (file.status != PictureLoad::Loaded || !file.picture || !file.picture->drawable()) {
        // A metafile, a GIF, a damaged file: the printout goes on without it, and the
        // user learns which pictures are missing from it.
        const QString reason = file.picture ? file.picture->error() : file.error;
        const QString note = QFileInfo(path).fileName() + QStringLiteral(" (") + reason + u')';
        // A picture repeated on many pages is listed only once.
        if (!skippedPictures_.contains(note))
            skippedPictures_ << note;
        return;
    }
    // A W or H of 0 takes the picture's own size in pixels, converted to units.
    const double w = g.w != 0 ? g.w : Report.PixelsToUnitsX(file.picture->width());
    const double h = g.h != 0 ? g.h : Report.PixelsToUnitsY(file.picture->height());
    Report.DrawPicture(file.picture, g.x, g.y, w, h);
}

void TfrmScript::textLine(const TPrintItem& item)
{
    const QString line = item.Text;
    // A line beginning with "STR " (in any case, after trimming) is evaluated as an expression;
    // any other line only has its parameters substituted.
    const QString text = script::upper(script::trimmed(line)).startsWith(QStringLiteral("STR "))
                             ? values_.EvaluateByPrefix(line)
                             : values_.SubstituteParams(line);
    // The line wraps at the right margin, and the cursor then continues from wherever the wrapping
    // ended.
    Report.WriteWrapped(text, textY_, textX_, Report.PageWidth() - Report.RightMargin());
    textY_ = Report.CurrentY();
    overflowCheck();
}

void TfrmScript::overflowCheck()
{
    // Text in the header or footer never turns the page, which also keeps a page break from
    // re-entering them.
    if (inHeaderOrFooter(currentProc_))
        return;
    const int y = Report.UnitsToPixelsY(textY_);
    const int footer = Report.UnitsToPixelsY(Items.Job.FooterHeight);
    const int line = Report.UnitsToPixelsY(Report.LineHeight());
    // The check is done in pixels: the page turns once the cursor is within one line plus the
    // footer of the bottom of the printable area.
    if (y > Report.PrintableSize().height() - footer - line) {
        pageBreak(std::nullopt);
        // Writing continues right below the header on the new page.
        textY_ = Items.Job.HeaderHeight;
    }
}

// ---- procedures and repetition --------------------------------------------------

void TfrmScript::callProcedure(const QString& name, double x, double y)
{
    const auto found = procedures_.constFind(name);
    if (found == procedures_.constEnd())
        return;
    // procedures_ holds 0-based item indexes, while runItems takes 1-based numbers, hence the +1.
    int first = found->first + 1, last = found->second + 1;
    // Call items at either end of the body are left out; a body made only of Call items runs
    // nothing and costs no budget.
    while (first <= last && Items.Item(first - 1).Code == TItemCode::Call)
        ++first;
    while (last >= first && Items.Item(last - 1).Code == TItemCode::Call)
        --last;
    if (first > last)
        return;
    // Every way a run goes deeper comes here: a call, and the header and footer of a
    // page that a call may turn.
    const int line = line_;
    // Entering is matched by LeaveCall in restore, which runs on a normal return and on any
    // exception.
    budget_.EnterCall(name, line);
    TJobState& job = Items.Job;
    const QString savedProc = currentProc_;
    const double savedDX = job.DX, savedDY = job.DY;
    currentProc_ = name;
    // x and y go into both the live offset and CallDX/CallDY, the base that Dx and Dy items build
    // on, so nested calls add up.
    job.DX += x;
    job.DY += y;
    job.CallDX += x;
    job.CallDY += y;
    auto restore = [&] {
        job.CallDX -= x;
        job.CallDY -= y;
        job.DX = savedDX;
        job.DY = savedDY;
        currentProc_ = savedProc;
        // line_ is put back so that budget errors after the call name the calling line.
        line_ = line;
        budget_.LeaveCall();
    };
    try {
        runItems(first, last);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

int TfrmScript::labelIndex(const QString& name) const
{
    // The first matching label wins; the result is a 1-based item number, or 0 when no label has
    // that name.
    for (int i = 0; i < Items.Count(); ++i)
        if (Items.Item(i).Code == TItemCode::Label && Items.Item(i).Value == name)
            return i + 1;
    return 0;
}

void TfrmScript::repeatLabels(const TPrintItem& item)
{
    // Repeats do not nest: a Repeat reached inside another repeat does nothing.
    if (inRepeat_)
        return;
    int n = rounded(value(item.W));
    // A W of 0 means one copy; a negative W gives none.
    if (n == 0)
        n = 1;
    const int start = labelIndex(item.Value);
    const int end = labelIndex(item.FileName);
    if (start == 0 || end == 0 || end < start)
        return;
    TJobState& job = Items.Job;
    const double dx = value(item.X), dy = value(item.Y);
    const double originX = job.OriginX, originY = job.OriginY;
    inRepeat_ = true;
    auto restore = [&] {
        job.OriginX = originX;
        job.OriginY = originY;
        inRepeat_ = false;
    };
    for (int k = 0; k < n; ++k) {
        // The origin shifts before each copy, so copy k is offset by k+1 steps; for example, X=0,
        // Y=20, W=2 runs the block at origins +20 and +40.
        job.OriginX += dx;
        job.OriginY += dy;
        try {
            runItems(start, end);
        } catch (const TMWDocumentStop&) {
            restore();
            throw;
        } catch (...) {
            // One copy that fails does not stop the others.
        }
    }
    restore();
}

void TfrmScript::repeatPage(const TPrintItem& item, int& next)
{
    // The condition, which runItems has already found true, controls the loop this jump makes; the
    // page counter limit stops it regardless.
    if (item.Condition.isEmpty() || inRepeat_ || Items.PageCounter >= 999999)
        return;
    const int page = rounded(value(item.W));
    int target = 1;
    // The target is the first item, other than a page break or an item of the internal procedure,
    // that belongs to page W; when there is none, the run restarts at item 1.
    for (int i = 0; i < Items.Count(); ++i) {
        const TPrintItem& candidate = Items.Item(i);
        if (candidate.Code != TItemCode::Page && candidate.ProcName != QStringView(kInternalVar)
            && candidate.Page == page) {
            target = i + 1;
            break;
        }
    }
    pageBreak(std::nullopt);
    // runItems continues from target, which is usually earlier, so the page's items run again on
    // the new page.
    next = target;
}

void TfrmScript::message(int index, const TPrintItem& item)
{
    const QString value = values_.EvaluateByPrefix(item.Text);
    // The number shown is the item's 1-based position, together with the expression and its
    // evaluated value.
    dialogs::message(dialogs::Kind::Information, QStringLiteral("Command nr: ") + QString::number(index)
                                                     + QStringLiteral("\nExpression: ") + item.Text
                                                     + QStringLiteral("\n\n") + value);
}

} // namespace quarn
