#pragma once
// A folder the program cannot write into, for the tests of saving next to read-only
// files. The folder is made read-only; where that does not stop writing (the tests run
// as root), the folder is moved aside and a plain file takes its name, so nothing can
// be created under it either. The destructor puts everything back.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

namespace quarn::test {

class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(QString folder)
        : folder_(std::move(folder))
    {
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup
                                           | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther);
        QFile probe(folder_ + QStringLiteral("/.probe"));
        if (probe.open(QIODevice::WriteOnly)) {
            probe.close();
            probe.remove();
            movedTo_ = folder_ + QStringLiteral(".aside");
            QDir().rename(folder_, movedTo_);
            QFile blocker(folder_);
            (void)blocker.open(QIODevice::WriteOnly);
        }
    }
    ~ReadOnlyFolder()
    {
        if (!movedTo_.isEmpty()) {
            QFile::remove(folder_);
            QDir().rename(movedTo_, folder_);
        }
        QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

    // The path of a file of the folder as it is now (moved aside under root).
    QString current(const QString& name) const
    {
        return (movedTo_.isEmpty() ? folder_ : movedTo_) + u'/' + name;
    }

private:
    QString folder_;
    QString movedTo_;
};

} // namespace quarn::test
