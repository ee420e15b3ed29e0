#pragma once
// WebRequest: one asynchronous HTTP GET (http or https), finished on the main thread.
//
//   auto request = WebRequest::Get(url);
//   request->setReadTimeout(std::chrono::seconds(5));
//   co_await request->SendWebRequest();
//   if (request->result() == WebRequestResult::Success) Use(request->text());
//
// Everything here is main-thread only. The transfer runs on a worker thread of its own;
// its outcome is handed over through MainThreadQueue, so isDone() turns true (and the
// completion callback runs) while the queue drains at the start of a frame, never in the
// middle of one. A request always ends: a refused or failed connection, a connect or
// read that stalls past its time-out, a transfer that runs past the overall time-out, or
// a body larger than its cap all finish it with a failed result. Nothing throws; a bad URL is a
// failed request.
//
// Dropping the last reference (or Abort()) while the transfer is in flight cancels it:
// the worker closes its socket and hands nothing over. Workers still running at exit are
// cancelled and joined; a connect still under way then holds the exit up to its time-out.

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/AsyncOperation.h"

namespace engine {

namespace detail {
struct WebFlight;
}

enum class WebRequestResult {
    InProgress,
    Success,
    // No response: bad URL, no connection, time-out, TLS failure, aborted.
    ConnectionError,
    // The server answered with status 400 or above; responseCode() and text() hold it.
    ProtocolError,
    // A response came but its body could not be decoded.
    DataProcessingError,
};

class WebRequest final : public AsyncOperation, public std::enable_shared_from_this<WebRequest> {
public:
    using Completed = std::function<void(WebRequest& request)>;

    static constexpr std::chrono::milliseconds kDefaultConnectTimeout{10'000};
    static constexpr std::chrono::milliseconds kDefaultReadTimeout{10'000};
    static constexpr std::chrono::milliseconds kDefaultTimeout{30'000};
    static constexpr std::size_t kDefaultMaxBodyBytes = 16 * 1024 * 1024;

    // Makes a GET request for `url` (http:// or https://, optional port, path and
    // query); nothing is sent until SendWebRequest().
    static std::shared_ptr<WebRequest> Get(std::string url);

    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;
    // Cancels a transfer in flight; the completion callback does not run.
    ~WebRequest() override;

    // Settable until SendWebRequest(). Connect: from the start of the connection to the
    // server accepting it. Read: the longest silence while waiting for response bytes.
    // Overall: the whole request, so a server that keeps trickling bytes still ends it.
    void setConnectTimeout(std::chrono::milliseconds timeout);
    void setReadTimeout(std::chrono::milliseconds timeout);
    void setTimeout(std::chrono::milliseconds timeout);
    // The most bytes of body kept (after decoding); a longer one fails the request with
    // ConnectionError "Response too large (over N bytes)" as soon as it passes the cap.
    void setMaxBodyBytes(std::size_t bytes);
    // Runs once on the main thread when the request finishes, aborts included.
    void setCompleted(Completed completed);

    // Starts the transfer; call once. Returns this request, for co_await.
    std::shared_ptr<WebRequest> SendWebRequest();
    // Finishes an unfinished request at once with ConnectionError "Request aborted"
    // (running the completion callback) and stops its transfer. No effect once done.
    void Abort();

    // Requests sent and not yet done. Hosts that run game time faster than real time let
    // real time pass while this is not 0, so a real server can answer.
    static int InFlight();

    bool isDone() const override { return result_ != WebRequestResult::InProgress; }
    // 0 until done, then 1.
    float progress() const override { return isDone() ? 1.0f : 0.0f; }

    const std::string& url() const { return url_; }
    WebRequestResult result() const { return result_; }
    // The HTTP status of the final response; 0 when none came.
    long responseCode() const { return responseCode_; }
    // The response body, also for error statuses; empty without a response.
    const std::string& text() const { return text_; }
    // Empty on success; otherwise a readable reason such as "Cannot connect to destination
    // host", "Request timeout" or "HTTP/1.1 500 Internal Server Error".
    const std::string& error() const { return error_; }

    // What a transfer hands back to the main thread.
    struct Outcome {
        WebRequestResult result = WebRequestResult::ConnectionError;
        long responseCode = 0;
        std::string text;
        std::string error;
    };

private:
    explicit WebRequest(std::string url);
    void Finish(Outcome outcome);
    void Cancel();

    std::string url_;
    std::chrono::milliseconds connectTimeout_ = kDefaultConnectTimeout;
    std::chrono::milliseconds readTimeout_ = kDefaultReadTimeout;
    std::chrono::milliseconds timeout_ = kDefaultTimeout;
    std::size_t maxBodyBytes_ = kDefaultMaxBodyBytes;
    Completed completed_;
    bool sent_ = false;
    bool counted_ = false;                       // counted in InFlight()
    std::shared_ptr<detail::WebFlight> flight_;  // while the transfer runs

    WebRequestResult result_ = WebRequestResult::InProgress;
    long responseCode_ = 0;
    std::string text_;
    std::string error_;
};

}  // namespace engine
