/*
 * Runs a file's disk checks in order: whether the input exists, how its content routes it, opening
 * the decoder when routed through it; a refusal or decoder error returns early with staged left
 * false.
 */
#include "jobs/file_preparation.h"

#include "jobs/decoded_input.h"
#include "jobs/running_files.h"

#include <QFileInfo>

namespace sonwick {

PreparedFile PrepareOnDisk(FileTask &task, StagingLeftovers &leftovers)
{
    PreparedFile prepared;
    const PlannedFile &file = task.file;
    prepared.inputExists = QFileInfo::exists(file.inputPath);
    if (prepared.inputExists) {
        prepared.routed = RouteInput(file);
        if (prepared.routed.refusal != RoutedInput::Refusal::None)
            return prepared;
        if (prepared.routed.viaDecoder) {
            prepared.decoderError = task.decoded->open();
            if (prepared.decoderError)
                return prepared;
        }
    }
    // A missing input still gets its hidden output, since the encoder is left to report the
    // missing file.
    task.staged = std::make_unique<StagedOutput>(file.outputPath);
    prepared.staged = task.staged->create(&prepared.stagingFailure, &leftovers);
    return prepared;
}

} // namespace sonwick
