#pragma once
// Asynchronous HTTP(S) GET and POST. The transfer runs on one worker thread (libcurl); its callback runs on
// the main thread when the loop calls PumpCompleted() at the start of a frame, so game code never
// sees another thread.
//
//   WebRequest::Get(url, WebRequestOptions{.totalTimeout = 10}, [](const WebResponse& r) { ... });
//   WebRequest::Post(url, body, "application/json", {}, [](const WebResponse& r) { ... });
//
// Answers reach the game when they arrive, a moment that depends on the network and the machine's
// load. For runs that must repeat exactly (headless, scripts, tests) UseFixedDelivery hands every
// answer to the game at a moment fixed in the loop's own time instead: a fixed delay after the
// request was sent. If the answer is not in by then, that frame waits for it in real time, at most
// the request's timeout, and a request still unanswered then fails at that frame.
#include <cstddef>
#include <functional>
#include <optional>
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

    // The user agent of the requests sent from now on (the app names itself); none until set.
    static void SetUserAgent(std::string userAgent);

    // Runs the callbacks of the requests finished since the last call. Returns how many ran.
    static int PumpCompleted();

    // Requests whose callback has not run yet.
    static int Outstanding();
    // Requests finished on the worker, waiting for PumpCompleted.
    static int ReadyCount();

    // Pumps until nothing is outstanding or `seconds` passed; true when idle. With fixed delivery
    // every request is answered now, in the order they were made.
    static bool WaitIdleForTests(double seconds);

    // Aborts every transfer and drops the callbacks not run yet (a fresh world for the next test).
    static void Reset();

    // Answers at `delaySeconds` of loop time (engine::Time::unscaledTime) after their request;
    // none: as they arrive.
    static void UseFixedDelivery(std::optional<double> delaySeconds);
};

}  // namespace engine
