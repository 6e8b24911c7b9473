/*
 * Decides when each planned file may start. nextToStart checks only the file at m_next against the
 * running ones with WritesWhatTheOtherUses, and take moves past it, so the caller asks first and
 * then takes.
 */
#include "jobs/turn_order.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace sonwick {

namespace {

// Makes two spellings of one path compare equal: relative paths become absolute, and . and .. are
// folded.
QString NormalisedPath(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

bool WritesWhatTheOtherUses(const PlannedFile &a, const PlannedFile &b)
{
    const QString aOutput = NormalisedPath(a.outputPath);
    const QString bOutput = NormalisedPath(b.outputPath);
    // Two files that read the same input never clash.
    return aOutput == bOutput || aOutput == NormalisedPath(b.inputPath) ||
           bOutput == NormalisedPath(a.inputPath);
}

TurnOrder::TurnOrder(QList<PlannedFile> files, int simultaneous)
    : m_files(std::move(files)), m_simultaneous(simultaneous)
{
}

const PlannedFile *TurnOrder::nextToStart(const std::vector<const PlannedFile *> &running,
                                          qsizetype slotsTaken) const
{
    if (m_next >= m_files.size() || slotsTaken >= m_simultaneous)
        return nullptr;
    const PlannedFile &next = m_files.at(m_next);
    const bool waits = std::any_of(running.begin(), running.end(), [&next](const PlannedFile *file) {
        return WritesWhatTheOtherUses(*file, next);
    });
    return waits ? nullptr : &next;
}

} // namespace sonwick
