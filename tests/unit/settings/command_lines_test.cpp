#include "settings/encoder_settings.h"

#include <gtest/gtest.h>

using namespace sonwick;
using namespace Qt::StringLiterals;

TEST(EncodingParams, FirstStartSettingsInBothModes)
{
    EncoderSettings s;
    EXPECT_EQ(GetEncodingParams(s, false), u"-V 2 --vbr-new <input_file> <output_file>"_s);
    s.Mode = SettingsMode::Expert;
    EXPECT_EQ(GetEncodingParams(s, false), u"--preset standard --vbr-new -q2 <input_file> <output_file>"_s);
}
