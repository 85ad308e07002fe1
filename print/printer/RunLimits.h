#pragma once
// How much one print job may do. A script is a text the user edits, so a procedure that
// calls itself, a page that repeats itself for ever or a repetition of a hundred
// million copies must end the job with a message naming the script line, not take the
// program's stack or memory with it. The limits are far above what any form's script
// needs; the count of pages that "REPEATPAGE" checks (999999) is the script's own
// bound and stays as it is.

#include "print/engine/DocumentStop.h"

#include <QString>

#include <cstddef>

namespace quarn {

struct TRunLimits {
    int CallDepth = 64;                        // procedure calls (and header and footer blocks) inside each other
    int Pages = 10000;                         // pages of one job
    long long Items = 1000000;                 // items the run loop takes up, skipped ones too
    std::size_t StoreBytes = 256u << 20;       // memory held by the recorded pages
    long long Evaluations = 10000000;          // look-ups of names and arithmetic of all items together
};

// Counts the work of one job against its limits. Each count that goes past a limit
// throws TMWDocumentStop with the message for the user; the job then ends without
// output.
class TRunBudget {
public:
    void Start(const TRunLimits& limits);

    // A call of the procedure name by the item on line; LeaveCall when it returns.
    void EnterCall(const QString& name, int line);
    void LeaveCall();
    // An item the run loop takes up, read from line.
    void CountItem(int line);
    // The job is about to start page number page, for the item on line.
    void CountPage(int page, int line);
    // The recorded pages hold bytes, after the item on line.
    void CheckStore(std::size_t bytes, int line) const;
    // The job's values have been evaluated done times, up to the item on line.
    void CheckEvaluations(long long done, int line) const;

    int Depth() const { return depth_; }
    long long Items() const { return items_; }

private:
    TRunLimits limits_;
    int depth_ = 0;
    long long items_ = 0;
};

// Message texts of the limits.
namespace run_messages {
QString callDepth(const QString& procedure, int line);
QString pages(int limit, int line);
QString items(long long limit, int line);
QString store(std::size_t limit, int line);
QString evaluations(long long limit, int line);
} // namespace run_messages

} // namespace quarn
