#pragma once
// The archive window: a small non-modal progress window that packs the files of a
// folder into a cabinet or unpacks a cabinet into a folder, showing what it does. The
// main window creates it for one archive or restore, drives it and releases it.

#include "Cabinet.h"

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QProgressBar;

namespace quarn::host {

class TQuarnCabinet : public QDialog {
public:
    explicit TQuarnCabinet(QWidget* parent = nullptr);

    // The folder whose files are packed.
    void setSourceFolder(const QString& folder);
    // Setting the mask, with a source folder present, builds the file list.
    void setFileMask(const QString& mask);
    // The cabinet to write or read.
    void setCabinetFile(const QString& file);
    // Where a restore unpacks.
    void setTargetFolder(const QString& folder);
    void setCaption(const QString& caption);

    const QString& sourceFolder() const { return sourceFolder_; }
    const QString& fileMask() const { return fileMask_; }
    const QString& cabinetFile() const { return cabinetFile_; }
    const QString& targetFolder() const { return targetFolder_; }
    const QStringList& fileList() const { return fileList_; }
    // Symbolic links of the source folder left out of the file list: they may lead to
    // files outside the folder.
    const QStringList& skippedLinks() const { return skippedLinks_; }
    QProgressBar* progressBar() const { return ProgressBar_; }

    // Packs the file list into the cabinet file; nothing when either is missing. False
    // (errorString says why) when the cabinet could not be written whole.
    bool pack();
    // Unpacks the whole cabinet into the target folder; nothing when either is missing.
    // The cabinet is read and checked whole first, then its files replace those of the
    // same names together or not at all. False (errorString says why) on any failure:
    // the target folder is then as it was.
    bool unpack();
    QString errorString() const { return error_; }
    // Looks at the archive's files after they are read and before any replaces one of the
    // target folder; false (and why) refuses the restore.
    using Check = std::function<bool(const QList<cabinet::StoredFile>& files, QString* why)>;
    void setCheck(Check check) { check_ = std::move(check); }

private:
    void start(int count);
    void advance(int done);
    bool finish(bool ok, const QString& error);

    QString sourceFolder_;
    QString fileMask_;
    QString cabinetFile_;
    QString targetFolder_;
    QStringList fileList_;
    QStringList skippedLinks_;
    Check check_;
    QString error_;
    QLabel* lbKatalog_ = nullptr;
    QLabel* lbPliki_ = nullptr;
    QLabel* lbPlikWynikowy_ = nullptr;
    QProgressBar* ProgressBar_ = nullptr;
};

} // namespace quarn::host
