/*
 * An application-modal progress window for entry-by-entry runs: the caller calls next() before
 * each entry, which labels it, moves the bar, shows the window on the first call and pumps events;
 * it returns false once reject() has set broken_, and the window stays up until its owner drops
 * it.
 */
#include "BatchProgress.h"

#include <QCoreApplication>

#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace quarn::host {

BatchProgress::BatchProgress(const QString& title, int total, QWidget* parent) : QDialog(parent), total_(total)
{
    setObjectName(QStringLiteral("frmPostep"));
    setWindowTitle(title);
    setWindowModality(Qt::ApplicationModal);
    auto* v = new QVBoxLayout(this);
    lbWhat_ = new QLabel(this);
    lbWhat_->setObjectName(QStringLiteral("lbPostep"));
    lbWhat_->setMinimumWidth(360);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("ProgressBar"));
    // With total 0 the range would be 0..0, which Qt draws as a busy bar.
    progress_->setRange(0, std::max(total, 1));
    progress_->setValue(0);
    btnPrzerwij_ = new QPushButton(QStringLiteral("Przerwij"), this);
    btnPrzerwij_->setObjectName(QStringLiteral("btnPrzerwij"));
    connect(btnPrzerwij_, &QPushButton::clicked, this, [this] { reject(); });
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(btnPrzerwij_);
    row->addStretch();
    v->addWidget(lbWhat_);
    v->addWidget(progress_);
    v->addLayout(row);
}

bool BatchProgress::next(int done, const QString& what)
{
    // done counts from zero: done 0 of 10 reads "1 z 10", while the bar stays at 0, the entries
    // finished.
    lbWhat_->setText(QStringLiteral("%1 z %2: %3").arg(done + 1).arg(total_).arg(what));
    progress_->setValue(done);
    if (!isVisible())
        show();
    // Clicks on "Przerwij" are handled only here, so one made during an entry counts at the next
    // call.
    QCoreApplication::processEvents();
    return !broken_;
}

// "Przerwij", Esc or the close box: the run ends after the entry in hand.
void BatchProgress::reject()
{
    // QDialog::reject is not called, so the window does not close.
    broken_ = true;
    btnPrzerwij_->setEnabled(false);
    lbWhat_->setText(QStringLiteral("Przerywanie..."));
}

} // namespace quarn::host
