// The more-games panel and the promotion pop-up against servers that misbehave on
// loopback: each fault ends in the request's error line, the frames keep running and the
// editor's state stays; the ASan run of the suite checks that nothing leaks.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/engine/EngineAll.h"
#include "platform/web/HttpWebClient.h"
#include "platform/web/PictureStore.h"
#include "promo/ChartboostManager.h"
#include "promo/JsonParsing.h"

namespace ringside {
namespace {

// Accepts every connection on an ephemeral loopback port and hands it to `serve` on a
// thread of its own; `stopping` tells a serve function to give up.
class FaultServer {
 public:
  using Serve = std::function<void(int fd, const std::atomic<bool>& stopping)>;
  explicit FaultServer(Serve serve) : serve_(std::move(serve)) {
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
          char request[4096];
          (void)!recv(client, request, sizeof request, 0);
          serve_(client, stopping_);
          close(client);
        });
      }
    });
  }
  ~FaultServer() {
    stopping_ = true;
    acceptor_.join();
    for (auto& c : connections_) c.join();
    close(fd_);
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  Serve serve_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

void Send(int fd, const std::string& text) {
  (void)!send(fd, text.data(), text.size(), MSG_NOSIGNAL);
}

void NeverAnswers(int, const std::atomic<bool>& stopping) {
  while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}
void ClosesMidBody(int fd, const std::atomic<bool>&) {
  Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n{\"Gameurl1\": \"https://cut");
}
void SendsTenMegabytes(int fd, const std::atomic<bool>& stopping) {
  const std::size_t total = 10 * 1024 * 1024;
  Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(total) + "\r\n\r\n");
  const std::string block(64 * 1024, 'x');
  for (std::size_t sent = 0; sent < total && !stopping; sent += block.size())
    if (send(fd, block.data(), block.size(), MSG_NOSIGNAL) < 0) return;  // the client hung up
}
void RedirectsInALoop(int fd, const std::atomic<bool>&) {
  Send(fd,
       "HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
}

std::size_t CountLogged(const Log& log, const std::string& text) {
  std::size_t n = 0;
  for (const auto& e : log.EntriesFrom(0)) n += e.text == text;
  return n;
}

TEST(PromoWebFaults, EachFaultEndsInItsErrorLineAndTheGameGoesOn) {
  WebConfig config;  // the shipped limits, but a patient test would wait 10 s per read
  config.readTimeoutSeconds = 0.5;
  config.connectTimeoutSeconds = 1;
  struct Case {
    const char* name;
    FaultServer::Serve serve;
    std::string error;
    bool hangs = false;  // the answer takes the read timeout, frames run meanwhile
  } cases[] = {
      {"never answers", NeverAnswers, "Read", true},
      {"closes mid-body", ClosesMidBody, "Read"},
      {"sends 10 MB", SendsTenMegabytes,
       "Body over the size cap of " + std::to_string(config.maxBodyBytes) + " bytes"},
      {"redirects in a loop", RedirectsInALoop, "ExceedRedirectCount"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FaultServer server(c.serve);
    Device device;
    Engine engine(EngineConfig{}, Settings{}, device);
    engine.MakeCurrent();
    engine.services().Provide<WebClient>(std::make_shared<HttpWebClient>(config, &engine));
    engine.services().Provide<PictureStore>(std::make_shared<PictureStore>());

    GameObject* panelObject = engine.CreateObject("MoreGames");
    panelObject->SetActive(false);
    auto* panel = panelObject->AddComponent<JsonParsing>();
    panel->ServerUrlForLinks = server.Url("/feed");
    panel->Game1UrlWithoutInternet = "editor link";
    auto* icon = engine.CreateObject("Icon", panelObject)->AddComponent<Image>();
    icon->picture = "editor picture";
    panel->GameImageArray = {Ref<Image>(icon)};
    panel->GameImagesURLs = {server.Url("/picture")};

    GameObject* popupObject = engine.CreateObject("Popup");
    popupObject->SetActive(false);
    auto* popup = popupObject->AddComponent<ChartboostManager>();
    popup->serverlink = server.Url("/record");
    GameObject* background = engine.CreateObject("Bg", popupObject);
    background->SetActive(false);
    popup->ChartboostBg = Ref<GameObject>(background);

    panelObject->SetActive(true);
    popupObject->SetActive(true);
    // Two requests fail with the error line (feed and record) and the picture comes back
    // empty; the bound only keeps a broken client from hanging the suite.
    auto settled = [&] {
      return CountLogged(engine.log(), c.error) >= 2 &&
             CountLogged(engine.log(), "Download failed") >= 1;
    };
    const std::uint64_t framesBefore = engine.frameCount();
    for (int i = 0; i < 1000 && !settled(); ++i) {
      engine.RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(settled());
    if (c.hangs) {
      EXPECT_GT(engine.frameCount(), framesBefore + 10);
    }
    EXPECT_EQ(panel->Game1UrlWithoutInternet, "editor link");
    EXPECT_EQ(icon->picture, "editor picture");
    EXPECT_EQ(popup->GameURL, "");
    EXPECT_FALSE(background->activeSelf());
    EXPECT_EQ(CountLogged(engine.log(), "File Read Successfully from server"), 0u);
  }
}

}  // namespace
}  // namespace ringside
