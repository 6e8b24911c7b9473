/*
 * Decides from modification times whether an output is current. Both times are cut to whole
 * seconds since the epoch, so an output written in the same second as its input counts as
 * converted.
 */
#include "library/conversion_state.h"

#include <QDateTime>
#include <QFileInfo>

namespace sonwick {

bool IsAlreadyConverted(const QString &inputPath, const QString &outputPath)
{
    const QFileInfo input(inputPath);
    const QFileInfo output(outputPath);
    if (!input.isFile() || !output.isFile())
        return false;
    const qint64 inputSeconds = input.lastModified().toSecsSinceEpoch();
    const qint64 outputSeconds = output.lastModified().toSecsSinceEpoch();
    return outputSeconds >= inputSeconds;
}

} // namespace sonwick
