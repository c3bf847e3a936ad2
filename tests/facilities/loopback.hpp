#pragma once
// A real HTTP server on 127.0.0.1 for the online facilities' tests, with the answers a bad
// network or a bad operator gives, and a runtime to pump until the answers arrive.
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/scene/runtime.hpp"
#include "support/log_capture.hpp"

namespace loopback {

/// A server on a free loopback port. Routes are given before it starts; it stops, releasing any
/// stalled answer, when destroyed.
class Server {
public:
    using Routes = std::function<void(httplib::Server&, Server&)>;
    explicit Server(const Routes& routes,
                    std::unique_ptr<httplib::Server> impl = std::make_unique<httplib::Server>())
        : http_(std::move(impl)) {
        http_->set_keep_alive_max_count(2);
        http_->set_read_timeout(2, 0);
        http_->set_write_timeout(2, 0);
        http_->set_payload_max_length(64 * 1024);
        routes(*http_, *this);
        port_ = http_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { http_->listen_after_bind(); });
        while (!http_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~Server() {
        released = true;
        http_->stop();
        thread_.join();
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    std::string url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port_) + path;
    }
    int port() const { return port_; }

    /// Holds a handler until the server stops or `seconds` pass: a server that says nothing.
    void stall(double seconds = 10) const {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!released && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    /// Requests served, by path.
    std::atomic<int> hits{0};
    std::atomic<bool> released{false};

private:
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    std::thread thread_;
};

/// A loopback port that nobody listens on, so a connection there is refused. The port stays
/// bound (without listening) while this lives, so no other server can take it meanwhile.
class ClosedPort {
public:
    ClosedPort() : fd_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        socklen_t n = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n);
        port_ = ntohs(a.sin_port);
    }
    ~ClosedPort() { ::close(fd_); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    int fd_;
    int port_ = 0;
};

/// The bad answers every test shares, beside whatever good ones a test adds.
inline void badRoutes(httplib::Server& s, Server& self) {
    s.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& r) {
        r.status = 500;
        r.set_content("{\"error\": true}", "application/json");
    });
    s.Get("/stall", [&self](const httplib::Request&, httplib::Response& r) {
        self.stall();
        r.set_content("{}", "application/json");
    });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& r) {
        r.status = 302;
        r.set_header("Location", "file:///etc/passwd");
    });
    s.Get("/cut-short", [](const httplib::Request&, httplib::Response& r) {
        // States 4000 bytes, sends 12, then drops the connection.
        r.set_content_provider(4000, "application/json", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset > 0) return false;
            sink.write("{\"News\": \"ab", 12);
            return false;
        });
    });
    s.Get("/endless", [&self](const httplib::Request&, httplib::Response& r) {
        r.set_chunked_content_provider("application/json", [&self](size_t offset, httplib::DataSink& sink) {
            // Varied bytes, so a compressing server still sends them out as fast as it can.
            static const std::string block = [] {
                std::string b(16 * 1024, 'a');
                std::uint32_t x = 12345;
                for (char& c : b) c = static_cast<char>('a' + ((x = x * 1664525u + 1013904223u) >> 24) % 26);
                return b;
            }();
            // Bounded all the same, so a broken client cannot keep the test running for ever.
            if (self.released || offset > (64u << 20)) return false;
            if (offset == 0) sink.write("{\"News\": \"", 10);
            sink.write(block.data(), block.size());
            return true;
        });
    });
    s.Get("/not-json", [](const httplib::Request&, httplib::Response& r) {
        r.set_content("<html><body>Hello</body></html>", "text/html");
    });
    s.Get("/not-object", [](const httplib::Request&, httplib::Response& r) {
        r.set_content("[1, 2, 3]", "application/json");
    });
}

/// A runtime with a fresh data folder inside a scratch folder (so a test can see that nothing
/// lands beside the data folder), and a log that keeps off the terminal.
struct World {
    World() {
        static int counter = 0;
        root = std::filesystem::temp_directory_path() /
               ("khanpura-online-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        engine::RuntimeConfig config;
        config.dataFolder = root / "data";
        runtime = std::make_unique<engine::Runtime>(config);
        runtime->newEmptyScene("Launcher");
    }
    ~World() {
        runtime.reset();
        std::filesystem::remove_all(root);
    }

    /// Runs frames until done() holds or the time runs out; false on time-out.
    template <class Done>
    bool pump(Done done, double seconds = 5) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            runtime->frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    /// Runs a few frames more, for anything still on its way.
    void settle(int frames = 5) {
        for (int i = 0; i < frames; ++i) {
            runtime->frame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    /// Every file under the scratch folder that is not inside the data folder.
    std::vector<std::filesystem::path> strayFiles() const {
        std::vector<std::filesystem::path> out;
        for (auto& e : std::filesystem::recursive_directory_iterator(root)) {
            const auto rel = std::filesystem::relative(e.path(), root);
            if (*rel.begin() != "data") out.push_back(rel);
        }
        return out;
    }

    LogCapture log;
    std::filesystem::path root;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace loopback
