#pragma once

#include "decoding/decode_error.h"
#include "jobs/input_route.h"
#include "platform/staged_output.h"

namespace sonwick {

struct FileTask;

// What a file's turn learns from the disk before its encoder starts.
struct PreparedFile
{
    // A missing input is left to the encoder, which says so.
    bool inputExists = false;
    RoutedInput routed; // how the input reaches the encoder, when it exists
    // Why the decoder could not open an input routed through it.
    DecodeError decoderError;
    // The hidden output was made (the task's staged output); otherwise why not.
    bool staged = false;
    StagedOutput::Failure stagingFailure;
};

// Probes the task's input (one read of its content), opens the task's
// decoder (made by the caller) when the route goes through the decoder, and
// makes the task's hidden output, stopping at the first step that fails. It
// waits on the disk, so the engine runs it on a worker thread: it touches
// only the task and the leftovers, both the caller's alone while it runs.
PreparedFile PrepareOnDisk(FileTask &task, StagingLeftovers &leftovers);

} // namespace sonwick
