#pragma once
// TfrmScript: one print job of the script printer. It holds the page engine, the read
// script and the parameter list; a print or a preview reads the script, runs it once
// from top to bottom — every drawing goes into the engine's recorded pages — and lets
// the engine print the pages or show them in its preview window.
//
// The job is never shown; it is a plain object that the script printer owns.

#include "print/engine/PrintObject.h"
#include "print/eval/ScriptValues.h"
#include "print/printer/RunLimits.h"
#include "print/script/PrintItems.h"

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace quarn {

// A form printed after the job's own in the same document (an attachment of a return):
// its script, its description and its parameters ("n=value"). All its pages are
// printed, numbered by its own script as when it is printed alone.
struct TScriptPart {
    QString ScriptFile;
    QString Description;
    QStringList Params;
};

class TfrmScript {
public:
    TfrmScript();
    ~TfrmScript();
    TfrmScript(const TfrmScript&) = delete;
    TfrmScript& operator=(const TfrmScript&) = delete;

    TMWPrintObject Report;
    TPrintItems Items;

    // Lines "n=value" in the order added.
    QStringList Params;
    QString PageFilter;
    // Forms whose pages follow the job's own (PageFilter chooses among the job's own
    // pages only); the document takes the sheet of the job's script.
    std::vector<TScriptPart> Parts;
    QString ScriptFile;
    QString DataFile;
    QString Description;
    // The document information of the target (see TScriptPrinter).
    QString DocumentTitle;
    QString DocumentSubject;
    QString Caption = QStringLiteral("Drukowanie");
    int Copies = 1;
    bool ShowPrintDialog = false;
    // Where picture files named without a folder are looked for.
    QString PictureDir;
    // How much one job may do; a job that goes past a limit ends with a message naming
    // the script line, and nothing is printed, shown or written.
    TRunLimits Limits;
    // Called for every item the run takes up, with the page being recorded (so it must
    // be quick: a single item may take long, the text it prints being long); false
    // stops the job as a limit does, without a message.
    std::function<bool(int page)> OnProgress;
    // The parameters of the last run whose text had to be cut to its width even at the
    // smallest size, in the order printed; Execute names them in a warning before the
    // pages are printed or shown.
    std::vector<int> CutBoxes;

    // Reads and runs the script into the engine's pages, then prints them (preview
    // false) or shows them (preview true). False when the script could not be read or
    // held nothing to print (no document is started then), when the engine could not
    // start a document, when an item failed, or when the job was stopped.
    bool Execute(bool preview);

    // Reads the script and runs it into a started document without ending it (the
    // pages stay in Report for whoever looks at them); for Execute and the tests.
    // False as Execute; a stopped job has no document left.
    bool Record();
    // Ends the started document: prints or previews, then puts the copies back.
    // False when the document could not be shown or printed, or was stopped.
    // `appended`: pages recorded by other jobs (RecordPart), after the job's own.
    bool Finish(bool preview, std::vector<TMWPages> appended = {});

private:
    struct Offsets {
        double x = 0, y = 0;
    };
    struct Geometry {
        double x = 0, y = 0, w = 0, h = 0;
    };

    bool readScript();
    // Records each of Parts in a job of its own; false (the document dropped) when
    // one fails or is stopped. `cut` gets their cut boxes named with their form.
    bool recordParts(std::vector<TMWPages>& pages, QStringList& cut);
    QString nothingToPrint();
    // Ends the document without output and says why (unless the user stopped it).
    void abandon(const TMWDocumentStop& stop);
    void noteSkippedPictures();
    void resetJob();
    void run();
    // Runs items a to b (1-based); true when an "ENDPROC" or "EXIT" ended the run.
    bool runItems(int a, int b);
    void runItem(int index, int& next);
    Geometry geometry(const TPrintItem& item);
    double value(const QString& text);

    void textItem(TPrintItem& item, const Geometry& g);
    void pictureItem(const TPrintItem& item, const Geometry& g);
    void boxItem(const TPrintItem& item, const Geometry& g, bool filled);
    void textLine(const TPrintItem& item);
    void overflowCheck();

    void pageBreak(std::optional<QPair<double, double>> origin);
    void onNewPage();
    void afterNewPage();
    void runHeader();
    void runFooter();

    void callProcedure(const QString& name, double x, double y);
    void repeatLabels(const TPrintItem& item);
    int labelIndex(const QString& name) const;
    void repeatPage(const TPrintItem& item, int& next);
    void message(int index, const TPrintItem& item);

    TScriptValues values_{Items};
    QString currentProc_;
    bool inRepeat_ = false;
    double textX_ = 20, textY_ = 20;
    std::optional<QPair<double, double>> pendingOrigin_;
    QHash<QString, QPair<int, int>> procedures_;
    int savedCopies_ = 1;
    bool started_ = false;
    TRunBudget budget_;
    int line_ = 0; // the script line of the item being carried out
    // Pictures left out because they cannot be drawn: file name and reason.
    QStringList skippedPictures_;
};

} // namespace quarn
