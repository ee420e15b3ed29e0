#include "engine/web/WebRequest.h"

#include <httplib.h>

#include <atomic>
#include <cassert>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Time.h"

// The Debian library is compiled with OpenSSL; its classes change layout without it.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#error "cpp-httplib must be used with CPPHTTPLIB_OPENSSL_SUPPORT, as it was built"
#endif

// Sections: URL parsing, the worker's transfer, the worker threads, the request.

namespace engine {

using Clock = std::chrono::steady_clock;

// What a request and its worker share. The main thread only ever cancels; the worker
// checks the flag under the mutex before handing its outcome over, so once Cancel()
// returns nothing more reaches the main thread.
struct detail::WebFlight {
    std::mutex mutex;
    std::condition_variable wake;
    bool cancelled = false;
    bool exited = false;
    // Read without the lock by the transfer's progress callback.
    std::atomic<bool> stopping{false};
};

namespace {

using Outcome = WebRequest::Outcome;

Outcome Failure(std::string error) {
    return {WebRequestResult::ConnectionError, 0, {}, std::move(error)};
}

// --- URL parsing ---

struct Target {
    bool https = false;
    std::string host;
    int port = 0;
    std::string pathAndQuery;
};

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_';
}

bool IsIpv6Char(char c) {
    return (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F') || (c >= '0' && c <= '9') || c == ':' ||
           c == '.';
}

// Bytes that may not appear raw in a request line are sent percent-encoded, so a stray
// space or line break in a URL cannot split the request.
std::string EncodeTarget(std::string_view raw) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : raw) {
        auto c = static_cast<unsigned char>(ch);
        bool printable = c > 0x20 && c < 0x7F;
        if (printable && std::string_view("\"<>\\^`{|}").find(ch) == std::string_view::npos) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

std::optional<int> ParsePort(std::string_view digits) {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    int port = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

// Leaves `error` set when the URL cannot be requested.
std::optional<Target> ParseUrl(std::string_view url, std::string& error) {
    error = "Malformed URL";
    std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0) return std::nullopt;
    std::string scheme;
    for (char c : url.substr(0, schemeEnd)) {
        scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    Target target;
    if (scheme == "https") {
        target.https = true;
    } else if (scheme != "http") {
        error = "Unsupported protocol";
        return std::nullopt;
    }

    std::string_view rest = url.substr(schemeEnd + 3);
    std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view path =
        authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);

    std::string_view host = authority;
    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
            if (port.empty()) return std::nullopt;
        }
        if (host.empty()) return std::nullopt;
        for (char c : host) {
            if (!IsIpv6Char(c)) return std::nullopt;
        }
    } else {
        std::size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            if (port.empty()) return std::nullopt;
        }
        if (host.empty()) return std::nullopt;
        for (char c : host) {
            if (!IsHostChar(c)) return std::nullopt;
        }
    }
    if (port.empty()) {
        target.port = target.https ? 443 : 80;
    } else {
        std::optional<int> number = ParsePort(port);
        if (!number) return std::nullopt;
        target.port = *number;
    }
    target.host = std::string(host);

    path = path.substr(0, path.find('#'));
    // push_back, not = "/": g++ 12 warns falsely about that assignment (-Wrestrict).
    if (path.empty() || path.front() == '?') target.pathAndQuery.push_back('/');
    target.pathAndQuery += EncodeTarget(path);
    error.clear();
    return target;
}

// --- The worker's transfer ---

struct Limits {
    std::chrono::milliseconds connect;
    std::chrono::milliseconds read;
    std::chrono::milliseconds overall;
    std::size_t maxBody;
};

// How often a stop is repeated: a stop that lands before the client has its socket in
// flight does nothing.
constexpr std::chrono::milliseconds kStopRetry{20};

std::unique_ptr<httplib::ClientImpl> MakeClient(const Target& target, const Limits& limits) {
    std::unique_ptr<httplib::ClientImpl> client;
    if (target.https) {
        client = std::make_unique<httplib::SSLClient>(target.host, target.port);
    } else {
        client = std::make_unique<httplib::ClientImpl>(target.host, target.port);
    }
    client->set_connection_timeout(limits.connect);
    client->set_read_timeout(limits.read);
    client->set_write_timeout(limits.read);
    client->set_keep_alive(false);
    client->set_follow_location(true);
    // The target is already encoded; the client's own encoding would rewrite '+' and ','.
    client->set_url_encode(false);
    return client;
}

std::string StatusLine(const httplib::Response& response) {
    std::string line = response.version.empty() ? std::string("HTTP/1.1") : response.version;
    line += ' ';
    line += std::to_string(response.status);
    if (!response.reason.empty()) {
        line += ' ';
        line += response.reason;
    }
    return line;
}

std::string TooLarge(std::size_t maxBody) {
    return "Response too large (over " + std::to_string(maxBody) + " bytes)";
}

Outcome Interpret(httplib::Result& reply, std::string& body, bool timedOut, bool stalled,
                  bool tooLarge, std::size_t maxBody) {
    if (timedOut) return Failure("Request timeout");
    if (tooLarge) return Failure(TooLarge(maxBody));
    if (reply) {
        httplib::Response& response = reply.value();
        Outcome outcome;
        outcome.responseCode = response.status;
        outcome.text = std::move(body);
        if (response.status >= 400) {
            outcome.result = WebRequestResult::ProtocolError;
            outcome.error = StatusLine(response);
        } else {
            outcome.result = WebRequestResult::Success;
        }
        return outcome;
    }
    switch (reply.error()) {
        case httplib::Error::Connection:
            return Failure("Cannot connect to destination host");
        case httplib::Error::ConnectionTimeout:
            return Failure("Request timeout");
        case httplib::Error::Read:
            return Failure(stalled ? "Request timeout" : "Failed to receive data");
        case httplib::Error::Write:
            return Failure("Failed to send data");
        case httplib::Error::Canceled:
            return Failure("Request aborted");
        case httplib::Error::SSLConnection:
            return Failure("Unable to complete SSL connection");
        case httplib::Error::SSLLoadingCerts:
            return Failure("Unable to load SSL certificates");
        case httplib::Error::SSLServerVerification:
            return Failure("SSL certificate verification failed");
        case httplib::Error::ExceedRedirectCount:
            return Failure("Redirect limit exceeded");
        case httplib::Error::Compression:
            return {WebRequestResult::DataProcessingError, 0, {}, "Failed to decode response data"};
        default:
            return Failure("Unknown network error: " + httplib::to_string(reply.error()));
    }
}

// Runs the GET on a thread of its own while this thread watches the clock and the cancel
// flag: the client's read time-out only bounds each silence, so a server that trickles
// bytes forever is ended here. A redirect to another host runs on a client we cannot
// stop; it is still bounded by its own time-outs, and its bytes by the body's cap. The
// body is gathered here rather than by the client, so a reply that never ends stops at
// the cap instead of growing until memory runs out.
Outcome Transfer(detail::WebFlight& flight, const Target& target, const Limits& limits) {
    std::unique_ptr<httplib::ClientImpl> client = MakeClient(target, limits);
    const Clock::time_point start = Clock::now();
    std::atomic<Clock::rep> lastByte{start.time_since_epoch().count()};
    std::optional<httplib::Result> reply;
    std::string body;  // the transfer thread's until it has handed its result over
    bool tooLarge = false;

    std::jthread transfer([&] {
        httplib::Result result(nullptr, httplib::Error::Unknown);
        try {
            result = client->Get(
                target.pathAndQuery,
                [&](const char* data, std::size_t length) {
                    if (length > limits.maxBody - body.size()) {
                        tooLarge = true;
                        return false;
                    }
                    body.append(data, length);
                    return true;
                },
                [&](std::uint64_t, std::uint64_t) {
                    lastByte = Clock::now().time_since_epoch().count();
                    return !flight.stopping.load();
                });
        } catch (const std::exception&) {
            // Reported as an unknown error below.
        }
        std::lock_guard lock(flight.mutex);
        reply.emplace(std::move(result));
        flight.wake.notify_all();
    });

    bool timedOut = false;
    {
        std::unique_lock lock(flight.mutex);
        flight.wake.wait_until(lock, start + limits.overall,
                               [&] { return reply.has_value() || flight.cancelled; });
        if (!reply) {
            timedOut = !flight.cancelled;
            flight.stopping = true;
        }
        while (!reply) {
            lock.unlock();
            client->stop();  // blocks while a connect is under way; that has its own limit
            lock.lock();
            flight.wake.wait_for(lock, kStopRetry, [&] { return reply.has_value(); });
        }
    }
    transfer.join();

    Clock::duration silence = Clock::now() - Clock::time_point(Clock::duration(lastByte.load()));
    bool stalled = silence >= limits.read * 9 / 10;
    return Interpret(*reply, body, timedOut, stalled, tooLarge, limits.maxBody);
}

// --- Worker threads ---

// Owns every worker, so that dropping a request never waits on the main thread for a
// transfer to wind down; whatever still runs at exit is cancelled and joined.
class Workers {
public:
    static Workers& Instance() {
        static Workers workers;
        return workers;
    }

    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    ~Workers() {
        std::lock_guard lock(mutex_);
        for (Worker& w : workers_) {
            {
                std::lock_guard flightLock(w.flight->mutex);
                w.flight->cancelled = true;
                w.flight->stopping = true;
            }
            w.flight->wake.notify_all();
        }
        workers_.clear();  // joins
    }

    // Throws std::system_error when no thread can be made.
    void Start(std::shared_ptr<detail::WebFlight> flight, std::function<void()> body) {
        std::lock_guard lock(mutex_);
        Reap();
        workers_.push_back({std::move(flight), std::jthread(std::move(body))});
    }

private:
    struct Worker {
        std::shared_ptr<detail::WebFlight> flight;
        std::jthread thread;
    };

    // Posting once makes the hand-over queue exist before this object, so it is destroyed
    // after it: no worker can post into a destroyed queue while the process exits.
    Workers() {
        MainThreadQueue::Post([] {});
    }

    void Reap() {
        std::erase_if(workers_, [](const Worker& w) {
            std::lock_guard lock(w.flight->mutex);
            return w.flight->exited;
        });
    }

    std::mutex mutex_;
    std::vector<Worker> workers_;
};

}  // namespace

// --- The request ---

namespace {
int inFlight = 0;  // main thread
}

int WebRequest::InFlight() {
    return inFlight;
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url) {
    assert(Time::IsMainThread());
    return std::shared_ptr<WebRequest>(new WebRequest(std::move(url)));
}

WebRequest::WebRequest(std::string url) : url_(std::move(url)) {}

WebRequest::~WebRequest() {
    if (counted_) --inFlight;
    Cancel();
}

void WebRequest::setConnectTimeout(std::chrono::milliseconds timeout) {
    assert(!sent_ && timeout.count() > 0);
    connectTimeout_ = timeout;
}

void WebRequest::setReadTimeout(std::chrono::milliseconds timeout) {
    assert(!sent_ && timeout.count() > 0);
    readTimeout_ = timeout;
}

void WebRequest::setTimeout(std::chrono::milliseconds timeout) {
    assert(!sent_ && timeout.count() > 0);
    timeout_ = timeout;
}

void WebRequest::setMaxBodyBytes(std::size_t bytes) {
    assert(!sent_);
    maxBodyBytes_ = bytes;
}

void WebRequest::setCompleted(Completed completed) {
    completed_ = std::move(completed);
}

std::shared_ptr<WebRequest> WebRequest::SendWebRequest() {
    assert(Time::IsMainThread());
    assert(!sent_);
    sent_ = true;
    if (isDone()) return shared_from_this();  // aborted before sending
    counted_ = true;
    ++inFlight;

    // Runs on the worker: the outcome travels by value and lands only if the request
    // still exists when the queue drains.
    auto deliver = [weak = weak_from_this()](Outcome outcome) {
        MainThreadQueue::Post([weak, outcome = std::move(outcome)]() mutable {
            if (std::shared_ptr<WebRequest> self = weak.lock()) self->Finish(std::move(outcome));
        });
    };

    std::string error;
    std::optional<Target> target = ParseUrl(url_, error);
    if (!target) {
        deliver(Failure(error));
        return shared_from_this();
    }

    auto flight = std::make_shared<detail::WebFlight>();
    Limits limits{connectTimeout_, readTimeout_, timeout_, maxBodyBytes_};
    auto body = [flight, target = std::move(*target), limits, deliver] {
        Outcome outcome;
        try {
            outcome = Transfer(*flight, target, limits);
        } catch (const std::exception& e) {
            outcome = Failure(std::string("Request failed: ") + e.what());
        }
        std::lock_guard lock(flight->mutex);
        if (!flight->cancelled) deliver(std::move(outcome));
        flight->exited = true;
    };
    try {
        Workers::Instance().Start(flight, std::move(body));
    } catch (const std::exception& e) {
        deliver(Failure(std::string("Request failed: ") + e.what()));
        return shared_from_this();
    }
    flight_ = std::move(flight);
    return shared_from_this();
}

void WebRequest::Abort() {
    assert(Time::IsMainThread());
    if (isDone()) return;
    Cancel();
    std::shared_ptr<WebRequest> keep = shared_from_this();  // the callback may drop the last owner
    Finish(Failure("Request aborted"));
}

void WebRequest::Cancel() {
    if (!flight_) return;
    {
        std::lock_guard lock(flight_->mutex);
        flight_->cancelled = true;
        flight_->stopping = true;
    }
    flight_->wake.notify_all();
    flight_.reset();
}

void WebRequest::Finish(Outcome outcome) {
    if (isDone()) return;
    if (counted_) {
        counted_ = false;
        --inFlight;
    }
    flight_.reset();
    result_ = outcome.result;
    responseCode_ = outcome.responseCode;
    text_ = std::move(outcome.text);
    error_ = std::move(outcome.error);
    if (completed_) {
        Completed completed = std::move(completed_);
        completed(*this);
    }
}

}  // namespace engine
