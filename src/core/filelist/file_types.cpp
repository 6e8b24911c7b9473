/*
 * Finds a file's type from the extension of its name part and tests types against three fixed
 * tables, each built once on first use; the supported and encodable tables add DecodedAudioTypes()
 * after their own entries. Because extensionDot only accepts a dot after the last slash, both
 * FileTypeOf and ChangeFileExt ignore dots in folder names.
 */
#include "filelist/file_types.h"

#include "library/audio_file_types.h"

namespace sonwick {

using namespace Qt::StringLiterals;

namespace {

qsizetype nameStart(const QString &path)
{
    return path.lastIndexOf(QLatin1Char('/')) + 1;
}

// Index of the dot that starts the extension, or -1.
qsizetype extensionDot(const QString &path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // For "/a.b/c" the last dot is at 2 but the name starts at 3, so there is no extension.
    return dot >= nameStart(path) ? dot : -1;
}

bool typeInTable(QString type, const QStringList &table)
{
    type = type.toLower();
    if (type.startsWith(QLatin1Char('.')))
        type.remove(0, 1);
    return table.contains(type);
}

} // namespace

QString FileTypeOf(const QString &fileName)
{
    const qsizetype dot = extensionDot(fileName);
    return dot < 0 ? QString() : fileName.mid(dot + 1).toLower();
}

const QStringList &SupportedTypes()
{
    static const QStringList types = QStringList{u"wav"_s, u"pcm"_s, u"aif"_s, u"aiff"_s, u"raw"_s,
                                                 u"mp3"_s, u"mp2"_s, u"mp1"_s, u"mpg"_s} +
                                     DecodedAudioTypes();
    return types;
}

const QStringList &EncodableTypes()
{
    static const QStringList types =
        QStringList{u"wav"_s, u"pcm"_s, u"raw"_s, u"aif"_s, u"aiff"_s} + DecodedAudioTypes();
    return types;
}

const QStringList &DecodableTypes()
{
    static const QStringList types{u"mp3"_s, u"mp2"_s, u"mp1"_s, u"mpg"_s};
    return types;
}

bool IsSupportedType(const QString &type)
{
    return typeInTable(type, SupportedTypes());
}

bool IsEncodableType(const QString &type)
{
    return typeInTable(type, EncodableTypes());
}

bool IsDecodableType(const QString &type)
{
    return typeInTable(type, DecodableTypes());
}

QString ChangeFileExt(const QString &path, const QString &newExtension)
{
    const qsizetype dot = extensionDot(path);
    // For example, "/m/song.wav" with ".mp3" becomes "/m/song.mp3", while "/a.b/c" becomes
    // "/a.b/c.mp3".
    return (dot < 0 ? path : path.left(dot)) + newExtension;
}

} // namespace sonwick
