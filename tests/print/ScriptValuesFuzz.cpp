// Any bytes as script values: the input is read as a script and, as a whole, used as
// a condition, an expression, a name, a text-block line, "EVAL" arguments and a data
// file. Nothing crashes and nothing runs away.

#include "print/eval/ScriptValues.h"
#include "print/script/JobState.h"
#include "print/script/PrintItems.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.txt"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(bytes);
    }
    quarn::TProcessScriptState::current() = quarn::TProcessScriptState();
    quarn::TPrintItems items;
    items.OnMessage = [](const QString&) {};
    items.Read(path, QString());
    items.AddParamItems({"1=12,5", "2=", "3=Jan", "5=-1234,56"});
    items.DataFile = path;

    quarn::TScriptValues values(items);
    const QString text = QString::fromLatin1(bytes);
    (void)values.Condition(text);
    (void)values.EvaluateByPrefix(text);
    (void)values.EvaluateByPrefix(QStringLiteral("STR ") + text);
    (void)values.EvaluateByPrefix(QStringLiteral("EVAL ") + text);
    (void)values.EvaluateByPrefix(QStringLiteral("FORMAT ") + text);
    (void)values.CoordinateValue(text);
    (void)values.SubstituteParams(text);
    (void)values.Lookup(text);
    for (const char* fn : {"ROUND", "INC", "INT", "FRAC", "ODD", "UPCASE", "LOCASE", "TRIM", "COPY", "PAD",
                           "LEFTPAD", "SAY", "FORMAT"})
        (void)values.EvalFunction(QString::fromLatin1(fn), QStringLiteral("[1],") + text);
    const QString firstWord = text.section(u' ', 0, 0).left(40);
    values.StepTable(firstWord, true);
    values.StepTable(firstWord, false);
    values.PrepareQuery(firstWord, text);

    // The texts of the items read, as the interpreter would evaluate them.
    for (int i = 0; i < items.Count() && i < 40; ++i) {
        const quarn::TPrintItem& item = items.Item(i);
        (void)values.Condition(item.Condition);
        (void)values.EvaluateByPrefix(item.Text);
        (void)values.CoordinateValue(item.X);
        (void)values.CoordinateValue(item.W);
        if (item.Code == quarn::TItemCode::Set)
            values.Assign(item.Name, values.EvaluateByPrefix(item.Text));
        if (item.Code == quarn::TItemCode::Eval)
            (void)values.EvalFunction(item.FunctionName, item.Text);
    }
    items.CloseQueries();
    return 0;
}
