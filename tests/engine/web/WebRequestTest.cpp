/*
 * Runs WebRequest against an HTTP server in a second thread and checks how requests end: with an
 * answer, an error, a limit, an abort or by being dropped. A finished transfer hands its result to
 * MainThreadQueue, so a test sees it only after draining that queue itself; Abort alone finishes a
 * request on the spot. Server handlers and tests share flags under one mutex and condition
 * variable, which let a test wait until a handler was entered or lost its client. The queue is
 * static, so the fixture clears it before each test.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "engine/core/MainThreadQueue.h"
#include "engine/web/Json.h"
#include "engine/web/WebRequest.h"

// These tests talk to a real server on the loopback interface, so they wait on real
// time; every wait is bounded so that a fault fails the test instead of hanging it.

namespace {

using engine::WebRequest;
using engine::WebRequestResult;
using namespace std::chrono_literals;

// The answer of /config. The macro's WITH_DEFAULT form keeps the initial value given here for a
// key that the JSON lacks.
struct ConfigResponse {
    int status = 0;
    std::string msg;
    int ads_enabled = 0;
    std::string version;
};
// Must stand in the struct's own namespace, because the JSON library finds the generated functions
// by argument-dependent lookup. The field names are the JSON keys, so renaming a field changes
// what is read.
NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT(ConfigResponse, status, msg, ads_enabled, version)

// --- A local server ---

class LocalServer {
public:
    // Registers the handlers, binds the port, and only then starts the listening thread. port_ is
    // thus set before a test can build a URL, and no request can meet a half-registered server.
    LocalServer() {
        server_.Get("/config", [](const httplib::Request& req, httplib::Response& res) {
            std::string app = req.get_param_value("app");
            // The parameter is pasted in without JSON escaping, so tests must pass values free of
            // quotes and backslashes. For example, app=a.b gives "version":"a.b".
            res.set_content(R"({"status":1,"msg":"ok","ads_enabled":0,"version":")" + app + "\"}",
                            "application/json");
        });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        server_.Get("/moved", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/config?app=moved");
        });
        // Answers only once released.
        server_.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            MarkEntered();
            std::unique_lock lock(mutex_);
            // wait_for gives up the mutex while it sleeps, so the destructor can set released_.
            // After 10 s the handler answers anyway.
            wake_.wait_for(lock, 10s, [this] { return released_; });
            res.set_content("late", "text/plain");
        });
        // Sends a byte every 20 ms until released or the client goes away.
        server_.Get("/trickle", [this](const httplib::Request&, httplib::Response& res) {
            MarkEntered();
            res.set_chunked_content_provider(
                "text/plain",
                [this](size_t, httplib::DataSink& sink) {
                    std::unique_lock lock(mutex_);
                    // The wait is also the pace of the trickle: running out after 20 ms means send
                    // another byte, while true means the server is closing and the body ends.
                    if (wake_.wait_for(lock, 20ms, [this] { return released_; })) {
                        sink.done();
                        return true;
                    }
                    // Unlocked before writing because NoteClientGone takes the same mutex, which
                    // is not recursive: holding it here would deadlock.
                    lock.unlock();
                    if (!sink.write("x", 1)) {
                        NoteClientGone();
                        return false;
                    }
                    return true;
                },
                [this](bool success) {
                    // Called when the library is finished with the response, so a client that
                    // leaves between two writes is noted too. Noting it twice changes nothing, as
                    // the flag only ever becomes true.
                    if (!success) NoteClientGone();
                });
        });
        // A body of ?n= bytes, its length announced.
        server_.Get("/sized", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.get_param_value("n")), 'x'), "text/plain");
        });
        // Sends 64 KiB chunks as fast as the client takes them, until it goes away.
        server_.Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
            MarkEntered();
            res.set_chunked_content_provider(
                "text/plain",
                [this](size_t, httplib::DataSink& sink) {
                    // Static, so the 64 KiB block is built once and not for every chunk.
                    static const std::string kChunk(64 * 1024, 'x');
                    if (!sink.write(kChunk.data(), kChunk.size())) {
                        NoteClientGone();
                        return false;
                    }
                    return true;
                },
                [this](bool success) {
                    if (!success) NoteClientGone();
                });
        });
        // The system picks a free port, so test processes running side by side do not collide.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Waits up to about 5 s, 5000 rounds of 1 ms. The destructor's stop() acts on a running
        // server, so a very short test must not reach it before listening has begun.
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) std::this_thread::sleep_for(1ms);
    }

    // The order matters. Setting released_ and waking everyone frees handlers still waiting in
    // /stall or /trickle; then the server is stopped and its thread joined. Without the release, a
    // stalled handler could hold up the join for up to 10 s. The join must come before the members
    // go, since the handlers use them through this.
    ~LocalServer() {
        {
            std::lock_guard lock(mutex_);
            released_ = true;
        }
        wake_.notify_all();
        server_.stop();
        thread_.join();
    }

    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Waits at most 10 s for /stall, /trickle or /endless to be called. The flag is not reset, so
    // an earlier call on the same server counts as well.
    bool WaitEntered() {
        return WaitFor([this] { return entered_; });
    }
    // Looks without waiting, for the test that expects no connection.
    bool Entered() {
        std::lock_guard lock(mutex_);
        return entered_;
    }
    bool WaitClientGone() {
        return WaitFor([this] { return clientGone_; });
    }

private:
    // The predicate runs with mutex_ held: it may read the flags directly but must not call a
    // method that locks.
    template <class Pred>
    bool WaitFor(Pred pred) {
        std::unique_lock lock(mutex_);
        return wake_.wait_for(lock, 10s, pred);
    }
    void MarkEntered() {
        std::lock_guard lock(mutex_);
        entered_ = true;
        // Waiters with different conditions share wake_. notify_one might wake a stalled handler
        // and leave the test asleep.
        wake_.notify_all();
    }
    void NoteClientGone() {
        std::lock_guard lock(mutex_);
        clientGone_ = true;
        wake_.notify_all();
    }

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    // These three flags are guarded by mutex_ and go from false to true only, once per server.
    bool released_ = false;
    bool entered_ = false;
    bool clientGone_ = false;
};

// Plays the player loop: drains the hand-over queue until the request is done.
bool DrainUntilDone(const WebRequest& request) {
    // Bounds the wait at 20 s. Completion happens inside Drain, on the calling thread; a false
    // return means the request never ended, so callers assert on it before they read the result.
    auto end = std::chrono::steady_clock::now() + 20s;
    while (!request.isDone() && std::chrono::steady_clock::now() < end) {
        engine::MainThreadQueue::Drain();
        std::this_thread::sleep_for(1ms);
    }
    return request.isDone();
}

// A loopback port that nothing listens on: bound once, then released.
int ClosedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    int port = 0;
    // sin_port is still 0, which asks the system for any free port, and getsockname then fills in
    // the one chosen. If either call fails, port stays 0, which the caller checks. Without a
    // listen() the port refuses connections.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
        port = ntohs(address.sin_port);
    }
    ::close(fd);
    return port;
}

// Drains for the whole span whatever happens, for tests that must show that nothing more arrives.
void DrainFor(std::chrono::milliseconds span) {
    auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
        engine::MainThreadQueue::Drain();
        std::this_thread::sleep_for(1ms);
    }
}

class WebRequestTest : public ::testing::Test {
protected:
    // Drops hand-overs that requests of earlier tests may have left in the shared queue.
    void SetUp() override { engine::MainThreadQueue::Clear(); }
    LocalServer server_;
};

// --- Answers ---

TEST_F(WebRequestTest, OkAnswerFinishesOnTheDrainingThreadAndParses) {
    auto request = WebRequest::Get(server_.Url("/config?app=com.halvex.test"));
    int calls = 0;
    std::thread::id calledOn;
    request->setCompleted([&](WebRequest& r) {
        ++calls;
        // Compared with the test's own thread below, which shows that the callback ran inside
        // Drain and not on a transfer thread.
        calledOn = std::this_thread::get_id();
        EXPECT_TRUE(r.isDone());
    });
    request->SendWebRequest();

    // The answer arrives while nobody drains: it must wait for the queue.
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(request->isDone());
    EXPECT_EQ(request->progress(), 0.0f);

    ASSERT_TRUE(DrainUntilDone(*request));
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    EXPECT_EQ(request->responseCode(), 200);
    EXPECT_EQ(request->error(), "");
    EXPECT_EQ(request->progress(), 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, std::this_thread::get_id());

    std::string error;
    std::optional<ConfigResponse> config =
        engine::FromJson<ConfigResponse>(request->text(), &error);
    ASSERT_TRUE(config.has_value()) << error;
    EXPECT_EQ(config->status, 1);
    EXPECT_EQ(config->msg, "ok");
    EXPECT_EQ(config->ads_enabled, 0);
    EXPECT_EQ(config->version, "com.halvex.test");
}

TEST_F(WebRequestTest, StatusDecidesTheResult) {
    struct Case {
        const char* path;
        WebRequestResult result;
        long code;
        const char* text;
        const char* error;
    };
    // An error status still delivers its code and body; only the result and the error text mark
    // it. /nowhere has no handler, so the server answers 404 with an empty body. /moved must be
    // followed to /config?app=moved, hence code 200 and that page's text.
    const Case kCases[] = {
        {"/fail", WebRequestResult::ProtocolError, 500, "boom",
         "HTTP/1.1 500 Internal Server Error"},
        {"/nowhere", WebRequestResult::ProtocolError, 404, "", "HTTP/1.1 404 Not Found"},
        {"/moved", WebRequestResult::Success, 200,
         R"({"status":1,"msg":"ok","ads_enabled":0,"version":"moved"})", ""},
    };
    for (const Case& c : kCases) {
        auto request = WebRequest::Get(server_.Url(c.path));
        request->SendWebRequest();
        ASSERT_TRUE(DrainUntilDone(*request)) << c.path;
        EXPECT_EQ(request->result(), c.result) << c.path;
        EXPECT_EQ(request->responseCode(), c.code) << c.path;
        EXPECT_EQ(request->text(), c.text) << c.path;
        EXPECT_EQ(request->error(), c.error) << c.path;
    }
}

// A body past the cap fails the request as soon as it passes, however fast it comes.
TEST_F(WebRequestTest, ABodyPastItsCapFailsAsANetworkFailureDoes) {
    struct Case {
        const char* path;
        std::size_t cap;
        WebRequestResult result;
        std::size_t textSize;
        const char* error;
    };
    // The cap is inclusive: 1000 bytes pass a cap of 1000, 1001 do not. /sized announces its
    // length while /endless sends chunks of unknown total, so both ways are covered. 256 * 1024 is
    // the 262144 of the message. A failed request has empty text, not the part received so far.
    const Case kCases[] = {
        {"/sized?n=1000", 1000, WebRequestResult::Success, 1000, ""},
        {"/sized?n=1001", 1000, WebRequestResult::ConnectionError, 0,
         "Response too large (over 1000 bytes)"},
        {"/endless", 256 * 1024, WebRequestResult::ConnectionError, 0,
         "Response too large (over 262144 bytes)"},
        {"/endless", WebRequest::kDefaultMaxBodyBytes, WebRequestResult::ConnectionError, 0,
         "Response too large (over 16777216 bytes)"},
    };
    for (const Case& c : kCases) {
        auto request = WebRequest::Get(server_.Url(c.path));
        // The row with the default cap skips the setter, so it shows what an untouched request
        // does.
        if (c.cap != WebRequest::kDefaultMaxBodyBytes) request->setMaxBodyBytes(c.cap);
        const auto start = std::chrono::steady_clock::now();
        request->SendWebRequest();
        ASSERT_TRUE(DrainUntilDone(*request)) << c.path;
        EXPECT_EQ(request->result(), c.result) << c.path;
        EXPECT_EQ(request->text().size(), c.textSize) << c.path;
        EXPECT_EQ(request->error(), c.error) << c.path;
        // Well before the overall time-out: the cap ended it, not the clock.
        EXPECT_LT(std::chrono::steady_clock::now() - start, WebRequest::kDefaultTimeout / 3)
            << c.path;
    }
    // One flag serves both /endless rows, so this shows that at least one of the two transfers was
    // cut off.
    EXPECT_TRUE(server_.WaitClientGone()) << "the endless transfer was stopped";
}

// --- Failures without an answer ---

TEST_F(WebRequestTest, ClosedPortIsAConnectionError) {
    int port = ClosedPort();
    ASSERT_NE(port, 0);
    auto request = WebRequest::Get("http://127.0.0.1:" + std::to_string(port) + "/config");
    request->SendWebRequest();
    ASSERT_TRUE(DrainUntilDone(*request));
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_EQ(request->error(), "Cannot connect to destination host");
}

TEST_F(WebRequestTest, ServerThatNeverFinishesTimesOut) {
    struct Case {
        const char* path;
        std::chrono::milliseconds read;
        std::chrono::milliseconds overall;
    };
    // A silent server trips the read limit; one that keeps trickling trips the overall one.
    const Case kCases[] = {
        {"/stall", 300ms, WebRequest::kDefaultTimeout},
        {"/trickle", WebRequest::kDefaultReadTimeout, 300ms},
    };
    for (const Case& c : kCases) {
        auto request = WebRequest::Get(server_.Url(c.path));
        // Each row shortens one limit to 300 ms and leaves the other at its default. Both limits
        // report the same error text.
        request->setReadTimeout(c.read);
        request->setTimeout(c.overall);
        request->SendWebRequest();
        ASSERT_TRUE(DrainUntilDone(*request)) << c.path;
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError) << c.path;
        EXPECT_EQ(request->responseCode(), 0) << c.path;
        EXPECT_EQ(request->error(), "Request timeout") << c.path;
    }
}

TEST_F(WebRequestTest, HttpsIsSpokenAndAFailedHandshakeIsAConnectionError) {
    // The local server speaks plain HTTP, so the TLS handshake cannot complete.
    auto request =
        WebRequest::Get("https://127.0.0.1:" + std::to_string(server_.port()) + "/config");
    request->SendWebRequest();
    ASSERT_TRUE(DrainUntilDone(*request));
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->responseCode(), 0);
    EXPECT_EQ(request->error(), "Unable to complete SSL connection");
}

TEST_F(WebRequestTest, BadUrlFailsInTheNextFrame) {
    struct Case {
        std::string url;
        const char* error;
    };
    // Many rows carry the port of the running server, so a bad URL that was wrongly accepted could
    // reach it and succeed, instead of failing for another reason.
    const std::string port = std::to_string(server_.port());
    const Case kCases[] = {
        {"", "Malformed URL"},
        {"?app=com.halvex.test", "Malformed URL"},
        {"127.0.0.1:" + port + "/config", "Malformed URL"},
        {"://127.0.0.1/config", "Malformed URL"},
        {"http://", "Malformed URL"},
        {"http://:" + port + "/config", "Malformed URL"},
        {"http://127.0.0.1:/config", "Malformed URL"},
        {"http://127.0.0.1:http/config", "Malformed URL"},
        {"http://127.0.0.1:0/config", "Malformed URL"},
        {"http://127.0.0.1:70000/config", "Malformed URL"},
        {"http://[::1/config", "Malformed URL"},
        {"http://user@127.0.0.1/config", "Malformed URL"},
        {"http://bad host/config", "Malformed URL"},
        {"ftp://127.0.0.1/config", "Unsupported protocol"},
    };
    for (const Case& c : kCases) {
        auto request = WebRequest::Get(c.url);
        request->SendWebRequest();
        // Even a URL that is refused outright is not reported inside SendWebRequest. The failure
        // goes through the queue, so one Drain without any waiting must finish the request.
        EXPECT_FALSE(request->isDone()) << c.url;
        engine::MainThreadQueue::Drain();
        ASSERT_TRUE(request->isDone()) << c.url;
        EXPECT_EQ(request->result(), WebRequestResult::ConnectionError) << c.url;
        EXPECT_EQ(request->responseCode(), 0) << c.url;
        EXPECT_EQ(request->error(), c.error) << c.url;
    }
}

TEST_F(WebRequestTest, UrlPartsReachTheServer) {
    const std::string port = std::to_string(server_.port());
    // All three must arrive as app equal to "a.b": the scheme is accepted in capitals, the
    // fragment does not become part of the value, and %2E means the same as a dot.
    const std::string kUrls[] = {
        "HTTP://127.0.0.1:" + port + "/config?app=a.b",
        "http://localhost:" + port + "/config?app=a.b#fragment",
        "http://127.0.0.1:" + port + "/config?app=a%2Eb",
    };
    for (const std::string& url : kUrls) {
        auto request = WebRequest::Get(url);
        request->SendWebRequest();
        ASSERT_TRUE(DrainUntilDone(*request)) << url;
        ASSERT_EQ(request->result(), WebRequestResult::Success) << url << " / " << request->error();
        std::optional<ConfigResponse> config = engine::FromJson<ConfigResponse>(request->text());
        ASSERT_TRUE(config.has_value()) << url;
        EXPECT_EQ(config->version, "a.b") << url;
    }
}

// --- Ending early ---

TEST_F(WebRequestTest, AbortFinishesAtOnceAndStopsTheTransfer) {
    auto request = WebRequest::Get(server_.Url("/trickle"));
    int calls = 0;
    request->setCompleted([&](WebRequest&) { ++calls; });
    request->SendWebRequest();
    // Waits for the handler, so that Abort meets a transfer in progress and not one still
    // connecting.
    ASSERT_TRUE(server_.WaitEntered());

    request->Abort();
    // Nothing has been drained yet: Abort itself ends the request and calls back before it
    // returns.
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->error(), "Request aborted");
    EXPECT_EQ(calls, 1);

    EXPECT_TRUE(server_.WaitClientGone());
    // The stopped transfer could still hand over an ending of its own. Draining for a while shows
    // that it neither calls back a second time nor replaces the error.
    DrainFor(100ms);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(request->error(), "Request aborted");
}

TEST_F(WebRequestTest, DroppedRequestStopsWithoutCallingBack) {
    // Declared outside the block because the callback holds it by reference and must not outlive
    // it.
    bool called = false;
    {
        auto request = WebRequest::Get(server_.Url("/trickle"));
        request->setCompleted([&](WebRequest&) { called = true; });
        request->SendWebRequest();
        ASSERT_TRUE(server_.WaitEntered());
    }
    // The request went out of scope without an Abort. The server must lose its client all the
    // same, while the callback stays silent.
    EXPECT_TRUE(server_.WaitClientGone());
    DrainFor(100ms);
    EXPECT_FALSE(called);
}

TEST_F(WebRequestTest, AbortBeforeSendingNeverConnects) {
    auto request = WebRequest::Get(server_.Url("/stall"));
    // Aborting first already finishes the request, so the later send must leave it as it is.
    // /stall sets the entered flag as soon as it is called, so a connection made in spite of that
    // would show below.
    request->Abort();
    request->SendWebRequest();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->error(), "Request aborted");
    DrainFor(200ms);
    EXPECT_FALSE(server_.Entered());
}

TEST(WebRequestExit, RequestInFlightAtExitEndsCleanly) {
    // The threadsafe style starts the child as a fresh run of the test binary instead of only
    // forking, since other threads do not survive a fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit does not unwind the stack, so neither server nor request is destroyed and static
    // objects are torn down while the transfer still runs. That must end with code 0, not a crash.
    // Code 2 means that the transfer never began, which fails the check too.
    EXPECT_EXIT(
        {
            LocalServer server;
            auto request = WebRequest::Get(server.Url("/trickle"));
            request->SendWebRequest();
            if (!server.WaitEntered()) std::exit(2);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
