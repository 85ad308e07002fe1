#pragma once
// One item of a read print script: what a script line asks for, with its texts kept
// as written so that they are evaluated when the script runs.

#include "print/engine/FontStyle.h"

#include <QString>

#include <cstdint>

namespace quarn {

// Command codes of script items.
enum class TItemCode : int {
    None = 0,        // the line leaves no item
    Text = 1,        // "T" or "P" item
    Rectangle = 2,   // "R"
    Box = 3,         // "B"
    Picture = 4,     // "I"
    Line = 5,        // "L"
    Page = 6,        // "PAGE"
    Pos = 7,         // key "POS" in a text block
    Font = 8,        // key "FONT"
    TextLine = 9,    // a line of a text block
    EmptyTextLine = 10,
    Back = 11,       // "BACK" in a text block
    Dx = 12,
    Dy = 13,
    Label = 14,
    Repeat = 15,
    BlockStart = 16, // "PROCEDURE", "HEADER", "FOOTER", "SQL"
    BlockEnd = 17,   // "ENDPROC", "EXIT", "ENDHEADER", "ENDFOOTER"
    Call = 18,       // "CALL" of a procedure
    RepeatCall = 19,
    Set = 20,        // "SET", and the value items of parameters and table variables
    Eval = 21,
    RepeatPage = 22,
    NextRecord = 23,
    PrevRecord = 24,
    TableCall = 25,  // "CALL" of a table command
    PrepareSql = 26,
    Message = 27,
    TextBlock = 28,  // "TEXT"
    EndText = 29,
    Black = 30,
    Color = 31,
    Transparent = 32,
    NoTransparent = 33,
    Fill = 34,
    NoFill = 35,
};

// Colours are 0x00BBGGRR values; 16777215 is white.
using TScriptColor = std::int32_t;

struct TPrintItem {
    TItemCode Code = TItemCode::None;

    // Geometry texts. For "PAGE" X and Y are the page origin; for "REPEAT",
    // "REPEATCALL" and "REPEATPAGE" W holds the count or the page number.
    QString X = QStringLiteral("0");
    QString Y = QStringLiteral("0");
    QString W = QStringLiteral("0");
    QString H = QStringLiteral("0");
    QString Radius;
    bool Clip = false;      // "X" suffix of a text item's width
    bool ZeroBlank = false; // "E" suffix: a value equal to zero prints nothing
    // Starts as the width text; after a text item prints, the printed width.
    QString WProperty;
    QChar Align = u'L'; // "L", "R" or "C"
    QString Angle;
    int ParamNr = 0;        // n of a "P"n item
    bool ParamItem = false; // a "P" item: prints its parameter (none when n is not above 0)
    int LineWidth = 1;

    // Computed at run time. As read it holds the argument of a few commands: the
    // target of "CALL" and "REPEATCALL", the name of a "LABEL", the start label of
    // "REPEAT", the table of "NEXTRECORD" and "PREVRECORD".
    QString Value;
    QString FileName; // picture file name; end label of "REPEAT"
    QString Name;     // from "NAME" in a definition, or the target of "SET"
    QString FunctionName; // of an "EVAL" line

    QString FontName;
    int FontSize = 0;
    std::uint8_t FontStyle = 0; // TFontStyle bits
    TScriptColor Color = 0;
    bool OwnFont = false; // the item gives its own font part

    // The procedure, "#HEADER" or "#FOOTER" block the line belongs to (empty for the
    // main body); for "SQL" and "PREPARESQL" the query name; "INTERNALVAR" for the
    // value items of parameters.
    QString ProcName;
    QString SecondName; // table name of an "SQL" block; target of a table "CALL"
    QString SqlText;    // statement collected by an "SQL" block
    QString Params;     // parameter of "PREPARESQL" and of a table "CALL"
    QString Condition;  // of an "IF" prefix; empty = always
    // The text or expression to print; the arguments of "EVAL"; the expression of
    // "SET" and "MESSAGE".
    QString Text;
    int Page = 0; // "PAGE" lines read before this line
    int Line = 0; // the line of its file the item was read from (1-based)
};

inline constexpr char16_t kInternalVar[] = u"INTERNALVAR";

} // namespace quarn
