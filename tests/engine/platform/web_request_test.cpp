/*
 * Runs the WebRequest client against a real HTTP server that lives on a loopback port inside the
 * test process. The fixture serves from a thread of its own; the tests send requests to its paths,
 * pump on the test thread until the callbacks have run, and compare what they got with what the
 * handler sent. Test and handler threads share an atomic hit counter and a release flag under a
 * mutex, and that flag lets a test hold one answer back for as long as it needs. The later tests
 * also switch the client to answers timed by the engine's clock, and put that global state back at
 * the end.
 */
#include "engine/platform/WebRequest.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "PlatformTestSupport.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using engine::LogCapture;
using engine::WebRequest;
using engine::WebRequestOptions;
using engine::WebResponse;
using platform_test::ScopedEnv;

namespace {

// A whole number of the 4096-byte chunks that /big-stream writes, so the stream ends at exactly
// this size: 16 * 4096 = 65536.
constexpr size_t kBigSize = 64 * 1024;

// A port on loopback that nothing listens on.
int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0 and bind lets the kernel pick a free one.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    // Goes in as the room available for the address; getsockname then replaces port 0 with the
    // port the kernel chose.
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    // The socket has been bound but has not listened, so a connection to this port is refused
    // unless another process takes it first.
    close(fd);
    return ntohs(addr.sin_port);
}

// Pumps like the main loop until `done` holds, for at most ten seconds.
template <class Pred>
bool PumpUntil(Pred done) {
    // A steady clock, so a change of the system time cannot cut the wait short or stretch it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Callbacks run inside this call, on this thread, so `done` may read variables that the
        // callbacks set without a lock.
        WebRequest::PumpCompleted();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// gtest builds a new fixture object for each test, so the hit count starts at 0 and /slow starts
// unreleased. Routes are added before the server thread starts, which keeps the route table fixed
// while requests are being served.
class WebRequestTest : public ::testing::Test {
protected:
    void SetUp() override {
        server_.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_content("hello world", "text/plain");
        });
        server_.Get("/missing", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.status = 404;
            res.set_content("nothing here", "text/plain");
        });
        server_.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_content(std::string(kBigSize, 'b'), "application/octet-stream");
        });
        // No length announced: the limit must hold while the body streams in.
        server_.Get("/big-stream", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
                // `offset` is the number of bytes sent so far: 0, 4096 and so on up to 61440 send
                // another chunk, and 65536 ends the stream.
                if (offset >= kBigSize) {
                    sink.done();
                    return true;
                }
                std::string chunk(4096, 's');
                // A client that hangs up at its size limit makes the write fail; returning false
                // then ends the stream early.
                return sink.write(chunk.data(), chunk.size());
            });
        });
        // Answers only once the test releases it (or after 20 s, so a failing test still ends).
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            std::unique_lock lock(slowMutex_);
            // The wait checks the flag before sleeping, so a release that came before the request
            // is not lost. The flag stays set, so later /slow requests are answered at once until
            // a test clears it.
            slowCv_.wait_for(lock, std::chrono::seconds(20), [this] { return slowReleased_; });
            res.set_content("late", "text/plain");
        });
        // Echoes what was posted: its content type, a blank line, its body.
        server_.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits_;
            // 201 and not 200, so a test sees that the server's own status is passed on; an empty
            // body shows up as 400.
            res.status = req.body.empty() ? 400 : 201;
            res.set_content(req.get_header_value("Content-Type") + "\n\n" + req.body, "text/plain");
        });
        server_.Get("/agent", [](const httplib::Request& req, httplib::Response& res) {
            // The marker tells a missing header from one that was sent empty.
            res.set_content(req.has_header("User-Agent") ? req.get_header_value("User-Agent") : "<none>", "text/plain");
        });
        // One request per connection: idle keep-alive connections would hold up stop().
        server_.set_keep_alive_max_count(1);
        // Bound here and not on the server thread, so the port is known before a test builds its
        // first address.
        port_ = server_.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port_, 0);
        // listen_after_bind blocks until stop() is called, hence the separate thread.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server_.is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(server_.is_running());
    }

    // gtest calls this even when SetUp failed, so the thread may not have been started. The order
    // matters: a handler still waiting in /slow would hold up the join, so it is released first.
    // Reset then drops callbacks that refer to local variables of the finished test.
    void TearDown() override {
        ReleaseSlow();
        WebRequest::Reset();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }

    void ReleaseSlow() {
        {
            // Set under the mutex, so a handler between its check of the flag and its sleep cannot
            // miss the change.
            std::lock_guard lock(slowMutex_);
            slowReleased_ = true;
        }
        slowCv_.notify_all();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    // Loopback only, whatever proxy the machine is set up with.
    ScopedEnv noProxy_[6] = {{"http_proxy", std::nullopt},  {"HTTP_PROXY", std::nullopt},
                            {"https_proxy", std::nullopt}, {"HTTPS_PROXY", std::nullopt},
                            {"all_proxy", std::nullopt},   {"ALL_PROXY", std::nullopt}};
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    // Atomic because handlers count on the server's threads while the test thread reads.
    std::atomic<int> hits_ = 0;
    std::mutex slowMutex_;
    std::condition_variable slowCv_;
    // Guarded by slowMutex_.
    bool slowReleased_ = false;
};

TEST_F(WebRequestTest, AnAnswerReachesTheCallbackOnTheMainThreadOnlyWhenPumped) {
    std::optional<WebResponse> got;
    std::thread::id calledOn;
    WebRequest::Get(Url("/hello"), {}, [&](const WebResponse& r) {
        got = r;
        calledOn = std::this_thread::get_id();
    });
    // The request counts as outstanding as soon as Get returns, before an answer is in.
    EXPECT_EQ(WebRequest::Outstanding(), 1);

    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits without pumping, so the checks below see an answer that has arrived but has not been
    // delivered.
    while (WebRequest::ReadyCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(WebRequest::ReadyCount(), 1);
    EXPECT_FALSE(got) << "the callback ran before the loop pumped";

    EXPECT_EQ(WebRequest::PumpCompleted(), 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_TRUE(got->ok);
    EXPECT_EQ(got->status, 200);
    EXPECT_EQ(got->body, "hello world");
    EXPECT_EQ(got->error, "");
    EXPECT_EQ(WebRequest::Outstanding(), 0);
    EXPECT_EQ(WebRequest::PumpCompleted(), 0);  // each callback runs once
}

// One row of the outcome table: what to ask for, and the response that must come back.
struct Case {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    std::string path;  // "" = a port nothing listens on
    WebRequestOptions options;
    bool ok;
    long status;
    std::string body;
    // Must occur somewhere in the error text; an empty string means that the error itself must be
    // empty.
    std::string errorPart;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the same namespace as Case.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class WebRequestCaseTest : public WebRequestTest, public ::testing::WithParamInterface<Case> {};

TEST_P(WebRequestCaseTest, ReportsTheOutcome) {
    const Case& c = GetParam();
    // Put together here and not in the table, because the server's port is known only after SetUp,
    // and a closed port is best picked right before it is used.
    std::string url = c.path.empty() ? "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/" : Url(c.path);
    std::optional<WebResponse> got;
    WebRequest::Get(url, c.options, [&](const WebResponse& r) { got = r; });
    ASSERT_TRUE(WebRequest::WaitIdleForTests(10.0));
    ASSERT_TRUE(got);
    EXPECT_EQ(got->ok, c.ok);
    EXPECT_EQ(got->status, c.status);
    EXPECT_EQ(got->body, c.body);
    if (c.errorPart.empty()) {
        EXPECT_EQ(got->error, "");
    } else {
        EXPECT_NE(got->error.find(c.errorPart), std::string::npos) << "error: " << got->error;
    }
}

const WebRequestOptions kLimit1000{.maxBytes = 1000};
// The edge of the limit: 65536 bytes under a limit of 65536 must still pass.
const WebRequestOptions kExactLimit{.maxBytes = kBigSize};
// The 0.3 s total runs out long before the 20 s for which /slow can hold its answer.
const WebRequestOptions kShortTimeout{.connectTimeout = 2, .totalTimeout = 0.3};

// The status shows how far a request got: the two over the limit keep 200 because the header had
// arrived, but lose the body, while the timeout and the refused connection report 0. Two error
// fragments leave out their first letter, so they match with or without a capital.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, WebRequestCaseTest,
    ::testing::Values(
        Case{"NotFoundKeepsStatusAndBody", "/missing", {}, false, 404, "nothing here", "404"},
        Case{"AnswerOfExactlyTheLimitIsOk", "/big", kExactLimit, true, 200, std::string(kBigSize, 'b'), ""},
        Case{"AnnouncedAnswerOverTheLimitFails", "/big", kLimit1000, false, 200, "", "larger than 1000 bytes"},
        Case{"StreamedAnswerOverTheLimitFails", "/big-stream", kLimit1000, false, 200, "", "larger than 1000 bytes"},
        Case{"SlowServerHitsTheTimeout", "/slow", kShortTimeout, false, 0, "", "imed out"},
        Case{"RefusedConnectionFails", "", {}, false, 0, "", "onnect"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WebRequestTest, OnlyHttpAndHttpsAddressesAreFetched) {
    // "httpx" begins with "http", so a check of that prefix alone would let it through.
    const char* refused[] = {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://127.0.0.1/", "", "127.0.0.1/hello",
                             "httpx://127.0.0.1/"};
    LogCapture logs;
    int answered = 0;
    for (const char* url : refused) {
        // `url` is captured by value: the loop variable is gone by the time a callback runs in the
        // wait below.
        WebRequest::Get(url, {}, [&, url](const WebResponse& r) {
            ++answered;
            EXPECT_FALSE(r.ok) << url;
            EXPECT_NE(r.error.find("http"), std::string::npos) << url;
        });
    }
    ASSERT_TRUE(WebRequest::WaitIdleForTests(10.0));
    EXPECT_EQ(answered, static_cast<int>(std::size(refused)));
    EXPECT_EQ(logs.Count("refusing GET"), static_cast<int>(std::size(refused)));

    // Upper-case schemes are still web addresses.
    std::optional<WebResponse> got;
    WebRequest::Get("HTTP://127.0.0.1:" + std::to_string(port_) + "/hello", {}, [&](const WebResponse& r) { got = r; });
    ASSERT_TRUE(WebRequest::WaitIdleForTests(10.0));
    ASSERT_TRUE(got);
    EXPECT_TRUE(got->ok);
    // The one hit is the upper-case request; the six refused ones sent nothing to this server.
    EXPECT_EQ(hits_, 1);
}

TEST_F(WebRequestTest, APostSendsItsBodyAndContentTypeAndReportsTheAnswerAsAGetDoes) {
    const std::string body = "{\"batch\":[1,2,3]}" + std::string(100 * 1024, ' ');  // larger than one socket write
    std::optional<WebResponse> posted, refused, empty;
    WebRequest::Post(Url("/echo"), body, "application/json", {}, [&](const WebResponse& r) { posted = r; });
    WebRequest::Post("file:///tmp/x", body, "application/json", {}, [&](const WebResponse& r) { refused = r; });
    WebRequest::Post(Url("/echo"), "", "text/plain", {}, [&](const WebResponse& r) { empty = r; });
    ASSERT_TRUE(WebRequest::WaitIdleForTests(10.0));
    ASSERT_TRUE(posted && refused && empty);
    EXPECT_TRUE(posted->ok);
    EXPECT_EQ(posted->status, 201);
    // The echo puts the content type before the body, so one comparison covers both, down to the
    // last of the 102417 bytes.
    EXPECT_EQ(posted->body, "application/json\n\n" + body);
    EXPECT_FALSE(refused->ok);
    EXPECT_NE(refused->error.find("http"), std::string::npos);
    EXPECT_FALSE(empty->ok);
    EXPECT_EQ(empty->status, 400);
    // Two hits for three posts: the file address was refused before anything reached the server.
    EXPECT_EQ(hits_, 2);
}

TEST_F(WebRequestTest, RequestsCarryTheUserAgentTheAppGaveOnlyOnceItGaveOne) {
    std::optional<WebResponse> before, after;
    WebRequest::Get(Url("/agent"), {}, [&](const WebResponse& r) { before = r; });
    ASSERT_TRUE(WebRequest::WaitIdleForTests(10.0));
    WebRequest::SetUserAgent("some-app/2");
    WebRequest::Get(Url("/agent"), {}, [&](const WebResponse& r) { after = r; });
    ASSERT_TRUE(WebRequest::WaitIdleForTests(10.0));
    // The agent belongs to the whole client and would go out with the requests of later tests.
    WebRequest::SetUserAgent("");
    ASSERT_TRUE(before && after);
    EXPECT_EQ(before->body, "<none>");
    EXPECT_EQ(after->body, "some-app/2");
}

TEST_F(WebRequestTest, ASlowRequestDoesNotHoldUpAQuickOne) {
    std::optional<WebResponse> slow, quick;
    WebRequest::Get(Url("/slow"), {}, [&](const WebResponse& r) { slow = r; });
    WebRequest::Get(Url("/hello"), {}, [&](const WebResponse& r) { quick = r; });
    // The slow request was sent first, so a client that handled one at a time would be stuck
    // behind it. This gives up after 10 s, before /slow answers by itself at 20 s, so such a
    // client fails here.
    ASSERT_TRUE(PumpUntil([&] { return quick.has_value(); }));
    EXPECT_TRUE(quick->ok);
    EXPECT_FALSE(slow);

    ReleaseSlow();
    ASSERT_TRUE(WebRequest::WaitIdleForTests(10.0));
    ASSERT_TRUE(slow);
    EXPECT_EQ(slow->body, "late");
}

TEST_F(WebRequestTest, ResetDropsCallbacksThatHaveNotRun) {
    bool called = false;
    WebRequest::Get(Url("/slow"), {}, [&](const WebResponse&) { called = true; });
    // Waits until the handler has the request, so the reset meets one that is truly in flight.
    ASSERT_TRUE(PumpUntil([&] { return hits_ == 1; }));
    WebRequest::Reset();
    EXPECT_EQ(WebRequest::Outstanding(), 0);
    // Lets the dropped request's answer come in while the next one is running, which is when a
    // stale callback could be called.
    ReleaseSlow();

    // A request made after the reset is answered; the dropped one never is.
    std::optional<WebResponse> after;
    WebRequest::Get(Url("/hello"), {}, [&](const WebResponse& r) { after = r; });
    ASSERT_TRUE(WebRequest::WaitIdleForTests(10.0));
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->ok);
    EXPECT_FALSE(called);
}

// A run that must repeat: answers come at a frame fixed by the loop's time, in request order,
// however fast or slow they arrive in real time.
TEST_F(WebRequestTest, WithFixedDeliveryAnswersComeAtTheirFrameInTheOrderAsked) {
    engine::Time::Reset();
    // Answers fall due 0.5 s of loop time after the request, which the two frames of 0.25 s below
    // add up to.
    WebRequest::UseFixedDelivery(0.5);
    std::vector<std::string> heard;
    WebRequest::Get(Url("/slow"), {}, [&](const WebResponse& r) { heard.push_back("slow " + r.body); });
    WebRequest::Get(Url("/hello"), {}, [&](const WebResponse& r) { heard.push_back("quick " + r.body); });

    // The quick answer is in, but its frame has not come.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (WebRequest::ReadyCount() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    engine::Time::BeginFrame(0.25f);
    EXPECT_EQ(WebRequest::PumpCompleted(), 0);
    EXPECT_TRUE(heard.empty());

    // Their frame: it waits for the slow one, then answers both in the order they were asked.
    std::thread release([this] {
        // Released from another thread, because the pump below blocks this one until the slow
        // answer is in.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ReleaseSlow();
    });
    engine::Time::BeginFrame(0.25f);
    EXPECT_EQ(WebRequest::PumpCompleted(), 2);
    release.join();
    EXPECT_EQ(heard, (std::vector<std::string>{"slow late", "quick hello world"}));

    // A server that never answers: the frame waits out the request's timeout and it fails there.
    {
        // The flag is still set from the release above; without this the server would answer at
        // once.
        std::lock_guard lock(slowMutex_);
        slowReleased_ = false;
    }
    bool failed = false;
    WebRequest::Get(Url("/slow"), {.connectTimeout = 0.2, .totalTimeout = 0.3}, [&](const WebResponse& r) { failed = !r.ok; });
    // Asked at loop time 0.5 and due at 1.0, which this frame reaches. The 0.3 s timeout runs in
    // real time while the pump waits.
    engine::Time::BeginFrame(0.5f);
    EXPECT_EQ(WebRequest::PumpCompleted(), 1);
    EXPECT_TRUE(failed);
    // Delivery mode and clock are global, so both go back to normal for the tests that follow.
    WebRequest::UseFixedDelivery(std::nullopt);
    engine::Time::Reset();
}

}  // namespace
