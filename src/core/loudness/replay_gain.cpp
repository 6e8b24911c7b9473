/*
 * Turns integrated loudness into ReplayGain 2.0 gains and formats gains and peaks as the texts
 * their tags hold.
 */
#include "loudness/replay_gain.h"

#include <algorithm>
#include <cmath>

namespace sonwick {

double ReplayGainFor(double integratedLoudness)
{
    return ReplayGainReferenceLoudness - integratedLoudness;
}

QString ReplayGainGainText(double gain)
{
    // Round first, so that -0.004 is written "+0.00 dB" and never "-0.00 dB".
    double rounded = std::round(gain * 100.0) / 100.0;
    // Rounding -0.004 yields -0.0, which compares equal to 0.0. Assigning 0.0 drops the sign that
    // QString::number would otherwise print.
    if (rounded == 0.0)
        rounded = 0.0;
    return (rounded < 0 ? QString() : QStringLiteral("+")) + QString::number(rounded, 'f', 2) +
           QStringLiteral(" dB");
}

QString ReplayGainPeakText(double peak)
{
    return QString::number(std::max(peak, 0.0), 'f', 6);
}

} // namespace sonwick
