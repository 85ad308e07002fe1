#pragma once
// What both command-line programs share: the usage text, the messages and exit
// statuses, the list of forms and the computation of declarations. "zefo" runs the
// commands that need no more than the core libraries itself (they are what scripts run
// by the thousand) and hands every other command to "zefo-commands", which loads the
// printing, register and archive libraries too.

#include "interfaces/IQuarnDruk.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace quarn::cli {

inline constexpr int kUsage = 1;
inline constexpr int kFailed = 2;
inline constexpr int kCheckFound = 3;

// The file name of the program running every command.
inline constexpr const char* kAllCommandsProgram = "zefo-commands";

// Every command and option, in Polish under a Polish locale, else in English.
const char* usageText();

// Reads an encoding option's value ("utf-8" or "cp1250") into cp1250; false for another.
bool encodingArg(const QString& value, bool* cp1250);
// Reads a --copies value (1 to 999) into copies; false for another.
bool copiesArg(const QString& value, int* copies);
// The problem (if any) and the usage text on standard error; kUsage.
int usage(const QString& problem = {});
// The message on standard error; kFailed.
int fail(const QString& message);
void warn(const QString& where, const QStringList& warnings);

// Qt's own notes (a missing runtime folder, the offscreen platform's limits) are not
// the user's business; what goes wrong in the program itself still reaches stderr.
// ZEFO_DEBUG set keeps them all.
void quietenQt();

// zefo forms
int listForms();

enum class Output { Values, Check, Print };
// Where a printout goes: a PDF file, or a printer queue with the number of copies.
struct PrintDestination {
    QString pdfFile;
    QString printer;
    int copies = 1;
};
using PrintToPdf = bool (*)(IQuarnDruk* form, const QVector<int>& pages, const PrintDestination& to, QString* error);

// zefo compute / check / print with the command's arguments; print needs `print`.
int computeCommand(const QStringList& args, Output output, PrintToPdf print = nullptr);

} // namespace quarn::cli
