/*
 * Previews a row's output path by planning a one-file interactive run with the page's options, so
 * the preview follows the same rules a real run would use.
 */
#include "app/output_preview.h"

#include "jobs/lame_command.h"
#include "library/output_name_pattern.h"

namespace sonwick {

OutputPreview PreviewOutputPath(const RunInput &input, const OutputOptions &options)
{
    PatternError error;
    // The pattern is checked first, so an unusable one gives its parse message and no planning is
    // done.
    if (!OutputNamePattern::parse(options.OutNamePattern, &error))
        return {error.message(), false};
    JobOptions job;
    job.outputFolderChoice =
        options.rbUseBelow ? OutputFolderChoice::UseBelow : OutputFolderChoice::SameAsInput;
    job.outputFolderText = options.OutDir;
    job.keepFolderStructure = options.chKeepFolderStructure;
    job.namePattern = options.OutNamePattern;
    const RunPlan plan = PlanInteractiveRun({input}, job);
    // An empty plan gives an empty text that is marked invalid.
    const QString path = plan.files.isEmpty() ? QString() : plan.files.first().outputPath;
    return {path, !path.isEmpty()};
}

} // namespace sonwick
