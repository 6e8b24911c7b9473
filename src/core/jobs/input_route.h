#pragma once

#include "decoding/decode_error.h"
#include "jobs/run_plan.h"

#include <QString>
#include <QStringList>

namespace sonwick {

// How one file of a run reaches the encoder, decided by its content when its
// turn comes.
struct RoutedInput
{
    // Why the encoder must not get the file at all.
    enum class Refusal {
        None,
        NotDecodable, // not audio, unreadable, or no decoder for it: error says why
        NotMpeg,      // to be decoded by the encoder, which decodes MPEG audio only
    };

    // The program's decoder streams the audio into the encoder's standard
    // input; otherwise the encoder reads the file by its path.
    bool viaDecoder = false;
    Refusal refusal = Refusal::None;
    DecodeError error;
    // The audio's length as its container states it; -1 when not known.
    double durationSeconds = -1;
};

// Probes the file's content: WAV, AIFF and raw PCM files that the encoder
// reads exactly, and MPEG audio, go to it by path as always; every other
// audio (FLAC, Ogg, M4A..., and WAV or AIFF layouts the encoder would
// misread) goes through the decoder; a file that is not audio, or an MPEG
// decode of something that is not MPEG audio, is refused. It reads the disk
// and makes no text, so it may run on any thread.
RoutedInput RouteInput(const PlannedFile &file);
// The error entry of a refused input, in the user's language.
QString RefusalMessage(const QString &inputPath, const RoutedInput &routed);

// The reason of a decoding failure in the user's language, with FFmpeg's
// own words after it where there are some.
QString DecodeReasonText(const DecodeError &error);
// The error entry of an input the encoder never got.
QString InputRefusedMessage(const QString &inputPath, const DecodeError &error);
// The error entry of an input whose decoding failed on the way.
QString DecodeFailedMessage(const QString &inputPath, const DecodeError &error);

// The encoder's arguments for a file that arrives through the decoder: the
// switches without those that describe raw input (the stream is a WAV that
// says what it holds), the switches the stream needs, "-" for the standard
// input, then the output.
QStringList DecodedStreamArguments(const QStringList &switches, const QString &outputPath);
// The same without the output.
QStringList DecodedStreamSwitches(const QStringList &switches);

} // namespace sonwick
