#pragma once
// The common end of our small HTTP tools (configuration server, event collector): listen on
// host:port (port 0 picks a free one), print "listening on PORT" as the first line on stdout (the
// tests read it), serve until SIGTERM or SIGINT, then stop cleanly. Returns the exit status.
//
// Call it before starting any thread of your own: the stop signals are blocked here and taken by
// sigwait, so every thread started later inherits the blocked mask.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <pthread.h>
#include <string>
#include <thread>

inline int ServeUntilStopped(httplib::Server& server, const std::string& host, int port, const char* tool) {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // One request per connection: a client's idle keep-alive must not hold up a stop.
    server.set_keep_alive_max_count(1);
    const int bound = port == 0 ? server.bind_to_any_port(host) : (server.bind_to_port(host, port) ? port : -1);
    if (bound < 0) {
        std::cerr << tool << ": cannot listen on " << host << ":" << port << "\n";
        return 1;
    }
    std::printf("listening on %d\n", bound);
    std::fflush(stdout);

    std::atomic<bool> listenerDone{false};
    std::thread listener([&server, &listenerDone] {
        server.listen_after_bind();
        listenerDone = true;
    });
    int received = 0;
    sigwait(&stopSignals, &received);
    // stop() does nothing until the listener runs; a signal right after start must still stop it.
    while (!server.is_running() && !listenerDone) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    server.stop();
    listener.join();
    return 0;
}
