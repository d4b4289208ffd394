#pragma once
// Runs the programs the configuration tests talk to: the `openssl` command line, our tools and
// the configuration server. Arguments go straight to the program (no shell), files carry the data.
#include "support/TempDir.h"

#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace configtest {

struct RunResult {
    int exitCode = -1;  // -1: could not start or did not exit normally
    std::string out;    // everything written on stdout
};

// Runs `argv` to completion with stdin from `stdinFile` (or /dev/null) and stdout captured.
RunResult RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& stdinFile = {});

// A program of our build (COINPUSHER_BIN_DIR, set by CTest; else the build's bin folder).
std::filesystem::path BinPath(const std::string& name);

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, const std::string& bytes);

using TempDir = ::TempDir;

// The configuration server, started on a free loopback port and stopped with SIGTERM.
class ConfigServer {
public:
    // Extra arguments after "--port 0", e.g. {"--answer", file}.
    explicit ConfigServer(const std::vector<std::string>& args);
    ~ConfigServer();
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    // The address the game asks, with the package name as the query.
    std::string Url() const;

private:
    pid_t pid_ = -1;
    int port_ = -1;
};

}  // namespace configtest
