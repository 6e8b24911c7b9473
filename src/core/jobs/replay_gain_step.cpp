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
        result.outcome = measured.error.kind == DecodeErrorKind::Aborted ? TrackGain::Outcome::Stopped
                                                                         : TrackGain::Outcome::NotMeasured;
        result.reason = DecodeReasonText(measured.error);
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

QString WriteAlbumGain(const AlbumMember &member, const QString &gainText, const QString &peakText)
{
    if (!member.stamp || StampOf(member.outputPath) != member.stamp)
        return RunMessageText(RunMessage::ChangedSinceWritten);
    StagedOutput copy(member.outputPath);
    StagedOutput::Failure failure;
    if (!copy.create(&failure))
        return StagingFailureMessage(failure);
    QString reason;
    if (!CopyContents(member.outputPath, copy.path(), &reason))
        return RunMessageFormat(RunMessage::FileNotWritable, member.outputPath) + u' ' + reason;
    ReplayGainTags values;
    values.albumGain = gainText;
    values.albumPeak = peakText;
    if (!WriteReplayGain(copy.path(), values))
        return RunMessageText(RunMessage::ReplayGainTagFailed);
    // Checked again right before the move: a file changed while it was
    // copied keeps that change.
    if (StampOf(member.outputPath) != member.stamp)
        return RunMessageText(RunMessage::ChangedSinceWritten);
    if (!copy.commit(&failure, StagedOutput::Flush::WhenReplacing, StagedOutput::Existing::Replace))
        return StagingFailureMessage(failure);
    return QString();
}

} // namespace sonwick
