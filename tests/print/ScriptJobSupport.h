#pragma once
// Fixtures for the print job: a script written to a private folder, run with numbered
// parameters into a PDF target, the recorded pages kept for the test (taken when the
// job ends, so every footer is in), and the dialog seam answering every question.

#include "PageEngineSupport.h"
#include "ScriptTestSupport.h"

#include "print/printer/ScriptJob.h"

#include <QPair>

#include <vector>

namespace quarn::test {

// A text as recorded, in millimetres from the sheet's corner.
struct PlacedText {
    QString text;
    double x, y;
};

class ScriptJobTest : public ScriptTest {
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        job.Report.setTarget(&target);
        job.Report.setScreenResolution(96);
        job.Report.showPreview = [this](TMWPrintObject& engine) {
            pages.clear();
            for (int n = 1; n <= engine.pageCount(); ++n)
                pages.push_back(engine.pages().page(n));
        };
    }

    // Runs the script as a preview (no file); true when the job succeeded.
    bool run(const QString& script, const QStringList& params = {}, const QString& filter = {})
    {
        job.ScriptFile = write(QStringLiteral("job.scr"), script);
        job.Params = params;
        job.PageFilter = filter;
        pages.clear();
        return job.Execute(true);
    }

    std::vector<PlacedText> texts(int page) const
    {
        std::vector<PlacedText> result;
        for (const TMWText& t : commandsOf<TMWText>(pages.at(static_cast<std::size_t>(page - 1))))
            result.push_back({t.text, t.x * 25.4, t.y * 25.4});
        return result;
    }
    QStringList words(int page) const
    {
        QStringList result;
        for (const PlacedText& t : texts(page))
            result << t.text;
        return result;
    }
    QStringList messages() const
    {
        QStringList result;
        for (const dialogs::Request& request : answers.asked())
            result << request.text;
        return result;
    }

    QString pdfPath() const { return dir_.filePath(QStringLiteral("out.pdf")); }

    dialogs::ScriptedAnswers answers;
    TMWPdfTarget target{dir_.filePath(QStringLiteral("out.pdf"))};
    TfrmScript job;
    std::vector<TMWPageList> pages;
};

} // namespace quarn::test
