// The INI reader on any bytes, and the write-and-reread identity: a value
// written into any file, saved and read again comes back unchanged.

#include "fuzz_support.h"

#include "platform/profile_file.h"

using namespace sonwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input is the file's bytes, then (after a NUL each) the value to
    // write, and optionally its section and key.
    const QByteArray input = fuzz::bytesOf(data, size);
    const QByteArray fileBytes = input.split('\0').first();
    const QList<QString> pieces = fuzz::textPieces(input);
    const QString value = pieces.value(1);
    const QString section = pieces.value(2, QStringLiteral("Fuzz"));
    const QString key = pieces.value(3, QStringLiteral("Value"));

    const QString path = fuzz::writeScratchFile(QStringLiteral("profile.ini"), fileBytes);
    ProfileFile file(path);
    for (const QString &section : file.sectionNames()) {
        for (const QString &key : file.keyNames(section)) {
            (void)file.readString(section, key);
            (void)file.readInteger(section, key, 0);
            (void)file.readBool(section, key, false);
        }
    }
    (void)file.toText();
    (void)parseProfileInteger(decodeTextFile(fileBytes));

    if (!file.writeString(section, key, value)) {
        if (pieces.size() <= 2)
            fuzz::propertyFailed("any value can be written", value, {});
        return 0; // a section or key name that a line cannot hold
    }
    fuzz::expectEqual("value read back before saving", value, file.readString(section, key));
    if (!file.save())
        return 0; // a file that could not be read whole is never saved over
    const ProfileFile reread(path);
    fuzz::expectEqual("value read back after saving", value, reread.readString(section, key));
    return 0;
}
