#pragma once
// A data folder in use: a program that has the folder's register open holds the folder
// (a shared lock on the folder itself, released when the program ends, however it
// ends). What would replace the folder's files under it, a restore from another
// process, asks first whether anyone holds it.

#include <QString>

namespace quarn {

class FolderHold {
public:
    explicit FolderHold(const QString& folder);
    ~FolderHold();
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;

    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

// True when another open of the folder holds it (this process's own holds count too).
bool folderHeld(const QString& folder);

} // namespace quarn
