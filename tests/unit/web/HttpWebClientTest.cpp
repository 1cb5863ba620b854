#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/web/HttpWebClient.h"

namespace ringside {
namespace {

// A real cpp-httplib server on an ephemeral loopback port.
class LoopbackServer {
 public:
  LoopbackServer() {
    server.Get("/ok", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("hello", "text/plain");
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& r) {
      r.set_content(std::string(100, 'x'), "text/plain");
    });
    server.Get("/bigchunked", [](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
        std::string part(10, 'y');
        for (int i = 0; i < 10; ++i) sink.write(part.data(), part.size());
        sink.done();
        return true;
      });
    });
    server.Get("/loop",
               [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
    server.Get("/moved",
               [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/ok"); });
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    // stop() before the loop runs would be lost
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port) + path;
  }

  httplib::Server server;
  int port = 0;
  std::thread thread;
};

// A plain socket that accepts and then does what `serve` says with the connection.
class RawServer {
 public:
  explicit RawServer(std::function<void(int)> serve) : serve_(std::move(serve)) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    listen(fd_, 4);
    socklen_t len = sizeof addr;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] {
      int client = accept(fd_, nullptr, nullptr);
      if (client < 0) return;
      char buffer[2048];
      (void)!read(client, buffer, sizeof buffer);
      serve_(client);
      close(client);
    });
  }
  ~RawServer() {
    shutdown(fd_, SHUT_RDWR);
    close(fd_);
    thread_.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/x"; }

 private:
  std::function<void(int)> serve_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

WebConfig Quick() {
  WebConfig c;
  c.connectTimeoutSeconds = 1;
  c.readTimeoutSeconds = 0.3;
  c.maxRedirects = 3;
  c.maxBodyBytes = 64;
  c.workers = 2;
  return c;
}

// Waits for completion; the bound only keeps a broken client from hanging the suite.
bool Finish(const WebRequest& request) {
  for (int i = 0; i < 2000 && !request.isDone(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return request.isDone();
}

TEST(HttpWebClient, OkAndErrorStatusAndRedirect) {
  LoopbackServer server;
  HttpWebClient client(Quick());
  auto ok = client.Get(server.Url("/ok"));
  auto missing = client.Get(server.Url("/nothing"));
  auto moved = client.Get(server.Url("/moved"));
  ASSERT_TRUE(Finish(*ok) && Finish(*missing) && Finish(*moved));

  EXPECT_FALSE(ok->isNetworkError());
  EXPECT_FALSE(ok->isHttpError());
  EXPECT_EQ(ok->status(), 200);
  EXPECT_EQ(ok->text(), "hello");
  EXPECT_EQ(ok->error(), "");

  EXPECT_FALSE(missing->isNetworkError());
  EXPECT_TRUE(missing->isHttpError());
  EXPECT_EQ(missing->status(), 404);
  EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");

  EXPECT_EQ(moved->status(), 200);
  EXPECT_EQ(moved->text(), "hello");
}

TEST(HttpWebClient, NetworkErrorsNameTheirCause) {
  LoopbackServer server;
  int closedPort = 0;
  {
    LoopbackServer gone;
    closedPort = gone.port;
  }
  RawServer silent([](int) { std::this_thread::sleep_for(std::chrono::milliseconds(700)); });
  RawServer truncated([](int fd) {
    std::string head = "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nonly ten..";
    (void)!write(fd, head.data(), head.size());
  });
  HttpWebClient client(Quick());

  struct Case {
    std::string url;
    std::string error;
  } cases[] = {
      {"http://127.0.0.1:" + std::to_string(closedPort) + "/x", "Connection"},
      {silent.Url(), "Read"},
      {truncated.Url(), "Read"},
      {server.Url("/big"), "Body over the size cap of 64 bytes"},
      {server.Url("/bigchunked"), "Body over the size cap of 64 bytes"},
      {server.Url("/loop"), "ExceedRedirectCount"},
      {"ftp://127.0.0.1/x", "Unsupported address"},
      {"", "Unsupported address"},
  };
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (const Case& c : cases) requests.push_back(client.Get(c.url));
  for (std::size_t i = 0; i < requests.size(); ++i) {
    SCOPED_TRACE(cases[i].url);
    ASSERT_TRUE(Finish(*requests[i]));
    EXPECT_TRUE(requests[i]->isNetworkError());
    EXPECT_FALSE(requests[i]->isHttpError());
    EXPECT_EQ(requests[i]->status(), 0);
    EXPECT_EQ(requests[i]->error(), cases[i].error);
    EXPECT_EQ(requests[i]->text(), "");  // nothing half-read survives
  }
}

TEST(HttpWebClient, DownloadGivesAPictureNamedAfterItsAddress) {
  LoopbackServer server;
  HttpWebClient client(Quick());
  auto picture = client.Download(server.Url("/ok"));
  auto missing = client.Download(server.Url("/none"));
  ASSERT_TRUE(Finish(*picture) && Finish(*missing));
  Picture p = picture->picture();
  ASSERT_FALSE(p.empty());
  EXPECT_EQ(p.name, server.Url("/ok"));
  EXPECT_EQ(*p.bytes, "hello");
  EXPECT_TRUE(missing->picture().empty());
}

TEST(HttpWebClient, DestroyingTheClientEndsRequestsInFlight) {
  RawServer silent([](int) { std::this_thread::sleep_for(std::chrono::milliseconds(500)); });
  std::shared_ptr<WebRequest> hanging;
  std::vector<std::shared_ptr<WebRequest>> queued;
  {
    WebConfig config = Quick();
    config.readTimeoutSeconds = 30;
    config.workers = 1;
    HttpWebClient client(config);
    hanging = client.Get(silent.Url());
    for (int i = 0; i < 3; ++i) queued.push_back(client.Get(silent.Url()));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  // The client is gone and joined; whatever was pending is done, nothing hangs.
  EXPECT_TRUE(hanging->isDone());
  EXPECT_TRUE(hanging->isNetworkError());
  for (auto& request : queued) EXPECT_TRUE(request->isDone());
}

}  // namespace
}  // namespace ringside
