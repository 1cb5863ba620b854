#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace ringside::testing {

// A server on an ephemeral loopback port, as friendly or as hostile as its serve function:
// each connection gets a thread of its own that reads the request head and hands it to
// `serve`; `stopping` tells a serve function that never ends by itself to give up.
class LoopbackServer {
 public:
  using Serve =
      std::function<void(int fd, const std::string& head, const std::atomic<bool>& stopping)>;

  explicit LoopbackServer(Serve serve) : serve_(std::move(serve)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 16);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    acceptor_ = std::thread([this] {
      while (!stopping_) {
        pollfd p{fd_, POLLIN, 0};
        if (poll(&p, 1, 20) <= 0) continue;
        int client = accept(fd_, nullptr, nullptr);
        if (client < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, client] {
          serve_(client, ReadHead(client), stopping_);
          close(client);
        });
      }
    });
  }
  ~LoopbackServer() {
    stopping_ = true;
    acceptor_.join();
    for (auto& c : connections_) c.join();
    close(fd_);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

  // Writes what it can; false once the client has gone.
  static bool Send(int fd, std::string_view text) {
    return send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
  }
  // A whole answer with its length, closing the connection after it; `status` is the
  // status line's end ("404 Not Found"), `headers` whole lines.
  static void Respond(int fd, std::string_view status, std::string_view body,
                      std::string_view headers = "") {
    Send(fd, "HTTP/1.1 " + std::string(status) +
                 "\r\nContent-Length: " + std::to_string(body.size()) +
                 "\r\nConnection: close\r\n" + std::string(headers) + "\r\n" + std::string(body));
  }
  // "/ok" of "GET /ok HTTP/1.1".
  static std::string Path(const std::string& head) {
    std::size_t start = head.find(' ');
    if (start == std::string::npos) return "";
    std::size_t end = head.find(' ', start + 1);
    return head.substr(start + 1, end == std::string::npos ? end : end - start - 1);
  }

 private:
  // Up to the blank line that ends a request head (8 KB at most, one second at most).
  static std::string ReadHead(int fd) {
    std::string head;
    char buffer[1024];
    while (head.size() < 8192 && head.find("\r\n\r\n") == std::string::npos) {
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, 1000) <= 0) break;
      ssize_t n = recv(fd, buffer, sizeof buffer, 0);
      if (n <= 0) break;
      head.append(buffer, static_cast<std::size_t>(n));
    }
    return head;
  }

  Serve serve_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

}  // namespace ringside::testing
