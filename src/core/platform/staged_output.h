#pragma once

#include <QLatin1StringView>
#include <QString>

namespace sonwick {

// An output file written beside its target under a hidden name and moved
// over the target only when everything that makes it succeeded, so that a
// failed, aborted or killed run never truncates, half-writes or deletes the
// file the user named. The hidden name is ".<name>.<random>.sonwick-part"
// in the target's folder (the same file system, so the move is atomic); a
// file left over by a killed run is recognisable by it and never a result.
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

    // Creates the empty hidden file (permissions as for any new file). False
    // (and why) when it cannot be made or the target exists but may not be
    // written.
    bool create(Failure *failure);
    // The hidden file; empty before create() succeeded.
    QString path() const { return m_path; }

    // When the move must wait until the file is on disk: always, or only
    // when it replaces a file (a crash right after the move must not leave an
    // empty file where the old one was; a new name has nothing to lose).
    enum class Flush { Always, WhenReplacing };
    // Moves the hidden file over the target, flushing it to disk first as
    // told; an existing target's permissions (and, where allowed, owner)
    // carry over. False (and why) when the target could not be replaced;
    // the hidden file is then still there for discard(). A failure names the
    // target, never the hidden file.
    bool commit(Failure *failure, Flush flush = Flush::Always);
    // Removes the hidden file; the target is left as it was.
    void discard();

private:
    QString m_target;
    QString m_path;
    bool m_committed = false;
};

// Whether two paths name the same file once links are resolved: the same
// canonical path (for a path that does not exist yet, its canonical folder
// and its name), or the same file on disk.
bool IsSameFile(const QString &first, const QString &second);

} // namespace sonwick
