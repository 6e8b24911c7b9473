#pragma once

#include <QString>

#include <functional>

namespace sonwick {

// The answers to "the output file exists, overwrite it?". Cancel is the
// question closed without an answer.
enum class OverwriteAnswer { Yes, No, YesToAll, NoToAll, Cancel };

// What the job engine needs from whoever runs it: a person's answer to the
// overwrite question. The window answers with its dialog, tests from a script.
class JobHost
{
public:
    virtual ~JobHost() = default;
    // questionText is the full question with the path in it. reply must be
    // called exactly once, now or later; the engine continues from the event
    // loop afterwards.
    virtual void askOverwrite(const QString &questionText, const QString &outputPath,
                              std::function<void(OverwriteAnswer)> reply) = 0;
    // The run was aborted while the question was open: close it without
    // waiting for an answer. A reply that still comes is ignored.
    virtual void withdrawQuestion() {}
};

// Writes the tag into a freshly encoded MP3 file. inputPath is the file it
// was encoded from (whose own tags may be carried over), writtenPath where
// the new file is now, outputPath the name it will have (the tag's title may
// take it); fileNo and fileCount feed automatic track numbers. Returns false
// when the tag could not be written.
class TagStep
{
public:
    virtual ~TagStep() = default;
    virtual bool tagFile(const QString &inputPath, const QString &writtenPath, const QString &outputPath,
                         int fileNo, int fileCount) = 0;
};

} // namespace sonwick
