/*
 * Tests the ReplayGain text forms and the gain formula. Gains get a sign, two decimals and " dB",
 * peaks are linear with six decimals, and the gain is the distance from a track's loudness to -18
 * LUFS.
 */
#include "loudness/replay_gain.h"

#include <gtest/gtest.h>

using namespace sonwick;

namespace {

TEST(ReplayGainText, GainsHaveASignTwoDecimalsAndDb)
{
    const struct
    {
        double gain;
        const char *text;
    } cases[] = {
        {-6.534, "-6.53 dB"}, {-6.536, "-6.54 dB"}, {2.1, "+2.10 dB"},    {14.0, "+14.00 dB"},
        {0.0, "+0.00 dB"},    {-0.0, "+0.00 dB"},   {-0.004, "+0.00 dB"}, {0.004, "+0.00 dB"},
        {-0.006, "-0.01 dB"}, {-23.9, "-23.90 dB"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReplayGainGainText(c.gain), QString::fromLatin1(c.text)) << c.gain;
}

TEST(ReplayGainText, PeaksAreLinearWithSixDecimals)
{
    const struct
    {
        double peak;
        const char *text;
    } cases[] = {
        {0.98854712, "0.988547"}, {1.0, "1.000000"},  {1.1220184, "1.122018"},
        {0.0, "0.000000"},        {3e-7, "0.000000"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ReplayGainPeakText(c.peak), QString::fromLatin1(c.text)) << c.peak;
}

TEST(ReplayGainText, GainLevelsToMinusEighteenLufs)
{
    // A -24.53 LUFS track needs +6.53 dB to reach -18.
    EXPECT_DOUBLE_EQ(ReplayGainFor(-24.53), 6.53);
    EXPECT_DOUBLE_EQ(ReplayGainFor(-11.47), -6.53);
    EXPECT_DOUBLE_EQ(ReplayGainFor(-18.0), 0.0);
}

} // namespace
