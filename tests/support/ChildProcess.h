#pragma once
// Runs the programs tests talk to: the `openssl` command line, our tools and our HTTP tools (the
// configuration server, the event collector). Arguments go straight to the program (no shell),
// files carry the data.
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

// One of our HTTP tools (configuration server, event collector), started on a loopback port and
// stopped with SIGTERM. Port 0 lets the tool pick a free one; a tool started again on the port it
// had before comes back on the same address.
class ToolServer {
public:
    // Runs `program --port PORT args...` and waits for its "listening on PORT" line.
    ToolServer(const std::string& program, const std::vector<std::string>& args, int port = 0);
    ~ToolServer() { Stop(); }
    ToolServer(const ToolServer&) = delete;
    ToolServer& operator=(const ToolServer&) = delete;

    bool started() const { return port_ > 0; }
    int port() const { return port_; }
    // SIGTERM, then waits for the exit (the port stays known).
    void Stop();
    // SIGKILL, as a crash would end it.
    void Kill();

private:
    pid_t pid_ = -1;
    int port_ = -1;
};

// The configuration server on a free loopback port.
class ConfigServer : public ToolServer {
public:
    // Extra arguments after "--port 0", e.g. {"--answer", file}.
    explicit ConfigServer(const std::vector<std::string>& args) : ToolServer("coinpusher-config-server", args) {}
    // The address the game asks, with the package name as the query.
    std::string Url() const;
};

}  // namespace configtest
