/*
 * Builds the archive progress window and runs one pack or unpack through it. The setters store the
 * paths and show them in labels that elide in the middle; the mask setter also builds the file
 * list, so the source folder must be set before the mask. Each job calls start to size the bar and
 * show the window, advance after each file, and finish to keep the error and hide the window.
 */
#include "TQuarnCabinet.h"

#include "Cabinet.h"
#include "DataFolderRestore.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

namespace quarn::host {
namespace {

// A path too long for the window is shortened in the middle; the whole of it is the tip.
class PathLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    // A zero minimum width lets the value column shrink below its text, so a long path cannot push
    // against the fixed window size; the height stays the label's own.
    QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect area = contentsRect();
        painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width()));
    }
};

void showPath(QLabel* label, const QString& path)
{
    label->setText(path);
    label->setToolTip(path);
}

} // namespace

TQuarnCabinet::TQuarnCabinet(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("QuarnCabinet"));
    setWindowTitle(QStringLiteral("Archiwizacja danych"));
    setModal(false);
    setFixedSize(400, 99);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setVerticalSpacing(2);
    const auto row = [&](int at, const QString& caption, const QString& name) {
        grid->addWidget(new QLabel(caption, this), at, 0);
        auto* value = new PathLabel(this);
        value->setObjectName(name);
        grid->addWidget(value, at, 1);
        return value;
    };
    lbKatalog_ = row(0, QStringLiteral("Katalog:"), QStringLiteral("lbKatalog"));
    lbPliki_ = row(1, QStringLiteral("Pliki:"), QStringLiteral("lbPliki"));
    lbPlikWynikowy_ = row(2, QStringLiteral("Plik wynikowy:"), QStringLiteral("lbPlikWynikowy"));
    grid->setColumnStretch(1, 1);
    ProgressBar_ = new QProgressBar(this);
    ProgressBar_->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar_->setFormat(QStringLiteral("%p%"));
    ProgressBar_->setTextVisible(true);
    // A 0..0 range shows a busy bar with no percentage until start sets the file count.
    ProgressBar_->setRange(0, 0);
    ProgressBar_->setValue(0);
    grid->addWidget(ProgressBar_, 3, 0, 1, 2);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // Centred on the primary screen; with no screen the position stays where the system puts
        // it.
        move((s.width() - width()) / 2, (s.height() - height()) / 2);
    }
}

void TQuarnCabinet::setSourceFolder(const QString& folder)
{
    sourceFolder_ = folder;
    showPath(lbKatalog_, folder);
}

void TQuarnCabinet::setFileMask(const QString& mask)
{
    fileMask_ = mask;
    showPath(lbPliki_, mask);
    // Skipped links are cleared on every call, but the file list is rebuilt only when a source
    // folder is set.
    skippedLinks_.clear();
    if (!sourceFolder_.isEmpty())
        fileList_ = cabinet::folderFiles(sourceFolder_, mask, &skippedLinks_);
}

void TQuarnCabinet::setCabinetFile(const QString& file)
{
    cabinetFile_ = file;
    showPath(lbPlikWynikowy_, file);
}

void TQuarnCabinet::setTargetFolder(const QString& folder)
{
    targetFolder_ = folder;
}

void TQuarnCabinet::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void TQuarnCabinet::start(int count)
{
    error_.clear();
    ProgressBar_->setRange(0, count);
    ProgressBar_->setValue(0);
    if (!isVisible())
        show();
    // Painted at once, since the job that follows runs without returning to the event loop.
    repaint();
}

// The window stays painted and the program answers the system between files; what the
// user types or clicks waits until the archive work is over.
void TQuarnCabinet::advance(int done)
{
    ProgressBar_->setValue(done);
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TQuarnCabinet::finish(bool ok, const QString& error)
{
    error_ = ok ? QString() : error;
    hide();
    return ok;
}

bool TQuarnCabinet::pack()
{
    // Nothing to pack or nowhere to write counts as success, with error_ left as it was.
    if (fileList_.isEmpty() || cabinetFile_.isEmpty())
        return true;
    start(static_cast<int>(fileList_.size()));
    QString error;
    // Each count from packFiles is shown plus one here, while unpack shows the count from
    // replaceFolderFiles as given.
    const bool ok = cabinet::packFiles(fileList_, cabinetFile_, [this](int done) { advance(done + 1); }, &error);
    return finish(ok, error);
}

bool TQuarnCabinet::unpack()
{
    if (targetFolder_.isEmpty() || cabinetFile_.isEmpty())
        return true;
    // Cleared here because a read or check failure reaches finish without passing through start.
    error_.clear();
    const cabinet::ReadResult read = cabinet::readCabinet(cabinetFile_);
    if (read.status != cabinet::ReadResult::Status::Read)
        return finish(false, read.error);
    QString error;
    // The check sees every file before the window is shown; a refusal leaves the target folder
    // untouched.
    if (check_ && !check_(read.files, &error))
        return finish(false, error);
    start(static_cast<int>(read.files.size()));
    const bool ok = replaceFolderFiles(targetFolder_, read.files, [this](int done) { advance(done); }, &error);
    return finish(ok, error);
}

} // namespace quarn::host
