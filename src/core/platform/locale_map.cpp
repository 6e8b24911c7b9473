/*
 * Maps a Qt language to its Windows primary-language number by a linear search of a fixed table,
 * falling back to English for any language the table lacks. Several languages share one number, so
 * the mapping cannot be reversed.
 */
#include "platform/locale_map.h"

#include <array>
#include <utility>

namespace sonwick {

namespace {

// The number returned for every language missing from the table.
constexpr int English = 0x09;

// Windows groups Serbian and Bosnian with Croatian under 0x1A, and both
// Norwegian written forms under 0x14; the numbers follow it.
constexpr std::array<std::pair<QLocale::Language, int>, 51> primaryLanguages = {{
    {QLocale::Arabic, 0x01},
    {QLocale::Bulgarian, 0x02},
    {QLocale::Catalan, 0x03},
    {QLocale::Chinese, 0x04},
    {QLocale::Czech, 0x05},
    {QLocale::Danish, 0x06},
    {QLocale::German, 0x07},
    {QLocale::Greek, 0x08},
    {QLocale::English, 0x09},
    {QLocale::Spanish, 0x0A},
    {QLocale::Finnish, 0x0B},
    {QLocale::French, 0x0C},
    {QLocale::Hebrew, 0x0D},
    {QLocale::Hungarian, 0x0E},
    {QLocale::Icelandic, 0x0F},
    {QLocale::Italian, 0x10},
    {QLocale::Japanese, 0x11},
    {QLocale::Korean, 0x12},
    {QLocale::Dutch, 0x13},
    {QLocale::NorwegianBokmal, 0x14},
    {QLocale::NorwegianNynorsk, 0x14},
    {QLocale::Polish, 0x15},
    {QLocale::Portuguese, 0x16},
    {QLocale::Romansh, 0x17},
    {QLocale::Romanian, 0x18},
    {QLocale::Russian, 0x19},
    {QLocale::Croatian, 0x1A},
    {QLocale::Serbian, 0x1A},
    {QLocale::Bosnian, 0x1A},
    {QLocale::Slovak, 0x1B},
    {QLocale::Albanian, 0x1C},
    {QLocale::Swedish, 0x1D},
    {QLocale::Thai, 0x1E},
    {QLocale::Turkish, 0x1F},
    {QLocale::Urdu, 0x20},
    {QLocale::Indonesian, 0x21},
    {QLocale::Ukrainian, 0x22},
    {QLocale::Belarusian, 0x23},
    {QLocale::Slovenian, 0x24},
    {QLocale::Estonian, 0x25},
    {QLocale::Latvian, 0x26},
    {QLocale::Lithuanian, 0x27},
    {QLocale::Tajik, 0x28},
    {QLocale::Persian, 0x29},
    {QLocale::Vietnamese, 0x2A},
    {QLocale::Armenian, 0x2B},
    {QLocale::Azerbaijani, 0x2C},
    {QLocale::Basque, 0x2D},
    {QLocale::Macedonian, 0x2F},
    {QLocale::Afrikaans, 0x36},
    {QLocale::Georgian, 0x37},
}};

} // namespace

int PrimaryLanguageOf(QLocale::Language language)
{
    // The first matching pair wins; the declared array size must equal the entry count, since
    // missing entries would be value-initialized pairs mapping language 0 to number 0.
    for (const auto &[qtLanguage, number] : primaryLanguages) {
        if (qtLanguage == language)
            return number;
    }
    return English;
}

int SystemPrimaryLanguage()
{
    // Only the language part of the system locale counts; country and script are ignored, so every
    // Chinese variant gives 0x04.
    return PrimaryLanguageOf(QLocale::system().language());
}

} // namespace sonwick
