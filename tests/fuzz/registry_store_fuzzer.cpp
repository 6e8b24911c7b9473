// The registry store on any file: every key and value it holds can be read,
// and a value written into it is read back after saving.

#include "fuzz_support.h"

#include "platform/registry_store.h"

using namespace sonwick;

namespace {

const RegistryStore::Root kRoots[] = {RegistryStore::Root::LocalMachine, RegistryStore::Root::CurrentUser,
                                      RegistryStore::Root::ClassesRoot};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input is the file's bytes, then (after the first NUL) a key path,
    // a value name and a value, separated by NULs.
    const QList<QString> pieces = fuzz::textPieces(fuzz::bytesOf(data, size));
    const QByteArray fileBytes = fuzz::bytesOf(data, size).split('\0').first();
    const QString path = fuzz::writeScratchFile(QStringLiteral("registry.ini"), fileBytes);

    RegistryStore store(path);
    // Every section the file holds, read as a key under each root.
    for (const QString &section : ProfileFile(path).sectionNames()) {
        for (const RegistryStore::Root root : kRoots) {
            const QString prefix = RegistryStore::rootName(root);
            if (!section.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            const QString key = section.mid(prefix.size() + 1);
            (void)store.keyExists(root, key);
            for (const QString &name : store.valueNames(root, key)) {
                (void)store.readString(root, key, name);
                (void)store.readInteger(root, key, name);
            }
        }
    }

    const QString key = pieces.value(1, QStringLiteral("Software\\Fuzz"));
    const QString name = pieces.value(2);
    const QString value = pieces.value(3);
    // Names a line cannot hold are refused by the file; the empty name is the
    // key's default value.
    if ((!name.isEmpty() && !fuzz::fitsProfileLine(name)) || (!key.isEmpty() && !fuzz::fitsProfileLine(key)))
        return 0;
    const RegistryStore::Root root = RegistryStore::Root::CurrentUser;
    store.writeString(root, key, name, value);
    const std::optional<QString> written = store.readString(root, key, name);
    if (!written)
        fuzz::propertyFailed("a written value can be read", value, QStringLiteral("<missing>"));
    fuzz::expectEqual("value read back before saving", value, *written);
    if (!store.save())
        return 0;
    const RegistryStore reread(path);
    fuzz::expectEqual("value read back after saving", value,
                      reread.readString(root, key, name).value_or(QStringLiteral("<missing>")));
    return 0;
}
