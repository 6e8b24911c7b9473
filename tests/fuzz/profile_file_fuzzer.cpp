// The INI reader on any bytes, and the write-and-reread identity: a value
// written into any file, saved and read again comes back unchanged.

#include "fuzz_support.h"

#include "platform/profile_file.h"

using namespace sonwick;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input is the file's bytes, then (after the first NUL) the value to write.
    const QByteArray input = fuzz::bytesOf(data, size);
    const qsizetype cut = input.indexOf('\0');
    const QByteArray fileBytes = cut < 0 ? input : input.left(cut);
    const QString value = cut < 0 ? QString() : QString::fromUtf8(input.mid(cut + 1));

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

    const QString section = QStringLiteral("Fuzz");
    const QString key = QStringLiteral("Value");
    if (!file.writeString(section, key, value))
        fuzz::propertyFailed("any value can be written", value, {});
    fuzz::expectEqual("value read back before saving", value, file.readString(section, key));
    if (!file.save())
        return 0; // a file that could not be read whole is never saved over
    const ProfileFile reread(path);
    fuzz::expectEqual("value read back after saving", value, reread.readString(section, key));
    return 0;
}
