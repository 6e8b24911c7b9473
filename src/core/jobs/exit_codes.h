#pragma once

// The exit codes a batch run ends with. A batch run hands on the encoder's
// own code, so ours must fit in 8 bits and stay clear of what lame returns
// (0, 1, 255, and 128 + n after signal n). The README and --help list them.
namespace sonwick::exit_codes {

// The file was encoded or decoded, or the user chose not to overwrite it.
inline constexpr int Success = 0;
// The encoder failed, the run was aborted, or it could not start at all
// (encoder missing, output folder not made, output equal to the input);
// the error log says which.
inline constexpr int Failed = 1;
// The encoder closed its output but had not ended five seconds later; it was
// killed. The value is the one timeout(1) uses for a command that ran too long.
inline constexpr int EncoderStillRunning = 124;
// The encoder died of signal n, or the program itself was ended by SIGHUP,
// SIGINT or SIGTERM: SignalBase + n, as shells report it.
inline constexpr int SignalBase = 128;

} // namespace sonwick::exit_codes
