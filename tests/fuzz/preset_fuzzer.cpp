// Settings files of any content, through to the encoder's arguments: the two
// file paths always arrive as the last two arguments, and the settings read
// from a file come back unchanged after saving them and reading them again.

#include "fuzz_support.h"

#include "jobs/lame_command.h"
#include "settings/encoder_settings.h"

using namespace sonwick;

namespace {

const QString kInput = QStringLiteral("/music/in put.wav");
const QString kOutput = QStringLiteral("/music/out \"put\".mp3");

void checkArguments(const char *what, const QString &parameters)
{
    const QStringList arguments = ArgumentsWithFiles(parameters, kInput, kOutput);
    if (arguments.size() < 2 || arguments[arguments.size() - 2] != kInput || arguments.last() != kOutput)
        fuzz::propertyFailed(what, parameters, arguments.join(QStringLiteral(" | ")));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::writeScratchFile(QStringLiteral("preset.ini"), fuzz::bytesOf(data, size));
    EncoderSettings settings = FirstStartSettings();
    if (!LoadLameSettings(settings, path))
        return 0;

    const QString encoding = GetEncodingParams(settings, false);
    (void)GetEncodingParams(settings, true);
    (void)CommandLinePreviewText(settings, QStringLiteral("/usr/bin/lame"));
    checkArguments("the files are the last two encoding arguments", encoding);
    checkArguments("the files are the last two decoding arguments", GetDecodingParams(settings));

    const QString savedPath = fuzz::scratchPath(QStringLiteral("saved.ini"));
    QFile::remove(savedPath);
    if (!SaveLameSettings(settings, savedPath))
        return 0;
    EncoderSettings reread = FirstStartSettings();
    if (!LoadLameSettings(reread, savedPath))
        fuzz::propertyFailed("saved settings can be read", {}, savedPath);
    fuzz::expectEqual("encoding switches after saving and reading", encoding,
                      GetEncodingParams(reread, false));
    if (!(reread == settings))
        fuzz::propertyFailed("settings after saving and reading", {}, {});
    return 0;
}
