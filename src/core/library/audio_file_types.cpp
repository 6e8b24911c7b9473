/*
 * Matches file names against a fixed set of audio extensions or any other given types. The filter
 * lower-cases its types once when built, so each lookup only needs to lower-case a name that holds
 * an upper-case letter.
 */
#include "library/audio_file_types.h"

namespace sonwick {

using namespace Qt::StringLiterals;

const QStringList &DecodedAudioTypes()
{
    static const QStringList types{
        u"flac"_s, u"ogg"_s, u"oga"_s, u"opus"_s, u"m4a"_s, u"m4b"_s, u"wma"_s,
        u"ape"_s,  u"wv"_s,  u"mpc"_s, u"mp+"_s,  u"mpp"_s, u"tta"_s,
    };
    return types;
}

FileTypeFilter::FileTypeFilter(const QStringList &types)
{
    for (const QString &type : types)
        m_types.insert(type.toLower());
}

bool FileTypeFilter::accepts(const QString &fileName) const
{
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A dot before the last slash belongs to a folder, so "a.b/c" has no type. "c." gives an empty
    // type, which matches only if an empty type was given.
    if (dot < 0 || dot < fileName.lastIndexOf(u'/'))
        return false;
    const QStringView type = QStringView(fileName).mid(dot + 1);
    // Lower-casing only what needs it keeps the common case free of copies.
    for (const QChar character : type) {
        if (character.isUpper())
            return m_types.contains(type.toString().toLower());
    }
    return m_types.contains(type.toString());
}

} // namespace sonwick
