/*
 * Drives reading, writing and restoring the output options from one table of keys and member
 * pointers, so the three operations cannot disagree on keys or order. Each entry points at exactly
 * one field, either a bool or a QString. Every loop tests flag first and otherwise uses text.
 */
#include "frame/output_options.h"

#include "platform/profile_file.h"

namespace sonwick {

namespace {

const QString kMain = QStringLiteral("MAIN");

} // namespace

const QList<OutputOptionDescription> &OutputOptionDescriptions()
{
    // A function-local static, built once on first use. OutDir alone has restored false, so
    // "Default settings..." keeps the output folder.
    static const QList<OutputOptionDescription> descriptions{
        {QStringLiteral("rbOutIn"), &OutputOptions::rbOutIn, nullptr, true},
        {QStringLiteral("rbUseBelow"), &OutputOptions::rbUseBelow, nullptr, true},
        {QStringLiteral("OutDir"), nullptr, &OutputOptions::OutDir, false},
        {QStringLiteral("chKeepFolderStructure"), &OutputOptions::chKeepFolderStructure, nullptr, true},
        {QStringLiteral("OutNamePattern"), nullptr, &OutputOptions::OutNamePattern, true},
        {QStringLiteral("chSkipConverted"), &OutputOptions::chSkipConverted, nullptr, true},
        {QStringLiteral("chCopyPictures"), &OutputOptions::chCopyPictures, nullptr, true},
        {QStringLiteral("chDeleteInput"), &OutputOptions::chDeleteInput, nullptr, true},
        {QStringLiteral("chRemoveFromList"), &OutputOptions::chRemoveFromList, nullptr, true},
        {QStringLiteral("chOverwrite"), &OutputOptions::chOverwrite, nullptr, true},
        {QStringLiteral("chClose"), &OutputOptions::chClose, nullptr, true},
    };
    return descriptions;
}

OutputOptions ReadOutputOptions(const ProfileFile &file)
{
    // A default-constructed value supplies each missing key's default, for example
    // chRemoveFromList true and OutNamePattern empty.
    const OutputOptions defaults;
    OutputOptions options;
    for (const OutputOptionDescription &d : OutputOptionDescriptions()) {
        if (d.flag)
            options.*d.flag = file.readBool(kMain, d.key, defaults.*d.flag);
        else
            options.*d.text = file.readString(kMain, d.key, defaults.*d.text);
    }
    // The two are exclusive radio buttons applied in this order: checking the
    // second clears the first, while two cleared ones stay cleared.
    if (options.rbUseBelow)
        options.rbOutIn = false;
    return options;
}

void WriteOutputOptions(ProfileFile &file, const OutputOptions &options)
{
    for (const OutputOptionDescription &d : OutputOptionDescriptions()) {
        if (d.flag)
            file.writeBool(kMain, d.key, options.*d.flag);
        else
            file.writeString(kMain, d.key, options.*d.text);
    }
}

void RestoreDefaultOutputOptions(OutputOptions &options)
{
    const OutputOptions defaults;
    for (const OutputOptionDescription &d : OutputOptionDescriptions()) {
        // Entries with restored false keep their current value.
        if (!d.restored)
            continue;
        if (d.flag)
            options.*d.flag = defaults.*d.flag;
        else
            options.*d.text = defaults.*d.text;
    }
}

} // namespace sonwick
