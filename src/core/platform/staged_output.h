#pragma once

#include <QByteArray>
#include <QHash>
#include <QLatin1StringView>
#include <QList>
#include <QString>

namespace sonwick {

class StagingLeftovers;

// An output file written beside its target under a hidden name and moved
// over the target only when everything that makes it succeeded, so that a
// failed, aborted or killed run never truncates, half-writes or deletes the
// file the user named. The hidden name is ".<name>.<random>.sonwick-part"
// in the target's folder (the same file system, so the move is atomic); a
// file left over by a killed run is recognisable by it and never a result.
// While a hidden file is written it is marked in use (an advisory lock held
// until it is committed or removed); a leftover whose mark is gone is removed
// when its target is next written.
class StagedOutput
{
public:
    static constexpr QLatin1StringView Suffix{".sonwick-part"};
    // Whether a path follows the hidden-name rule above.
    static bool isStagingFile(const QString &path)
    {
        const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
        return name.startsWith(QLatin1Char('.')) && name.endsWith(Suffix);
    }

    // What went wrong, for the caller to put in words: the file or folder
    // concerned, and the system's reason where there is one.
    struct Failure
    {
        enum class Kind {
            CannotWrite,           // the target (or the hidden file) cannot be written
            CannotCreateTemporary, // no hidden file can be made in the folder (path)
            NothingWritten,        // commit() without a hidden file
            CannotReplace,         // the target cannot be replaced by the hidden file
            TargetExists,          // commit() without replacing found a file at the target
            DanglingLink,          // the target is a link to nothing: refused, never replaced
        };
        Kind kind = Kind::CannotWrite;
        QString path;
        QString reason;
    };

    // A target that is a link to a file is written through: the file the
    // link points at is replaced.
    explicit StagedOutput(const QString &target);
    // Removes the hidden file unless it was committed.
    ~StagedOutput();
    StagedOutput(const StagedOutput &) = delete;
    StagedOutput &operator=(const StagedOutput &) = delete;

    // Creates the empty hidden file (permissions as for any new file) and
    // marks it in use; first removes the leftovers of earlier runs for the
    // same target that nobody uses (found through leftovers, or by reading
    // the folder now). False (and why) when it cannot be made, the target
    // exists but may not be written, or the target is a link to nothing.
    bool create(Failure *failure, StagingLeftovers *leftovers = nullptr);
    // The hidden file; empty before create() succeeded.
    QString path() const { return m_path; }

    // When the move must wait until the file is on disk: always, or only
    // when it replaces a file (a crash right after the move must not leave an
    // empty file where the old one was; a new name has nothing to lose).
    enum class Flush { Always, WhenReplacing };
    // Whether the move may replace a file that is at the target by then.
    enum class Existing { Replace, Keep };
    // Moves the hidden file over the target, flushing it (and after the move
    // its folder) to disk first as told; an existing target's permissions
    // (and, where allowed, owner) carry over. With Existing::Keep a file at
    // the target, even one that appeared a moment ago, is never replaced:
    // the failure is TargetExists. False (and why) when the target could not
    // be replaced; the hidden file is then still there for another commit()
    // or discard(). A failure names the target, never the hidden file.
    bool commit(Failure *failure, Flush flush = Flush::Always, Existing existing = Existing::Replace);
    // Removes the hidden file; the target is left as it was.
    void discard();

private:
    // Holds the in-use mark on the hidden file at m_path; false when it
    // cannot (the hidden file is gone).
    bool keepMarkOnCurrentFile();
    void releaseMark();

    QString m_target;
    QString m_path;
    int m_fd = -1; // the hidden file, open while it is marked in use
    bool m_committed = false;
};

// The hidden files that killed runs left, found by reading each folder once:
// a run that writes many files into one folder reads it once, not once per
// file. A leftover that appears after its folder was read stays until a
// later run writes its target.
class StagingLeftovers
{
public:
    // Removes the leftovers for target (a file's own hidden files, by name)
    // whose in-use mark is free; nothing else is touched.
    void removeFor(const QString &target);

private:
    QHash<QString, QList<QByteArray>> m_namesByFolder; // names that may be hidden files
};

// Whether two paths name the same file once links are resolved: the same
// canonical path (for a path that does not exist yet, its canonical folder
// and its name), or the same file on disk.
bool IsSameFile(const QString &first, const QString &second);
// Where a path leads once links are resolved: its canonical path, or for a
// path that does not exist yet its canonical folder and its name. Two paths
// with the same location name one file.
QString ResolvedLocation(const QString &path);

// Whether the file system that holds path (a file or a folder) has no room
// left for another write.
bool IsFileSystemFull(const QString &path);

} // namespace sonwick
