/*
 * Turns the colour and paper-size words of a script into values. A colour is a name from the
 * table, "SHADE" followed by a grey level, or a number; a paper size is a name mapped to a
 * paper-list index.
 */
#include "print/script/ScriptColors.h"

#include "print/script/JobState.h"
#include "print/script/ScriptText.h"

namespace quarn::script {

namespace {

struct NamedColor {
    const char16_t* name;
    TScriptColor color;
};

constexpr NamedColor kColors[] = {
    {u"BLACK", 0x000000},  {u"WHITE", 0xFFFFFF}, {u"GRAY", 0x808080},   {u"SILVER", 0xC0C0C0},
    {u"GREEN", 0x008000},  {u"RED", 0x0000FF},   {u"NAVY", 0x800000},   {u"BLUE", 0x800000},
    {u"MAROON", 0x000080}, {u"OLIVE", 0x008080}, {u"PURPLE", 0x800080}, {u"TEAL", 0x808000},
    {u"LIME", 0x00FF00},   {u"FUCHSIA", 0xFF00FF}, {u"AQUA", 0xFFFF00},
};

constexpr TScriptColor kWhite = 16777215;

} // namespace

TScriptColor readColor(QStringView text, bool blackAndWhite)
{
    const QString t = upper(trimmed(text));
    for (const NamedColor& c : kColors)
        if (t == QStringView(c.name))
            return c.color;
    // The same level goes into all three bytes, keeping only the low byte. For example, "SHADE300"
    // uses 300 & 0xFF = 44.
    if (t.startsWith(u"SHADE")) {
        const int n = intDef(QStringView(t).mid(5), 0) & 0xFF;
        return n | (n << 8) | (n << 16);
    }
    const int n = intDef(t, 0);
    // Names and shades return above, so the black-and-white mode turns only numeric colours other
    // than white into 0.
    if (blackAndWhite && n != kWhite)
        return 0;
    return n;
}

bool readPaperSize(QStringView text, int& index)
{
    struct Paper {
        const char16_t* name;
        int index;
    };
    static constexpr Paper kPapers[] = {
        {u"A3", psA3}, {u"A4", psA4}, {u"A5", psA5},       {u"B5", psB5},       {u"C5", psC5},
        {u"C6", psC6}, {u"DL", psDL}, {u"LETTER", psLetter}, {u"LEGAL", psLegal},
    };
    for (const Paper& p : kPapers) {
        // The text must match a name exactly, in the case written. No match leaves index
        // unchanged.
        if (text == QStringView(p.name)) {
            index = p.index;
            return true;
        }
    }
    return false;
}

} // namespace quarn::script
