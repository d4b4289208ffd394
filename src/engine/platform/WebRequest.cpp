#include "engine/platform/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <curl/curl.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

struct Job {
    uint64_t id = 0;
    std::string url;
    WebRequestOptions options;
    bool post = false;
    std::string body;         // POST only
    std::string contentType;  // POST only
    std::string userAgent;    // none when empty
};

struct Result {
    uint64_t id = 0;
    WebResponse response;
};

// One transfer on the worker thread.
struct Transfer {
    Job job;
    CURL* easy = nullptr;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
    curl_slist* headers = nullptr;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    // Counted after decompression, so a small compressed answer cannot unpack into a huge one.
    if (t->body.size() + n > t->job.options.maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

bool IsWebUrl(const std::string& url) {
    auto startsWith = [&](std::string_view prefix) {
        if (url.size() < prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return startsWith("http://") || startsWith("https://");
}

// The worker: a curl multi handle driving every transfer at once, so a slow server does not hold
// up the others. Callbacks never leave the main thread; the worker only sees ids.
class Worker {
public:
    Worker() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { Run(); });
    }

    ~Worker() {
        stop_ = true;
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
        curl_global_cleanup();
    }

    void Submit(Job job) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(job));
        }
        curl_multi_wakeup(multi_);
    }

    void Finish(Result result) {
        {
            std::lock_guard lock(mutex_);
            done_.push_back(std::move(result));
        }
        doneChanged_.notify_all();
    }

    // Waits until a finished transfer is in or `until` has passed; false when nothing came.
    bool WaitForDone(std::chrono::steady_clock::time_point until) {
        std::unique_lock lock(mutex_);
        return doneChanged_.wait_until(lock, until, [this] { return !done_.empty(); });
    }

    std::deque<Result> TakeDone() {
        std::lock_guard lock(mutex_);
        return std::exchange(done_, {});
    }

    int ReadyCount() {
        std::lock_guard lock(mutex_);
        return static_cast<int>(done_.size());
    }

    void AbortAll() {
        {
            std::lock_guard lock(mutex_);
            incoming_.clear();
            done_.clear();
            abortAll_ = true;
        }
        curl_multi_wakeup(multi_);
    }

private:
    void Run() {
        while (!stop_) {
            StartIncoming();
            int running = 0;
            curl_multi_perform(multi_, &running);
            int queued = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = transfers_.find(msg->easy_handle);
                if (it == transfers_.end()) continue;
                Finish({it->second->job.id, MakeResponse(*it->second, msg->data.result)});
                Remove(it);
            }
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        while (!transfers_.empty()) Remove(transfers_.begin());
    }

    void StartIncoming() {
        std::vector<Job> jobs;
        bool abort = false;
        {
            std::lock_guard lock(mutex_);
            jobs.swap(incoming_);
            abort = std::exchange(abortAll_, false);
        }
        if (abort)
            while (!transfers_.empty()) Remove(transfers_.begin());
        for (auto& job : jobs) Start(std::move(job));
    }

    void Start(Job job) {
        auto t = std::make_unique<Transfer>();
        t->job = std::move(job);
        t->easy = curl_easy_init();
        if (!t->easy) {
            Finish({t->job.id, WebResponse{.body = "", .error = "cannot start a transfer"}});
            return;
        }
        const auto& o = t->job.options;
        CURL* e = t->easy;
        curl_easy_setopt(e, CURLOPT_URL, t->job.url.c_str());
        if (t->job.post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t->job.body.data());  // the job outlives the transfer
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t->job.body.size()));
            t->headers = curl_slist_append(t->headers, ("Content-Type: " + t->job.contentType).c_str());
            // No "Expect: 100-continue" round trip before the body.
            t->headers = curl_slist_append(t->headers, "Expect:");
            curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);
        } else {
            curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        }
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);  // timeouts must not use signals on a thread
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        if (!t->job.userAgent.empty()) curl_easy_setopt(e, CURLOPT_USERAGENT, t->job.userAgent.c_str());
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(o.connectTimeout * 1000.0));
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(o.totalTimeout * 1000.0));
        // Refuses an announced length over the limit before any of it arrives.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(o.maxBytes));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->error);
        curl_multi_add_handle(multi_, e);
        transfers_.emplace(e, std::move(t));
    }

    static WebResponse MakeResponse(Transfer& t, CURLcode code) {
        WebResponse r;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = fmt::format("answer larger than {} bytes", t.job.options.maxBytes);
        } else if (code != CURLE_OK) {
            r.error = t.error[0] ? t.error : curl_easy_strerror(code);
        } else if (r.status < 200 || r.status >= 300) {
            r.error = fmt::format("HTTP status {}", r.status);
            r.body = std::move(t.body);
        } else {
            r.ok = true;
            r.body = std::move(t.body);
        }
        return r;
    }

    void Remove(std::map<CURL*, std::unique_ptr<Transfer>>::iterator it) {
        curl_multi_remove_handle(multi_, it->first);
        curl_easy_cleanup(it->first);
        curl_slist_free_all(it->second->headers);
        transfers_.erase(it);
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;  // guards incoming_, done_, abortAll_
    std::condition_variable doneChanged_;
    std::vector<Job> incoming_;
    std::deque<Result> done_;
    bool abortAll_ = false;
    std::map<CURL*, std::unique_ptr<Transfer>> transfers_;  // worker thread only
};

Worker& TheWorker() {
    static Worker worker;
    return worker;
}

// A request whose callback has not run yet.
struct Pending {
    WebRequest::Callback callback;
    double dueAt = 0.0;                               // loop time of its answer (fixed delivery)
    std::chrono::steady_clock::time_point giveUpAt;  // real time after which no answer will come
    double timeout = 0.0;
};

// Main thread only.
struct MainSide {
    uint64_t nextId = 1;
    std::map<uint64_t, Pending> pending;
    std::deque<Result> refused;            // requests failed before reaching the worker
    std::map<uint64_t, WebResponse> early;  // fixed delivery: answers in before their frame
    std::optional<double> fixedDelay;
    std::string userAgent;
};

MainSide& Main() {
    static MainSide side;
    return side;
}

void Send(Job job, WebRequest::Callback callback) {
    auto& m = Main();
    job.userAgent = m.userAgent;
    const std::string& url = job.url;
    const WebRequestOptions& options = job.options;
    const char* method = job.post ? "POST" : "GET";
    uint64_t id = m.nextId++;
    // The worker gives up after the timeouts; a moment more and the answer is surely in.
    const double timeout = options.connectTimeout + options.totalTimeout + 1.0;
    m.pending[id] = {std::move(callback), Time::unscaledTime + m.fixedDelay.value_or(0.0),
                     std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(timeout)),
                     timeout};

    std::string refusal;
    if (!IsWebUrl(url))
        refusal = "only http:// and https:// addresses can be fetched";
    else if (options.connectTimeout <= 0 || options.totalTimeout <= 0)
        refusal = "timeouts must be greater than zero";
    else if (options.maxBytes == 0)
        refusal = "maxBytes must be greater than zero";
    if (!refusal.empty()) {
        Log::Error("WebRequest: refusing {} {}: {}", method, url, refusal);
        // Still answered through PumpCompleted, so the caller sees one path for every failure.
        m.refused.push_back({id, WebResponse{.body = "", .error = refusal}});
        return;
    }
    job.id = id;
    TheWorker().Submit(std::move(job));
}

}  // namespace

void WebRequest::Get(const std::string& url, const WebRequestOptions& options, Callback callback) {
    Send(Job{.url = url, .options = options}, std::move(callback));
}

void WebRequest::Post(const std::string& url, std::string body, const std::string& contentType,
                      const WebRequestOptions& options, Callback callback) {
    Send(Job{.url = url, .options = options, .post = true, .body = std::move(body), .contentType = contentType},
         std::move(callback));
}

namespace {

// Runs a request's callback once; false when it was dropped (by Reset, or given up on).
bool Answer(uint64_t id, const WebResponse& response) {
    auto& m = Main();
    auto it = m.pending.find(id);
    if (it == m.pending.end()) return false;
    auto callback = std::move(it->second.callback);
    m.pending.erase(it);
    if (callback) callback(response);
    return true;
}

// Fixed delivery: what has arrived waits for its frame; a request due now and not in yet is
// waited for, in real time, until the worker must have given up on it.
int PumpFixed(bool everything) {
    auto& m = Main();
    auto collect = [&m] {
        for (auto& r : std::exchange(m.refused, {})) m.early[r.id] = std::move(r.response);
        for (auto& r : TheWorker().TakeDone())
            if (m.pending.count(r.id)) m.early[r.id] = std::move(r.response);
    };
    collect();
    std::vector<uint64_t> due;  // in the order the requests were made
    for (const auto& [id, p] : m.pending)
        if (everything || p.dueAt <= Time::unscaledTime + 1e-9) due.push_back(id);
    int ran = 0;
    for (uint64_t id : due) {
        auto it = m.pending.find(id);
        if (it == m.pending.end()) continue;  // a callback before it reset the requests
        const auto giveUpAt = it->second.giveUpAt;
        while (!m.early.count(id) && std::chrono::steady_clock::now() < giveUpAt) {
            TheWorker().WaitForDone(giveUpAt);
            collect();
        }
        WebResponse response;
        if (auto arrived = m.early.find(id); arrived != m.early.end()) {
            response = std::move(arrived->second);
            m.early.erase(arrived);
        } else {
            response.error = fmt::format("no answer within {:.0f} s", it->second.timeout);
        }
        if (Answer(id, response)) ++ran;
    }
    return ran;
}

}  // namespace

void WebRequest::SetUserAgent(std::string userAgent) { Main().userAgent = std::move(userAgent); }

int WebRequest::PumpCompleted() {
    auto& m = Main();
    if (m.pending.empty()) return 0;
    if (m.fixedDelay) return PumpFixed(false);
    auto done = std::exchange(m.refused, {});
    for (auto& r : TheWorker().TakeDone()) done.push_back(std::move(r));
    int ran = 0;
    for (auto& r : done)
        if (Answer(r.id, r.response)) ++ran;
    return ran;
}

int WebRequest::Outstanding() { return static_cast<int>(Main().pending.size()); }

int WebRequest::ReadyCount() {
    auto& m = Main();
    if (m.pending.empty()) return 0;
    return static_cast<int>(m.refused.size() + m.early.size()) + TheWorker().ReadyCount();
}

bool WebRequest::WaitIdleForTests(double seconds) {
    // Fixed delivery: everything now, in request order, each waited for as long as it may take.
    if (Main().fixedDelay) {
        PumpFixed(true);
        return Outstanding() == 0;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        PumpCompleted();
        if (Outstanding() == 0) return true;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

void WebRequest::Reset() {
    auto& m = Main();
    if (m.pending.empty()) return;
    m.pending.clear();
    m.refused.clear();
    m.early.clear();
    TheWorker().AbortAll();
}

void WebRequest::UseFixedDelivery(std::optional<double> delaySeconds) { Main().fixedDelay = delaySeconds; }

}  // namespace engine
