/*
 * Puts ReplayGain values into new MP3s. MeasureAndWriteTrackGain decodes a staged output, writes
 * the track gain and peak straight into it, and reports each way it can end as a TrackGain
 * outcome. WriteAlbumGain works on files already in place: it tags a staged copy and moves it over
 * the file, checking the file's stamp before copying and again before the move.
 * AlbumGainFailureMessage turns the failure it returns into the error text.
 */
#include "jobs/replay_gain_step.h"

#include "jobs/input_route.h"
#include "jobs/run_files.h"
#include "jobs/run_texts.h"
#include "localization/string_catalogue.h"
#include "loudness/file_loudness.h"
#include "platform/staged_output.h"
#include "tagging/id3v2_layout.h"
#include "tagging/replay_gain_tags.h"

namespace sonwick {

TrackGain MeasureAndWriteTrackGain(const QString &path, const std::atomic_bool *stop)
{
    TrackGain result;
    const FileLoudness measured = MeasureFileLoudness(path, stop);
    if (measured.error) {
        // An aborted decode is reported as Stopped, not as audio that could not be measured; the
        // error is kept either way.
        result.outcome = measured.error.kind == DecodeErrorKind::Aborted ? TrackGain::Outcome::Stopped
                                                                         : TrackGain::Outcome::NotMeasured;
        result.error = measured.error;
        return result;
    }
    result.loudness = measured.loudness;
    // id3lib would drop the frames of an ID3v2.4 tag: a copied MP3 with one
    // keeps its tag as it came.
    if (Id3v2MajorVersion(path) > 3) {
        result.outcome = TrackGain::Outcome::TagKept;
        return result;
    }
    ReplayGainTags values;
    values.trackGain = measured.loudness->gainText();
    values.trackPeak = measured.loudness->peakText();
    result.outcome =
        WriteReplayGain(path, values) ? TrackGain::Outcome::Written : TrackGain::Outcome::NotWritten;
    return result;
}

std::optional<AlbumGainFailure> WriteAlbumGain(const AlbumMember &member, const QString &gainText,
                                               const QString &peakText)
{
    using Kind = AlbumGainFailure::Kind;
    // A member with no stamp counts as changed, since there is nothing to compare the file with.
    if (!member.stamp || StampOf(member.outputPath) != member.stamp)
        return AlbumGainFailure{Kind::ChangedSinceWritten, {}, {}};
    StagedOutput copy(member.outputPath);
    StagedOutput::Failure failure;
    // Each step that fails returns at once; the copy has not been committed, so the file in place
    // is not touched.
    if (!copy.create(&failure))
        return AlbumGainFailure{Kind::NotStaged, failure, {}};
    QString reason;
    if (!CopyContents(member.outputPath, copy.path(), &reason))
        return AlbumGainFailure{Kind::NotCopied, {}, reason};
    ReplayGainTags values;
    values.albumGain = gainText;
    values.albumPeak = peakText;
    if (!WriteReplayGain(copy.path(), values))
        return AlbumGainFailure{Kind::TagFailed, {}, {}};
    // Checked again right before the move: a file changed while it was
    // copied keeps that change.
    if (StampOf(member.outputPath) != member.stamp)
        return AlbumGainFailure{Kind::ChangedSinceWritten, {}, {}};
    // Only here does the tagged copy take the file's place; any earlier return leaves the original
    // as it was.
    if (!copy.commit(&failure, StagedOutput::Flush::WhenReplacing, StagedOutput::Existing::Replace))
        return AlbumGainFailure{Kind::NotMoved, failure, {}};
    return std::nullopt;
}

QString AlbumGainFailureMessage(const QString &outputPath, const AlbumGainFailure &failure)
{
    QString why;
    switch (failure.kind) {
    case AlbumGainFailure::Kind::ChangedSinceWritten:
        why = RunMessageText(RunMessage::ChangedSinceWritten);
        break;
    case AlbumGainFailure::Kind::NotStaged:
    case AlbumGainFailure::Kind::NotMoved:
        why = StagingFailureMessage(failure.staging);
        break;
    case AlbumGainFailure::Kind::NotCopied:
        // Only this kind carries a reason, from CopyContents, added after the unwritable-file
        // text.
        why = RunMessageFormat(RunMessage::FileNotWritable, outputPath) + u' ' + failure.reason;
        break;
    case AlbumGainFailure::Kind::TagFailed:
        why = RunMessageText(RunMessage::ReplayGainTagFailed);
        break;
    }
    return RunMessageFormat(RunMessage::AlbumGainNotWritten, outputPath) + u' ' + why;
}

} // namespace sonwick
