#pragma once

#include <QString>

namespace sonwick {

// Which ReplayGain values go into every new MP3: none, the track's, or the
// track's and its album's. The numbers are the stored choice's.
enum class ReplayGainMode { Off = 0, Track = 1, TrackAndAlbum = 2 };

// ReplayGain 2.0 levels every track to this loudness (EBU R128, in LUFS).
inline constexpr double ReplayGainReferenceLoudness = -18.0;

// The gain in dB that brings a track of this integrated loudness (LUFS) to
// the reference: -18 - loudness.
double ReplayGainFor(double integratedLoudness);

// A gain as the REPLAYGAIN_*_GAIN frames hold it: sign, two decimals, " dB"
// ("-6.53 dB", "+2.10 dB"). A gain that rounds to zero is "+0.00 dB".
QString ReplayGainGainText(double gain);

// A peak as the REPLAYGAIN_*_PEAK frames hold it: the linear amplitude
// (1.0 = full scale) with six decimals ("0.988547"). Above full scale stays
// above ("1.122018"): a player needs it to keep the track from clipping.
QString ReplayGainPeakText(double peak);

} // namespace sonwick
