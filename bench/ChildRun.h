#pragma once
// The benchmark programs measure some figures in a fresh process of their own (the start to the
// first frame, a game's frame, peak memory): RunSelf starts this program again with arguments
// that pick the child's work, and returns what it printed and when it started and ended.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

inline int64_t MonotonicNs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

struct ChildRun {
    bool ok = false;        // started, and exited with status 0
    std::string out;        // its standard output
    int64_t startNs = 0;    // MonotonicNs() just before the start
    int64_t endNs = 0;      // and just after the exit
    double peakRssMb = 0;   // its resident high-water mark, as the system counted it at its exit
};

// `display` false: the child gets no DISPLAY, so it cannot open a window on the parent's.
inline ChildRun RunSelf(const std::vector<std::string>& args, bool display = true) {
    ChildRun run;
    char self[4096] = {};
    if (readlink("/proc/self/exe", self, sizeof(self) - 1) <= 0) return run;
    int fds[2];
    if (pipe(fds) != 0) return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv{self};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (display || std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    run.startNs = MonotonicNs();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, self, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (rc == 0) {
        char buffer[256];
        for (ssize_t n; (n = read(fds[0], buffer, sizeof(buffer))) > 0;) run.out.append(buffer, static_cast<size_t>(n));
        int status = 0;
        rusage usage{};
        wait4(pid, &status, 0, &usage);
        run.endNs = MonotonicNs();
        run.peakRssMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    close(fds[0]);
    return run;
}
