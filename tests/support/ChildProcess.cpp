/*
 * Starts other programs with posix_spawn and turns their outcome into values a test can check.
 * RunProgram is one-shot: it spawns, waits for the exit and reads back the captured stdout.
 * ToolServer keeps its child running: the constructor blocks until the child prints its first line
 * or closes stdout, and takes the port from that line. Stop and Kill end that child and reap it,
 * sharing pid_ as the mark of whether one is still running.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>

extern char** environ;

namespace configtest {
namespace {

std::vector<char*> Argv(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    // The pointers borrow from `args`, so those strings must outlive the vector and stay
    // unchanged; the const_cast is there because posix_spawn takes non-const pointers.
    for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// A child that exits with 3 gives 3; one ended by a signal has no exit code and gives -1.
int WaitExit(pid_t pid) {
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

RunResult RunProgram(const std::vector<std::string>& args, const std::filesystem::path& stdinFile) {
    TempDir scratch;
    // Stdout goes to a file rather than a pipe, so a child with much output cannot block while we
    // only wait for it.
    auto outFile = scratch / "stdout";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    std::string in = stdinFile.empty() ? std::string("/dev/null") : stdinFile.string();
    std::string out = outFile.string();
    posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    auto argv = Argv(args);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    RunResult result;
    if (rc != 0) return result;
    result.exitCode = WaitExit(pid);
    result.out = ReadFile(outFile);
    return result;
}

std::filesystem::path BinPath(const std::string& name) {
    if (const char* dir = std::getenv("COINPUSHER_BIN_DIR"); dir && *dir) return std::filesystem::path(dir) / name;
    return std::filesystem::path(COINPUSHER_BINARY_DIR) / "bin" / name;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

ToolServer::ToolServer(const std::string& program, const std::vector<std::string>& args, int port) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return;
    std::vector<std::string> all{BinPath(program).string(), "--port", std::to_string(port)};
    all.insert(all.end(), args.begin(), args.end());
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    auto argv = Argv(all);
    int rc = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Our copy of the write end must go before reading, or the read below would never see the end
    // of the pipe when the child dies.
    close(pipeFds[1]);
    if (rc != 0) {
        pid_ = -1;
        close(pipeFds[0]);
        return;
    }
    // The first line is "listening on PORT"; a server that fails closes the pipe instead.
    std::string line;
    char c = 0;
    while (read(pipeFds[0], &c, 1) == 1 && c != '\n') line += c;
    close(pipeFds[0]);
    const std::string prefix = "listening on ";
    // "listening on 8080" gives 8080; any other line leaves port_ at -1, so started() is false.
    if (line.rfind(prefix, 0) == 0) port_ = std::atoi(line.c_str() + prefix.size());
}

void ToolServer::Stop() {
    // Makes a second call harmless, and keeps -1 from kill(), where it would address every process
    // we may signal.
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    WaitExit(pid_);
    pid_ = -1;
}

void ToolServer::Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    WaitExit(pid_);
    pid_ = -1;
}

std::string ConfigServer::Url() const {
    return "http://127.0.0.1:" + std::to_string(port()) + "/config?package={0}";
}

}  // namespace configtest
