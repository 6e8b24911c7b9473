/*
 * Groups a run's files into albums and reports each album once, when every file planned into it
 * has ended. plan must register a file before it ends. fileDone and fileFailed both go through
 * fileEnded, which keeps each file's measurement and counts ended members per album key. abortRun
 * stops any further album from completing.
 */
#include "loudness/album_tracker.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>

namespace sonwick {

// Without a name pattern, outputs in the same folder share an album, e.g. "/a/b/x.mp3" gives
// "folder:/a/b"; with one, matching album artist and album tags do. An empty key means no album.
QString AlbumKeyFor(const QString &outputPath, bool usesNamePattern, const QString &album,
                    const QString &albumArtist)
{
    if (!usesNamePattern) {
        if (outputPath.isEmpty())
            return QString();
        return QStringLiteral("folder:") + QDir::cleanPath(QFileInfo(outputPath).absolutePath());
    }
    const QString name = album.trimmed();
    if (name.isEmpty())
        return QString();
    // A character no tag value holds keeps "A" + "B C" apart from "A B" + "C".
    return QStringLiteral("tags:") + albumArtist.trimmed() + QChar(u'\0') + name;
}

void AlbumTracker::plan(int file, const QString &albumKey)
{
    if (m_files.contains(file))
        throw std::logic_error("a file of the run was planned twice");
    if (!albumKey.isEmpty()) {
        Album &album = m_albums[albumKey];
        if (album.completed)
            throw std::logic_error("a file was planned into an album that has already completed");
        album.files.append(file);
    }
    m_files.insert(file, PlannedFile{albumKey, false, std::nullopt});
}

std::optional<CompletedAlbum> AlbumTracker::fileDone(int file, const TrackLoudness &loudness)
{
    return fileEnded(file, loudness);
}

std::optional<CompletedAlbum> AlbumTracker::fileFailed(int file)
{
    return fileEnded(file, std::nullopt);
}

// A file that was never planned, or has already ended, is ignored, so each file adds to its
// album's count at most once.
std::optional<CompletedAlbum> AlbumTracker::fileEnded(int file, std::optional<TrackLoudness> loudness)
{
    const auto planned = m_files.find(file);
    if (planned == m_files.end() || planned->ended)
        return std::nullopt;
    planned->ended = true;
    if (planned->album.isEmpty() || m_aborted)
        return std::nullopt;
    planned->loudness = std::move(loudness);

    Album &album = m_albums[planned->album];
    // With three planned members, the third end makes ended 3, equal to the size, and the album
    // completes.
    if (++album.ended < album.files.size())
        return std::nullopt;

    album.completed = true;
    CompletedAlbum completed;
    completed.key = planned->album;
    QList<TrackLoudness> tracks;
    for (const int member : std::as_const(album.files)) {
        PlannedFile &memberFile = m_files[member];
        // Failed members carry no measurement and are left out of the album's values; if all
        // failed, nothing is reported.
        if (memberFile.loudness) {
            completed.files.append(member);
            tracks.append(*memberFile.loudness);
            // The album's values are known now; the measurement is no longer needed.
            memberFile.loudness.reset();
        }
    }
    if (completed.files.isEmpty())
        return std::nullopt;
    completed.loudness = AlbumLoudness(tracks);
    return completed;
}

void AlbumTracker::abortRun()
{
    m_aborted = true;
    for (PlannedFile &file : m_files)
        file.loudness.reset();
}

// Counts albums still waiting for members to end.
int AlbumTracker::openAlbumCount() const
{
    int open = 0;
    for (const Album &album : m_albums) {
        if (!album.completed && album.ended < album.files.size())
            ++open;
    }
    return open;
}

} // namespace sonwick
