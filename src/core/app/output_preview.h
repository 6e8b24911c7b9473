#pragma once

#include "frame/output_options.h"
#include "jobs/run_plan.h"

#include <QString>

namespace sonwick {

// What the Input / Output page shows for a row while the output options are
// edited: the path a run with these options would write the row's file to,
// worked out as the run plans it (its tags read for a pattern that names
// them). An unusable pattern gives its message instead; no output folder
// gives an empty text.
struct OutputPreview
{
    QString text;
    bool valid = false; // text is a path, not a message
};
OutputPreview PreviewOutputPath(const RunInput &input, const OutputOptions &options);

} // namespace sonwick
