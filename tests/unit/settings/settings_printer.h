#pragma once

#include "settings/encoder_settings.h"

#include <ostream>

namespace sonwick {

// Lets failing comparisons show the settings that differ from first start,
// by name, instead of raw bytes.
inline void PrintTo(const EncoderSettings &settings, std::ostream *out)
{
    const EncoderSettings first;
    *out << "{";
    for (const SettingDescription &d : SettingDescriptions()) {
        const QVariant value = d.get(settings);
        const bool textDiffers =
            d.numberField && (settings.*d.numberField).text != (first.*d.numberField).text;
        if (value == d.get(first) && !textDiffers)
            continue;
        *out << " " << qPrintable(d.name) << "=" << qPrintable(value.toString());
        if (d.numberField)
            *out << "/\"" << qPrintable((settings.*d.numberField).text) << "\"";
    }
    *out << " }";
}

} // namespace sonwick
