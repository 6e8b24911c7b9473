#pragma once

#include "loudness/loudness_meter.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace sonwick {

// Which album a file of a run belongs to, as a key that is equal for the
// files of one album; an empty key means the file belongs to no album.
//
// Without an output name pattern, the files of one album are those that go
// into the same output folder (the folder of outputPath). With a pattern,
// they are the files whose source has the same album and album artist
// (compared exactly, blanks at the ends ignored); a file without an album
// name then belongs to no album, so that unrelated single tracks are not
// levelled as one.
QString AlbumKeyFor(const QString &outputPath, bool usesNamePattern, const QString &album,
                    const QString &albumArtist);

// An album whose every planned file has ended: the files that were done (in
// the order they were planned) and the loudness of those files together.
struct CompletedAlbum
{
    QString key;
    QList<int> files;
    AlbumLoudness loudness;
};

// Follows the albums of one run, so that album values are written once the
// album's last file is done, and only for albums that were finished.
//
// Every file of the run is planned first with its album key; then each file
// is reported once as done (with its measurement) or as failed (an encoding
// error, a skipped or refused file). An album is complete when each of its
// planned files has been reported; its album values then go to the files of
// it that were done. After abortRun() no album completes any more: a run
// stopped early writes album values for no album it did not finish.
//
// Files are the caller's numbers (the run's row indices, say). Not thread-safe:
// one owner, normally the job engine's thread.
class AlbumTracker
{
public:
    // Adds a file to the run; plan every file before reporting any of its
    // album. An empty key: the file belongs to no album and never completes
    // one. Throws std::logic_error for a number planned twice or an album
    // that has already completed.
    void plan(int file, const QString &albumKey);

    // The file was encoded and measured. Returns the album it completes, if
    // any, with at least this file in it. A file not planned, or reported
    // before, completes nothing.
    std::optional<CompletedAlbum> fileDone(int file, const TrackLoudness &loudness);
    // The file ended without a measurement. Returns the album it completes
    // when other files of that album were done.
    std::optional<CompletedAlbum> fileFailed(int file);

    // The run was stopped: albums not yet complete never will be, and the
    // measurements kept for them are let go.
    void abortRun();
    bool isAborted() const { return m_aborted; }

    // Albums with files still to end.
    int openAlbumCount() const;

private:
    struct PlannedFile
    {
        QString album;
        bool ended = false;
        std::optional<TrackLoudness> loudness; // only while its album is open
    };
    struct Album
    {
        QList<int> files; // in planned order
        int ended = 0;
        bool completed = false;
    };

    std::optional<CompletedAlbum> fileEnded(int file, std::optional<TrackLoudness> loudness);

    QHash<int, PlannedFile> m_files;
    QHash<QString, Album> m_albums;
    bool m_aborted = false;
};

} // namespace sonwick
