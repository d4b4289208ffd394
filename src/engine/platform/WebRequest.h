#pragma once
// Asynchronous HTTP(S) GET and POST. The transfer runs on one worker thread (libcurl); its callback runs on
// the main thread when the loop calls PumpCompleted() at the start of a frame, so game code never
// sees another thread.
//
//   WebRequest::Get(url, WebRequestOptions{.totalTimeout = 10}, [](const WebResponse& r) { ... });
//   WebRequest::Post(url, body, "application/json", {}, [](const WebResponse& r) { ... });
#include <cstddef>
#include <functional>
#include <string>

namespace engine {

struct WebRequestOptions {
    double connectTimeout = 10.0;     // seconds until the connection must stand
    double totalTimeout = 30.0;       // seconds for the whole transfer
    size_t maxBytes = 16u << 20;      // a longer answer is aborted and reported as a failure
};

struct WebResponse {
    bool ok = false;    // transfer finished and the status is 2xx
    long status = 0;    // HTTP status, 0 when no answer came
    std::string body;   // kept for error statuses too; empty when the transfer failed
    std::string error;  // why it is not ok
};

class WebRequest {
public:
    using Callback = std::function<void(const WebResponse&)>;

    // Only http:// and https:// addresses are fetched; anything else fails (callback still runs).
    static void Get(const std::string& url, const WebRequestOptions& options, Callback callback);
    // Sends `body` with the given content type; the answer is reported as for Get.
    static void Post(const std::string& url, std::string body, const std::string& contentType,
                     const WebRequestOptions& options, Callback callback);

    // Runs the callbacks of the requests finished since the last call. Returns how many ran.
    static int PumpCompleted();

    // Requests whose callback has not run yet.
    static int Outstanding();
    // Requests finished on the worker, waiting for PumpCompleted.
    static int ReadyCount();

    // Pumps until nothing is outstanding or `seconds` passed; true when idle.
    static bool WaitIdleForTests(double seconds);

    // Aborts every transfer and drops the callbacks not run yet (a fresh world for the next test).
    static void Reset();
};

}  // namespace engine
