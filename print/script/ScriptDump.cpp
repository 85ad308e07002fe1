/*
 * Writes a read script as text. DumpScript puts the job settings, the default line width and the
 * black-and-white mode on one line, then numbers the items from 1 and hands each one to DumpItem.
 * DumpItem compares every field with a default-constructed item and writes only the fields that
 * differ, as name=value pairs. Texts are quoted and escaped so that no value can break its line.
 */
#include "print/script/ScriptDump.h"

namespace quarn {

namespace {

QString quoted(const QString& text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        // A quote or backslash gets a backslash in front, and any control character becomes \xNN
        // with two hex digits (a line feed gives \x0a), so each item stays on one line.
        if (c == u'"' || c == u'\\') {
            out += u'\\';
            out += c;
        } else if (c.unicode() < 32) {
            out += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            out += c;
        }
    }
    return out + u'"';
}

QString colorText(TScriptColor color)
{
    // Colours in the 24-bit range print as "$" and six upper-case hex digits, so 255 gives
    // "$0000FF"; negative or larger values print in decimal.
    if (color >= 0 && color <= 0xFFFFFF)
        return QStringLiteral("$%1").arg(color, 6, 16, QLatin1Char('0')).toUpper();
    return QString::number(color);
}

QString styleText(std::uint8_t style)
{
    // One letter per set style bit, in the order B, I, U, S; no bits give an empty text.
    QString s;
    if (style & fsBold)
        s += u'B';
    if (style & fsItalic)
        s += u'I';
    if (style & fsUnderline)
        s += u'U';
    if (style & fsStrikeOut)
        s += u'S';
    return s;
}

QString unitText(TMeasure unit)
{
    switch (unit) {
    case TMeasure::Millimetres: return QStringLiteral("mm");
    case TMeasure::Inches: return QStringLiteral("inch");
    case TMeasure::Pixels: return QStringLiteral("pix");
    }
    return {};
}

} // namespace

QString DumpItem(const TPrintItem& item)
{
    // A single default item, built once, is the baseline for every call.
    static const TPrintItem fresh;
    QString out = QStringLiteral("code=%1").arg(static_cast<int>(item.Code));
    auto text = [&](const char* name, const QString& value, const QString& initial) {
        if (value != initial)
            out += QStringLiteral(" %1=%2").arg(QLatin1String(name), quoted(value));
    };
    auto number = [&](const char* name, long long value, long long initial) {
        if (value != initial)
            out += QStringLiteral(" %1=%2").arg(QLatin1String(name)).arg(value);
    };
    number("page", item.Page, fresh.Page);
    text("proc", item.ProcName, fresh.ProcName);
    text("if", item.Condition, fresh.Condition);
    text("x", item.X, fresh.X);
    text("y", item.Y, fresh.Y);
    text("w", item.W, fresh.W);
    text("h", item.H, fresh.H);
    text("radius", item.Radius, fresh.Radius);
    number("clip", item.Clip, fresh.Clip);
    number("zeroblank", item.ZeroBlank, fresh.ZeroBlank);
    text("wprop", item.WProperty, fresh.WProperty);
    if (item.Align != fresh.Align)
        out += QStringLiteral(" align=%1").arg(item.Align);
    text("angle", item.Angle, fresh.Angle);
    number("param", item.ParamNr, fresh.ParamNr);
    // The number lambda skips a parameter number equal to the default, so without this line such
    // an item would show no param field at all.
    if (item.ParamItem && item.ParamNr == fresh.ParamNr)
        out += QStringLiteral(" param=0"); // a "P" item without a parameter: it prints nothing
    number("linewidth", item.LineWidth, fresh.LineWidth);
    text("value", item.Value, fresh.Value);
    text("file", item.FileName, fresh.FileName);
    text("name", item.Name, fresh.Name);
    text("function", item.FunctionName, fresh.FunctionName);
    text("font", item.FontName, fresh.FontName);
    number("size", item.FontSize, fresh.FontSize);
    if (item.FontStyle != fresh.FontStyle)
        out += QStringLiteral(" style=") + styleText(item.FontStyle);
    if (item.Color != fresh.Color)
        out += QStringLiteral(" color=") + colorText(item.Color);
    number("ownfont", item.OwnFont, fresh.OwnFont);
    text("second", item.SecondName, fresh.SecondName);
    text("sql", item.SqlText, fresh.SqlText);
    text("params", item.Params, fresh.Params);
    text("text", item.Text, fresh.Text);
    return out;
}

QString DumpScript(const TPrintItems& items)
{
    const TJobState& job = items.Job;
    // The line width and the black-and-white mode come from the process-wide script state, not
    // from the items.
    const TProcessScriptState& process = TProcessScriptState::current();
    QString out = QStringLiteral("script name=%1 unit=%2 paper=%3 landscape=%4 graphics=%5 header=%6 footer=%7 "
                                 "linewidth=%8 bw=%9\n")
                      .arg(quoted(items.DocumentName()), unitText(job.Unit))
                      .arg(job.PaperSize)
                      .arg(int(job.Landscape))
                      .arg(int(job.GraphicsOn))
                      .arg(job.HeaderHeight)
                      .arg(job.FooterHeight)
                      .arg(process.DefaultLineWidth)
                      .arg(int(process.BlackAndWhite));
    // Items are numbered from 1, one per line, and each line ends with a line feed.
    for (int i = 0; i < items.Count(); ++i)
        out += QString::number(i + 1) + u' ' + DumpItem(items.Item(i)) + u'\n';
    return out;
}

} // namespace quarn
