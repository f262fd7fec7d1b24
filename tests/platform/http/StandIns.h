// Servers that stand in for a remote service in tests, all on 127.0.0.1 and a free port:
//   HttplibStandIn  a cpp-httplib server whose routes the test sets before Start()
//   RawStandIn      answers every connection with fixed bytes and closes (garbage, cut answers)
//   Pumped(...)     pumps an HttpClient until a condition holds or a generous bound passes
// Handlers that must hang wait on Release() instead of sleeping, so a test ends at once.
#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/http/HttpClient.h"

namespace httptest {

class HttplibStandIn {
  public:
    httplib::Server server;

    ~HttplibStandIn() { Stop(); }
    void Start() {
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        Release();
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    // Lets every handler blocked in Hang() go on.
    void Release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        cv_.notify_all();
    }
    void Hang() {
        std::unique_lock lock(mutex_);
        cv_.wait_for(lock, std::chrono::seconds(30), [this] { return released_; });
    }
    int port() const { return port_; }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool released_ = false;
};

class RawStandIn {
  public:
    explicit RawStandIn(std::string bytes) : bytes_(std::move(bytes)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        ::listen(fd_, 8);
        thread_ = std::thread([this] { Serve(); });
    }
    ~RawStandIn() {
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    void Serve() {
        while (!stop_) {
            const int c = ::accept(fd_, nullptr, nullptr);
            if (c < 0) return;
            char buf[4096];
            (void)::recv(c, buf, sizeof buf, 0);  // the request; its content does not matter
            (void)::send(c, bytes_.data(), bytes_.size(), MSG_NOSIGNAL);
            ::close(c);
        }
    }
    std::string bytes_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// A request without designated initialisers (they warn on the members left out).
inline platform::http::HttpRequest Request(std::string url, std::string method = "GET",
                                           std::string body = "") {
    platform::http::HttpRequest r;
    r.url = std::move(url);
    r.method = std::move(method);
    r.body = std::move(body);
    return r;
}

// A loopback port that was free a moment ago and has nobody listening: connecting is refused.
inline int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    return ntohs(addr.sin_port);
}

// Pumps until `done()` or about 20 s; returns whether `done()` held.
inline bool Pumped(platform::http::HttpClient& client, const std::function<bool()>& done) {
    for (int i = 0; i < 4000 && !done(); ++i) {
        client.Pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

}  // namespace httptest
