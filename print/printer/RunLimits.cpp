/*
 * Keeps one job's counts against its TRunLimits and throws TMWDocumentStop, with a message naming
 * the script line, as soon as a count passes its limit. Start must come first: it copies the
 * limits and zeroes the depth and item counts. Pages, store bytes and evaluations are not counted
 * here; the caller passes them in and they are only compared. Every message groups its numbers in
 * threes with spaces and ends with the line.
 */
#include "print/printer/RunLimits.h"

namespace quarn {

namespace {

// 1000000 as "1 000 000": the messages read the same whatever the regional settings.
QString grouped(long long n)
{
    QString digits = QString::number(n);
    // Inserts a space every three digits from the right, and the lower bound keeps a space from
    // landing before the first digit or after a minus sign. For 1000000 the spaces go in at 4 and
    // then 1, giving "1 000 000"; for -1000 only one goes in, at 2, giving "-1 000".
    for (qsizetype at = digits.size() - 3; at > (digits.startsWith(u'-') ? 1 : 0); at -= 3)
        digits.insert(at, u' ');
    return digits;
}

QString withLine(const QString& text, int line)
{
    return text + QStringLiteral(" (wiersz %1)").arg(line);
}

} // namespace

namespace run_messages {

QString callDepth(const QString& procedure, int line)
{
    // The header and footer blocks are called "#HEADER" and "#FOOTER" inside; the script
    // writes them HEADER and FOOTER.
    const QString name = procedure.startsWith(u'#') ? procedure.mid(1) : procedure;
    return withLine(QStringLiteral("Zbyt głębokie wywołania procedury %1").arg(name), line);
}

QString pages(int limit, int line)
{
    return withLine(QStringLiteral("Zbyt wiele stron wydruku: ponad %1").arg(grouped(limit)), line);
}

QString items(long long limit, int line)
{
    return withLine(QStringLiteral("Zbyt wiele poleceń skryptu do wykonania: ponad %1").arg(grouped(limit)), line);
}

QString store(std::size_t limit, int line)
{
    // limit >> 20 gives whole megabytes, rounded down; the default 256u << 20 shows as 256.
    return withLine(QStringLiteral("Strony wydruku zajmują zbyt dużo pamięci: ponad %1 MB")
                        .arg(grouped(static_cast<long long>(limit >> 20))),
                    line);
}

QString evaluations(long long limit, int line)
{
    return withLine(QStringLiteral("Zbyt wiele obliczeń wartości w skrypcie: ponad %1").arg(grouped(limit)), line);
}

} // namespace run_messages

void TRunBudget::Start(const TRunLimits& limits)
{
    limits_ = limits;
    depth_ = 0;
    items_ = 0;
}

void TRunBudget::EnterCall(const QString& name, int line)
{
    // The check comes before the increment, so with CallDepth 64 exactly 64 nested calls succeed
    // and the 65th throws. A throwing call does not raise the depth, so no LeaveCall is owed for
    // it.
    if (depth_ >= limits_.CallDepth)
        throw TMWDocumentStop(run_messages::callDepth(name, line));
    ++depth_;
}

void TRunBudget::LeaveCall()
{
    // The guard keeps an unmatched LeaveCall from driving the depth below zero.
    if (depth_ > 0)
        --depth_;
}

void TRunBudget::CountItem(int line)
{
    // The check again comes before the count, so with Items 1000000 it is the million-and-first
    // item that throws.
    if (items_ >= limits_.Items)
        throw TMWDocumentStop(run_messages::items(limits_.Items, line));
    ++items_;
}

void TRunBudget::CountPage(int page, int line)
{
    // A page equal to Pages is still allowed; with 10000 pages it is page 10001 that throws.
    if (page > limits_.Pages)
        throw TMWDocumentStop(run_messages::pages(limits_.Pages, line));
}

void TRunBudget::CheckStore(std::size_t bytes, int line) const
{
    if (bytes > limits_.StoreBytes)
        throw TMWDocumentStop(run_messages::store(limits_.StoreBytes, line));
}

void TRunBudget::CheckEvaluations(long long done, int line) const
{
    if (done > limits_.Evaluations)
        throw TMWDocumentStop(run_messages::evaluations(limits_.Evaluations, line));
}

} // namespace quarn
