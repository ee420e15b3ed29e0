/*
 * Checks how the package settles the server's ad switch at start-up, over real HTTP. The fixture
 * serves fixed files from nginx; two small socket servers cover a peer that never answers and a
 * reply that never ends. Launch runs one initialisation and returns whether it completed, whether
 * ads are on and which version was stored as checked, and the tests compare that with the log and
 * with nginx's access log. The frame loops sleep between frames because the requests finish in
 * real time.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "MobTestSupport.h"
#include "mob/TovelMob.h"
#include "mob/internal/ads/AdsServerConfig.h"
#include "tests/support/TempDir.h"

// The server ad switch against a real nginx on the loopback interface, started by the
// test with a configuration of its own and fixed answers. Requests run on real time, so
// the waits here are on real time, each bounded so a fault fails instead of hanging.

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A free port on 127.0.0.1, as the kernel hands one out.
int FreePort() {
    // The port in addr stays 0, which makes bind pick one, and getsockname reads it back. The
    // socket is closed on return, so the number is free for nginx to bind but not held.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

bool Accepts(int port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool ok = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    ::close(fd);
    return ok;
}

// nginx from the system: $HALVEX_NGINX, else the first on PATH or in sbin.
fs::path FindNginx() {
    if (const char* env = std::getenv("HALVEX_NGINX")) return env;
    // getenv returns null for an unset variable, and std::string must not be built from null.
    std::string dirs = std::getenv("PATH") ? std::getenv("PATH") : "";
    dirs += ":/usr/sbin:/sbin";
    std::stringstream in(dirs);
    for (std::string dir; std::getline(in, dir, ':');) {
        // An empty entry, as in a::b, would otherwise give the relative path nginx in the current
        // directory.
        if (dir.empty()) continue;
        fs::path candidate = fs::path(dir) / "nginx";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// One nginx in the foreground, single process, everything under a temporary prefix.
class Nginx {
public:
    // Writes the files and the configuration, starts the server and waits up to ten seconds for
    // its port. It reports no failure itself, so the caller has to check running().
    Nginx(const fs::path& binary, const std::map<std::string, std::string>& files) {
        // The process id keeps test programs that run at the same time in separate folders; a
        // leftover folder of that name is removed first.
        prefix_ = fs::temp_directory_path() / ("halvex-nginx-" + std::to_string(::getpid()));
        fs::remove_all(prefix_);
        fs::create_directories(prefix_ / "html");
        for (const auto& [name, body] : files) std::ofstream(prefix_ / "html" / name) << body;
        port_ = FreePort();
        const std::string p = prefix_.string();
        // The temporary stream closes at the end of the statement, so the configuration is written
        // out before the fork. With daemon and master process off, the child itself serves, so
        // pid_ is the process to signal. The temp paths keep nginx out of system folders it may
        // not write to.
        std::ofstream(prefix_ / "nginx.conf")
            << "daemon off;\nmaster_process off;\npid " << p << "/nginx.pid;\n"
            << "error_log " << p << "/error.log;\nevents { worker_connections 64; }\n"
            << "http {\n  access_log " << p << "/access.log;\n"
            << "  client_body_temp_path " << p << "/body;\n  proxy_temp_path " << p << "/proxy;\n"
            << "  fastcgi_temp_path " << p << "/fastcgi;\n  uwsgi_temp_path " << p << "/uwsgi;\n"
            << "  scgi_temp_path " << p << "/scgi;\n  default_type application/json;\n"
            << "  server {\n    listen 127.0.0.1:" << port_ << ";\n    root " << p << "/html;\n"
            << "    location = /error500 { return 500; }\n  }\n}\n";
        pid_ = ::fork();
        // Only the child gets here. execl returns only on failure, and _exit then ends the child
        // without running the test program's exit handlers.
        if (pid_ == 0) {
            ::execl(binary.c_str(), "nginx", "-p", p.c_str(), "-e", (p + "/error.log").c_str(),
                    "-c", (p + "/nginx.conf").c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        // Polls until nginx has bound its port; a child that failed to start uses up the whole
        // deadline.
        while (!Accepts(port_) && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(10ms);
        }
    }
    ~Nginx() {
        // pid_ is -1 after a failed fork, and kill(-1) would signal every process this user may
        // signal. waitpid reaps the child and makes sure it has stopped writing before its folder
        // goes.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        fs::remove_all(prefix_, ignored);
    }
    Nginx(const Nginx&) = delete;
    Nginx& operator=(const Nginx&) = delete;

    bool running() const { return pid_ > 0 && Accepts(port_); }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    std::string accessLog() const {
        std::ifstream in(prefix_ / "access.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path prefix_;
    int port_ = 0;
    pid_t pid_ = -1;
};

// A socket listening on a free loopback port, which it stores in `port`.
int ListenOnLoopback(int& port) {
    // The caller owns the descriptor. Unlike in FreePort the socket stays open, so the port stays
    // taken, and clients can connect as soon as it listens, before the accepting thread runs.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(fd, 8);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    return fd;
}

// Accepts connections and never answers them, as a hung server does.
class SilentServer {
public:
    // The listener is opened before the thread starts, since the thread reads listener_ without a
    // lock.
    SilentServer() {
        listener_ = ListenOnLoopback(port_);
        thread_ = std::thread([this] {
            for (;;) {
                int fd = ::accept(listener_, nullptr, nullptr);
                if (fd < 0) return;  // the listener was shut down
                // Held open, so the client sees neither data nor a close and has to give up by
                // itself.
                held_.push_back(fd);
            }
        });
    }
    // The shutdown makes the blocked accept fail, which ends the thread. The descriptor is closed
    // only after the join, so its number cannot be reused while accept still uses it.
    ~SilentServer() {
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
        for (int fd : held_) ::close(fd);
    }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> held_;  // touched by the accepting thread only, until it is joined
    std::thread thread_;
};

// Answers every request with a body that never ends, as fast as the client reads it.
class EndlessServer {
public:
    EndlessServer() {
        listener_ = ListenOnLoopback(port_);
        thread_ = std::thread([this] {
            // No Content-Length, so the client cannot tell the size beforehand and has to count
            // what it receives.
            const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n\r\n";
            const std::string chunk(64 * 1024, ' ');
            for (;;) {
                const int fd = ::accept(listener_, nullptr, nullptr);
                if (fd < 0) return;  // the listener was shut down
                // MSG_NOSIGNAL turns a connection closed by the client into a failed send; SIGPIPE
                // would end the test program.
                bool open = ::send(fd, head.data(), head.size(), MSG_NOSIGNAL) > 0;
                while (open && !stopping_) {
                    open = ::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) > 0;
                    if (open) sent_ += chunk.size();
                }
                ::close(fd);
            }
        });
    }
    ~EndlessServer() {
        // Needed besides the shutdown, which ends accept but not a send loop on an open
        // connection.
        stopping_ = true;
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    EndlessServer(const EndlessServer&) = delete;
    EndlessServer& operator=(const EndlessServer&) = delete;

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/config"; }
    std::size_t sent() const { return sent_; }

private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> sent_{0};
    std::thread thread_;
};

// What is left of a launch once its harness is gone; inited stays false if the deadline passed
// first.
struct Outcome {
    bool inited = false;
    bool enabled = false;
    std::string stored;  // "" for none
};

// One launch of the package against `url`, run until its initialisation completes.
Outcome Launch(const std::string& url) {
    // Built anew for each launch, which clears the log; its destructor leaves the log alone, so
    // callers can still search it.
    mobtest::MobHarness phone;
    phone.Set("app.version", "1.0.0");
    phone.UseLoader(mobtest::LoaderWithSlots(
        R"({"Provider": 2, "UseConfigOnServer": true, "BannerAdId": "ban-1",
            "SplashAdId": "spl-1"})",
        url));
    Outcome out;
    TovelMob::Init([&] { out.inited = true; });
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (!out.inited && std::chrono::steady_clock::now() < deadline) {
        phone.Frame();
        std::this_thread::sleep_for(2ms);  // the request is on real time
    }
    out.enabled = TovelMob::IsAdsServiceEnabled();
    out.stored = engine::PlayerPrefs::GetString("TovelMob_AdsCheckedVersion", "");
    return out;
}

bool ErrorLogged(const std::string& needle) {
    for (const auto& e : engine::Log::Entries()) {
        if (e.level == engine::LogLevel::Error && e.text.find(needle) != std::string::npos)
            return true;
    }
    return false;
}

class ServerSwitchEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path binary = FindNginx();
        // GTEST_SKIP here keeps the test body, which uses nginx_ unchecked, from running.
        if (binary.empty()) GTEST_SKIP() << "nginx is not installed";
        nginx_ = std::make_unique<Nginx>(
            binary,
            std::map<std::string, std::string>{
                {"enable.json", R"({"status":1,"msg":"ok","ads_enabled":1,"version":"1.0.0"})"},
                {"disable.json", R"({"status":1,"msg":"off","ads_enabled":0,"version":"1.0.0"})"},
                {"other.json", R"({"status":1,"msg":"off","ads_enabled":0,"version":"0.9.0"})"},
                {"none.json", R"({"status":0,"msg":"no such app"})"},
                {"nullmsg.json", R"({"status":1,"msg":null,"ads_enabled":0,"version":"1.0.0"})"},
                {"extra.json",
                 R"({"status":1,"msg":{"code":7},"ads_enabled":0,"version":"1.0.0","ttl":[1]})"},
                {"badstatus.json", R"({"status":"1","ads_enabled":0,"version":"1.0.0"})"},
                {"notjson.txt", "<html>maintenance</html>"},
            });
        ASSERT_TRUE(nginx_->running()) << "nginx did not start";
    }

    std::unique_ptr<Nginx> nginx_;
};

TEST_F(ServerSwitchEndToEnd, EachAnswerOfTheServerSettlesAsTheSwitchSays) {
    struct Case {
        const char* path;
        bool enabled;
        const char* stored;
        const char* info;   // a line logged, or empty
        const char* error;  // an error line logged, or empty
    };
    // The version decides whether an off switch applies to the app's 1.0.0: disable.json names
    // 1.0.0, so ads go off and nothing is stored; other.json names 0.9.0 with the same ads_enabled
    // 0, so ads stay on and 1.0.0 is stored.
    const Case kCases[] = {
        {"/enable.json", true, "1.0.0", "[TovelAds] Unlock ads for version 1.0.0", ""},
        {"/disable.json", false, "", "[TovelAds] Disable ads for version 1.0.0", ""},
        {"/other.json", true, "1.0.0", "[TovelAds] Unlock ads for this version 1.0.0", ""},
        {"/none.json", true, "", "", ""},
        // Members the app does not read never cost the server its switch.
        {"/nullmsg.json", false, "", "[TovelAds] Disable ads for version 1.0.0", ""},
        {"/extra.json", false, "", "[TovelAds] Disable ads for version 1.0.0", ""},
        // A used member of the wrong type is no answer: ads stay on, asked again next launch.
        {"/badstatus.json", true, "", "", "Failed to parse json."},
        {"/notjson.txt", true, "", "", "Failed to parse json."},
        {"/error500", true, "", "", "500"},
        {"/missing.json", true, "", "", "404"},
    };
    for (const Case& c : kCases) {
        const Outcome out = Launch(nginx_->url(c.path));
        EXPECT_TRUE(out.inited) << c.path;
        EXPECT_EQ(out.enabled, c.enabled) << c.path;
        EXPECT_EQ(out.stored, c.stored) << c.path;
        if (*c.info) {
            EXPECT_TRUE(mobtest::MobHarness::CountLog(c.info)) << c.path;
        } else {
            // Both the unlock and the disable lines contain this text, so 0 means that no verdict
            // was logged.
            EXPECT_EQ(mobtest::MobHarness::CountLog("ads for"), 0) << c.path;
        }
        if (*c.error) {
            EXPECT_TRUE(ErrorLogged(c.error)) << c.path;
        }
    }
    EXPECT_NE(nginx_->accessLog().find("GET /enable.json?app=com.quirna.armeasure HTTP/1.1"),
              std::string::npos)
        << nginx_->accessLog();
}

TEST_F(ServerSwitchEndToEnd, ASettledVersionIsNotAskedAgainAndAnUpdateAsksAgain) {
    const std::string url = nginx_->url("/enable.json");
    // Declared outside the loop so the stored preferences outlast each launch's harness.
    const testsupport::TempDir folder("mob-e2e");
    const fs::path& dir = folder.path();
    auto requests = [&] {
        const std::string log = nginx_->accessLog();
        int n = 0;
        // Counts occurrences; the next search starts one character past the last match, so it
        // cannot find the same one twice.
        for (std::size_t at = log.find("GET /enable.json"); at != std::string::npos;
             at = log.find("GET /enable.json", at + 1)) {
            ++n;
        }
        return n;
    };
    for (const char* version : {"1.0.0", "1.0.0", "1.1.0"}) {
        mobtest::MobHarness phone;
        // Opened after the harness is built, because its constructor closes the preferences, and
        // before Init, so that a version stored by an earlier launch is found.
        engine::PlayerPrefs::Open(dir);
        phone.Set("app.version", version);
        phone.UseLoader(
            mobtest::LoaderWithSlots(R"({"Provider": 2, "UseConfigOnServer": true})", url));
        bool inited = false;
        TovelMob::Init([&] { inited = true; });
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!inited && std::chrono::steady_clock::now() < deadline) {
            phone.Frame();
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_TRUE(inited) << version;
    }
    // nginx writes its log as each request ends; the last one may trail the answer a bit.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (requests() < 2 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(10ms);
    // A count of 1 would mean that the update did not ask, 3 that the stored version was not
    // honoured.
    EXPECT_EQ(requests(), 2) << "1.0.0 once, then 1.1.0 after the update";
}

TEST(ServerSwitchEndToEndSilent, AServerThatNeverAnswersEndsAsAFailedRequest) {
    SilentServer silent;
    const auto started = std::chrono::steady_clock::now();
    const Outcome out = Launch(silent.url());
    EXPECT_TRUE(out.inited) << "initialisation completes";
    EXPECT_TRUE(out.enabled);
    EXPECT_EQ(out.stored, "");
    EXPECT_TRUE(ErrorLogged("")) << "the failed request is logged";
    // Below the 20 s at which Launch stops waiting, so the request's own end must have completed
    // the start-up.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 15s);
}

TEST(ServerSwitchEndToEndEndless, AReplyThatNeverEndsStopsAtTheCapAndStartUpGoesOn) {
    using Tovel::Mob::Internal::Ads::AdsServerConfig;
    EndlessServer endless;
    const auto started = std::chrono::steady_clock::now();
    const Outcome out = Launch(endless.url());
    EXPECT_TRUE(out.inited) << "initialisation completes";
    EXPECT_TRUE(out.enabled);
    EXPECT_EQ(out.stored, "");
    // 262144 bytes is 256 KiB, four of the server's 64 KiB chunks.
    EXPECT_TRUE(ErrorLogged("Response too large (over 262144 bytes)"));
    // The cap ended it, not the request's time-out, and the server was still sending.
    EXPECT_LT(std::chrono::steady_clock::now() - started, AdsServerConfig::kRequestTimeout / 2);
    EXPECT_GT(endless.sent(), AdsServerConfig::kMaxReplyBytes);
}

}  // namespace
