// Language files of any content: every text they hold can be looked up and
// used as a format.

#include "fuzz_support.h"

#include "localization/lang.h"
#include "platform/profile_file.h"

using namespace sonwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Every input overwrites the same scratch file, so no run sees an earlier input's contents.
    const QString path = fuzz::writeScratchFile(QStringLiteral("language.ini"), fuzz::bytesOf(data, size));
    OpenLangFile(path);
    // The file is read a second time, on its own, to list the sections and keys that the language
    // lookup must also know.
    const ProfileFile file(path);
    for (const QString &section : file.sectionNames()) {
        for (const QString &key : file.keyNames(section)) {
            // A key that the profile reader lists but the language lookup cannot find stops the
            // run as a crash.
            if (!LangKeyExists(section, key))
                fuzz::propertyFailed("a key of the file exists", section + QLatin1Char('/') + key, {});
            (void)GetLangValue(section, key, QStringLiteral("built-in"));
            (void)GetLangString(section, key, QStringLiteral("built-in"));
            (void)GetLangFormat(section, key, QStringLiteral("built-in %s"), QStringLiteral("%s\\n%d"));
        }
    }
    (void)GetLangString(QStringLiteral("Missing"), QStringLiteral("Missing"), QStringLiteral("built-in"));
    // Closing the file lets the next input start without the previous language loaded.
    CloseLangFile();
    return 0;
}
