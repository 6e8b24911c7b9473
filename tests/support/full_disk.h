#pragma once

#include <QString>
#include <QTemporaryDir>

#include <functional>

namespace sonwick::test {

// A folder on a full disk, for saves that fail part-way. Where the test may
// mount file systems (as root, as in CI) it is a tiny tmpfs that is filled up,
// so writes fail with "No space left on device"; elsewhere the save runs with
// a file size limit of 0 (RLIMIT_FSIZE), so writes fail with "File too large".
// Files placed in the folder before the save stay as they are.
class FullDisk
{
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    QString folder() const { return m_folder; }
    QString filePath(const QString &name) const;
    // Whether the folder is a real file system that runs full.
    bool isTmpfs() const { return m_mounted; }

    // Fills the disk, then runs save in a child process that cannot write a
    // byte more, and returns the text save returned there.
    QString runWhileFull(const std::function<QString()> &save);

private:
    void fill();

    QTemporaryDir m_dir;
    QString m_folder;
    bool m_mounted = false;
};

// Runs work in a forked child process (so that limits and a changed user
// stay there) and returns the text it returned.
QString runInChildProcess(const std::function<QString()> &work);

} // namespace sonwick::test
