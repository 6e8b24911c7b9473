// A stand-in for lame in tests. It plays a small script, so the runner and the
// job engine can be tested on output and exit cases the real encoder never shows.
//
// Script source, first found wins:
//   1. "<input>.fake" beside the input file (the second-to-last argument),
//   2. the file named by FAKE_ENCODER_SCRIPT,
//   3. the built-in script: "lame-progress", "write-output", "exit 0".
//
// Script commands, one per line (blank lines and lines starting with # are skipped):
//   out TEXT          write TEXT to standard output; escapes \r \n \t \\ \xHH
//   err TEXT          the same on standard error
//   repeat N TEXT     write TEXT N times to standard output
//   sleep MS          sleep MS milliseconds
//   write-output [N]  create the output file (the last argument) with N bytes (default 4096)
//   write-mp3-output [N]  create the output file with N silent MPEG audio frames (default 8)
//   err-output [F [N]] write N bytes (default: all) of the output file's name from byte F
//                     (default 0) to standard error
//   lame-progress [N] print a lame-like header and N+1 progress lines (default 10), CR-rewritten
//   close-streams     close standard output and standard error
//   hang              sleep until killed
//   signal N          raise signal N
//   exit N            exit with code N
//   niceness          write "niceness N" (the process's own) to standard error
// Versions: with FAKE_ENCODER_VERSION set (say "3.100"), "--version" alone
// answers as LAME does ("LAME 64bits version 3.100 (http://lame.sf.net)"),
// and from 3.100 on --cwlimit is refused as LAME 3.100 refuses it (exit 1).
// Without it, "--version" prints no version and exits 1.
// When FAKE_ENCODER_LOG names a file, every run appends its arguments to it as
// "<argc>\n" followed by "<length>\n<bytes>\n" per argument.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::string unescape(const std::string &text)
{
    std::string result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            result += text[i];
            continue;
        }
        const char next = text[++i];
        switch (next) {
        case 'r':
            result += '\r';
            break;
        case 'n':
            result += '\n';
            break;
        case 't':
            result += '\t';
            break;
        case 'x':
            if (i + 2 < text.size() + 1) {
                result += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            }
            break;
        default:
            result += next;
            break;
        }
    }
    return result;
}

void writeAll(int fd, const std::string &data)
{
    size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(fd, data.data() + written, data.size() - written);
        if (n <= 0)
            return;
        written += static_cast<size_t>(n);
    }
}

void logArguments(int argc, char **argv)
{
    const char *logPath = std::getenv("FAKE_ENCODER_LOG");
    if (!logPath || !*logPath)
        return;
    std::ofstream log(logPath, std::ios::app | std::ios::binary);
    log << (argc - 1) << '\n';
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        log << arg.size() << '\n' << arg << '\n';
    }
}

std::vector<std::string> loadScript(int argc, char **argv)
{
    std::vector<std::string> candidates;
    if (argc >= 3)
        candidates.push_back(std::string(argv[argc - 2]) + ".fake");
    if (const char *env = std::getenv("FAKE_ENCODER_SCRIPT"); env && *env)
        candidates.emplace_back(env);
    for (const auto &path : candidates) {
        std::ifstream in(path, std::ios::binary);
        if (!in)
            continue;
        std::vector<std::string> lines;
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        return lines;
    }
    return {"lame-progress", "write-output", "exit 0"};
}

void lameProgress(int steps)
{
    writeAll(2, "LAME 3.100 64bits (http://lame.sf.net)\nEncoding in.wav to out.mp3\n");
    writeAll(2, "\r    Frame          |  CPU time/estim | REAL time/estim | play/CPU |    ETA \n");
    const int frames = 767;
    for (int i = 0; i <= steps; ++i) {
        const int percent = steps == 0 ? 100 : i * 100 / steps;
        char line[160];
        std::snprintf(line, sizeof line,
                      "%6d/%d   (%2d%%)|    0:00/    0:00|    0:00/    0:00|   40.000x|    0:00 %s",
                      frames * percent / 100, frames, percent, i == steps ? "\n" : "\r");
        writeAll(2, line);
    }
    writeAll(2, "Writing LAME Tag...done\nReplayGain: -2.5dB\n");
}

// Plays the part of a LAME version: its --version answer and the switches
// it refuses. Returns an exit code when the run ends here.
std::optional<int> playVersion(int argc, char **argv)
{
    const char *version = std::getenv("FAKE_ENCODER_VERSION");
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        if (!version || !*version) {
            writeAll(2, "fake_encoder: no version\n");
            return 1;
        }
        writeAll(1, std::string("LAME 64bits version ") + version + " (http://lame.sf.net)\n\n");
        return 0;
    }
    if (!version || !*version)
        return std::nullopt;
    std::istringstream parts(version);
    int major = 0, minor = 0;
    char dot = 0;
    parts >> major >> dot >> minor;
    const bool from3100 = major > 3 || (major == 3 && minor >= 100);
    for (int i = 1; i < argc; ++i) {
        if (from3100 && std::strcmp(argv[i], "--cwlimit") == 0) {
            writeAll(2, "lame: unrecognized option --cwlimit\n");
            return 1;
        }
    }
    return std::nullopt;
}

} // namespace

int main(int argc, char **argv)
{
    logArguments(argc, argv);
    if (const std::optional<int> code = playVersion(argc, argv))
        return *code;
    const std::string outputPath = argc >= 2 ? argv[argc - 1] : "";
    for (const std::string &rawLine : loadScript(argc, argv)) {
        std::string line = rawLine;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const size_t blank = line.find(' ');
        const std::string command = line.substr(0, blank);
        const std::string rest = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (command == "out") {
            writeAll(1, unescape(rest));
        } else if (command == "err") {
            writeAll(2, unescape(rest));
        } else if (command == "repeat") {
            std::istringstream words(rest);
            int count = 0;
            words >> count;
            std::string text;
            std::getline(words >> std::ws, text);
            const std::string unescaped = unescape(text);
            for (int i = 0; i < count; ++i)
                writeAll(1, unescaped);
        } else if (command == "sleep") {
            std::this_thread::sleep_for(std::chrono::milliseconds(std::atoi(rest.c_str())));
        } else if (command == "write-output") {
            const long size = rest.empty() ? 4096 : std::atol(rest.c_str());
            std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
            out << std::string(static_cast<size_t>(size), 'x');
        } else if (command == "write-mp3-output") {
            // Frames of silence (MPEG-1 layer III, 128 kbit/s, 44.1 kHz), so that
            // a later file of the run may take the output as its input.
            const long frames = rest.empty() ? 8 : std::atol(rest.c_str());
            std::string frame("\xFF\xFB\x90\x64", 4);
            frame.resize(417, '\0');
            std::ofstream out(outputPath, std::ios::binary | std::ios::trunc);
            for (long i = 0; i < frames; ++i)
                out << frame;
        } else if (command == "err-output") {
            std::istringstream numbers(rest);
            size_t first = 0;
            size_t count = 0;
            if (!(numbers >> first >> count))
                count = std::string::npos;
            writeAll(2, outputPath.substr(std::min(first, outputPath.size()), count));
        } else if (command == "lame-progress") {
            lameProgress(rest.empty() ? 10 : std::atoi(rest.c_str()));
        } else if (command == "close-streams") {
            ::close(1);
            ::close(2);
        } else if (command == "hang") {
            for (;;)
                std::this_thread::sleep_for(std::chrono::seconds(1));
        } else if (command == "signal") {
            std::raise(std::atoi(rest.c_str()));
        } else if (command == "niceness") {
            errno = 0;
            writeAll(2, "niceness " + std::to_string(::getpriority(PRIO_PROCESS, 0)) + "\n");
        } else if (command == "exit") {
            return std::atoi(rest.c_str());
        } else {
            writeAll(2, "fake_encoder: unknown script command: " + command + "\n");
            return 99;
        }
    }
    return 0;
}
