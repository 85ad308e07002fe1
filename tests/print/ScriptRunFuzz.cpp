// Any bytes as a print script, run as a print job: read, carried out into recorded
// pages with form values drawn from the input, and ended on a target that draws
// nothing. No input may crash, run away or take memory without bound: the job's own
// limits end it, set low here so that every input stays short (the call depth is the
// program's own, so the stack it allows is what is tried).

#include "platform/Dialogs.h"
#include "print/engine/PrintTarget.h"
#include "print/printer/ScriptJob.h"
#include "print/script/JobState.h"
#include "tests/support/FuzzSupport.h"

#include <QRegularExpression>
#include <QSet>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <random>

namespace {

// Takes the document and never draws it: a preview that shows nothing.
class NothingTarget : public quarn::TMWPrintTarget {
public:
    bool exists(bool) const override { return true; }
    quarn::TMWPaperSetting paper() const override { return paper_; }
    void setPaper(const quarn::TMWPaperSetting& paper) override { paper_ = paper; }
    int copies() const override { return copies_; }
    void setCopies(int copies) override { copies_ = copies; }
    bool choosePages(int pageCount, quarn::TMWPageRange& range) override
    {
        range = {1, pageCount};
        return true;
    }
    QPagedPaintDevice* begin(const QString&) override { return nullptr; }
    quarn::TMWDeviceMeasures measures() const override
    {
        quarn::TMWDeviceMeasures m;
        m.resolutionX = m.resolutionY = m.fontResolution = 600;
        m.physicalWidth = 4961; // A4 at 600 pixels per inch
        m.physicalHeight = 7016;
        return m;
    }
    bool finish() override { return false; }
    void abort() override {}
    QString errorString() const override { return QStringLiteral("nothing is drawn"); }

private:
    quarn::TMWPaperSetting paper_;
    int copies_ = 1;
};

// Box values as forms give them, and texts no form gives.
const char* const kValues[] = {
    "", "", "", "0", "0,00", "0.00", "1234,56", "-1234,56", "12", "X", "x", "Jan Kowalski", "ŁÓDŹ żółć",
    "'", "[1]", "STR A+A", "EVAL 1/0", "=", "}", "{", "999999999999999999999", "1e308", "-0", " 5 ", "12-34",
};

std::uint32_t fnv1a(QByteArrayView bytes)
{
    std::uint32_t hash = 2166136261u;
    for (char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// "n=value" for every parameter number the script names ("P12", "[12]"), the values
// drawn from the table (with a long text now and then), the same for the same input.
QStringList formValues(QByteArrayView bytes)
{
    std::mt19937 random(fnv1a(bytes));
    static const QRegularExpression kNumbers(QStringLiteral("(?:P|\\[)\\s*(\\d{1,6})"),
                                             QRegularExpression::CaseInsensitiveOption);
    const QString text = QString::fromLatin1(bytes.data(), bytes.size());
    QSet<int> seen;
    QStringList params;
    for (auto match = kNumbers.globalMatch(text); match.hasNext() && params.size() < 2000;) {
        const int n = match.next().captured(1).toInt();
        if (seen.contains(n))
            continue;
        seen.insert(n);
        const std::size_t pick = random() % (std::size(kValues) + 2);
        QString value = pick < std::size(kValues) ? QString::fromUtf8(kValues[pick])
                                                  : QString(pick == std::size(kValues) ? 300 : 20000, u'W');
        params << QString::number(n) + u'=' + value;
    }
    return params;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    quarn::test::ensureApplication();
    static const bool silent = [] {
        // "MESSAGE" items and the job's own messages are answered at once.
        quarn::dialogs::setScript([](const quarn::dialogs::Request&) { return quarn::dialogs::Reply{}; });
        return true;
    }();
    (void)silent;
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fuzz.scr"));
    const QByteArrayView bytes = quarn::test::fuzzBytes(data, size);
    if (!quarn::test::writeFuzzFile(path, bytes))
        return 0;

    quarn::TProcessScriptState::current() = quarn::TProcessScriptState();
    NothingTarget target;
    quarn::TfrmScript job;
    job.Report.setTarget(&target);
    job.Report.setScreenResolution(96);
    int shown = 0;
    job.Report.showPreview = [&shown](quarn::TMWPrintObject& engine) { shown = engine.pageCount(); };
    job.ScriptFile = path;
    job.DataFile = path; // "TABLE" sections of the input itself, for the record commands
    job.PictureDir = dir.path();
    job.PageFilter = size > 0 && (data[0] & 1) ? QStringLiteral("1,2,") : QString();
    job.Params = formValues(bytes);
    job.Limits.Pages = 30;
    job.Limits.Items = 20000;
    job.Limits.StoreBytes = std::size_t{4} << 20;
    job.Limits.Evaluations = 300000;
    const bool done = job.Execute(true);

    // A job that went through showed its pages; none ever shows more than its limit
    // allows (one page more: the engine starts it before the job counts it).
    if (done && shown < 1)
        std::abort();
    if (shown > job.Limits.Pages + 1 || job.Report.active())
        std::abort();
    return 0;
}
