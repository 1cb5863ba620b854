// Arbitrary bytes as the whole HTTP answer (status line, headers, body) a loopback server
// gives to every GET, read through the real web client by the more-games panel and the
// promotion pop-up: the client ends each request in a response or a named network error
// within its limits, and the panel and the pop-up read what they get or refuse it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/EngineAll.h"
#include "platform/web/HttpWebClient.h"
#include "platform/web/PictureStore.h"
#include "promo/ChartboostManager.h"
#include "promo/JsonParsing.h"

namespace {

// Answers every connection with the current input, then closes it.
class Server {
 public:
  Server() {
    fd_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 ||
        listen(fd_, 16) != 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      std::abort();
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Run(); });
  }
  ~Server() {
    stopping_ = true;
    thread_.join();
    close(fd_);
  }

  void Answer(std::string answer) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(answer);
  }
  std::string Url(const char* path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  void Run() {
    while (!stopping_) {
      pollfd p{fd_, POLLIN, 0};
      if (poll(&p, 1, 20) <= 0) continue;
      int client = accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      // The request head, so the client is not cut off while it still writes.
      std::string head;
      char buffer[2048];
      while (head.find("\r\n\r\n") == std::string::npos) {
        pollfd c{client, POLLIN, 0};
        if (poll(&c, 1, 200) <= 0) break;
        ssize_t n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
      }
      std::string answer;
      {
        std::lock_guard lock(mutex_);
        answer = answer_;
      }
      (void)!send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
      shutdown(client, SHUT_WR);
      close(client);
    }
  }

  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::string answer_;
  std::thread thread_;
};

// The web client, keeping the requests it started so the run knows when all have ended.
class CountingClient : public ringside::WebClient {
 public:
  explicit CountingClient(std::shared_ptr<ringside::WebClient> inner) : inner_(std::move(inner)) {}
  std::shared_ptr<ringside::WebRequest> Get(std::string_view url) override {
    return Keep(inner_->Get(url));
  }
  std::shared_ptr<ringside::WebRequest> Download(std::string_view url) override {
    return Keep(inner_->Download(url));
  }
  bool AllDone() const {
    for (const auto& request : requests_)
      if (!request->isDone()) return false;
    return true;
  }
  std::size_t count() const { return requests_.size(); }

 private:
  std::shared_ptr<ringside::WebRequest> Keep(std::shared_ptr<ringside::WebRequest> request) {
    requests_.push_back(request);
    return request;
  }
  std::shared_ptr<ringside::WebClient> inner_;
  std::vector<std::shared_ptr<ringside::WebRequest>> requests_;
};

struct Fixture {
  Server server;
  std::shared_ptr<ringside::HttpWebClient> client;
  ringside::Settings settings;

  Fixture() {
    ringside::WebConfig limits;  // short, so a hanging answer costs little
    limits.connectTimeoutSeconds = 0.5;
    limits.readTimeoutSeconds = 0.5;
    limits.deadlineSeconds = 1;
    limits.maxRedirects = 2;
    limits.maxHeaderBytes = 16 * 1024;
    limits.maxBodyBytes = 64 * 1024;
    client = std::make_shared<ringside::HttpWebClient>(limits);
    settings.Set("applicationIdentifier", "com.ringside.fighting");
    settings.Set("promo.popupRetry.maxAttempts", 1);  // one empty picture ends the pop-up
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  fixture.server.Answer(std::string(reinterpret_cast<const char*>(data), size));

  ringside::Device device;
  ringside::Engine engine(ringside::EngineConfig{}, fixture.settings, device);
  engine.MakeCurrent();
  auto web = std::make_shared<CountingClient>(fixture.client);
  engine.services().Provide<ringside::WebClient>(web);
  engine.services().Provide<ringside::PictureStore>(std::make_shared<ringside::PictureStore>());

  ringside::GameObject* panelObject = engine.CreateObject("MoreGames");
  panelObject->SetActive(false);
  auto* panel = panelObject->AddComponent<ringside::JsonParsing>();
  panel->ServerUrlForLinks = fixture.server.Url("/feeds/MoreGames.json");
  panel->GameImagesURLs = {fixture.server.Url("/pictures/game1.png")};
  auto* icon = engine.CreateObject("Game1", panelObject)->AddComponent<ringside::Image>();
  panel->GameImageArray = {ringside::Ref<ringside::Image>(icon)};
  panel->IconObject = ringside::Ref<ringside::GameObject>(panelObject);

  ringside::GameObject* popupObject = engine.CreateObject("Promotion");
  popupObject->SetActive(false);
  auto* popup = popupObject->AddComponent<ringside::ChartboostManager>();
  popup->serverlink = fixture.server.Url("/feeds/PromoRecord.json");
  popup->ChartboostImageLink = fixture.server.Url("/pictures/promo1.png");
  popup->ChartboostSecondImageLink = fixture.server.Url("/pictures/promo2.png");
  auto* picture = engine.CreateObject("Picture", popupObject)->AddComponent<ringside::Image>();
  popup->ChartboostImage = ringside::Ref<ringside::Image>(picture);

  panelObject->SetActive(true);
  popupObject->SetActive(true);
  // Until every request has ended and a few frames have passed without a new one. A
  // request still open long after the client's deadline is a fault of the client.
  std::size_t started = 0;
  int quiet = 0;
  auto lastStart = std::chrono::steady_clock::now();
  while (quiet < 3) {
    engine.RunFrames(1);
    if (web->count() != started) {
      started = web->count();
      lastStart = std::chrono::steady_clock::now();
    }
    if (web->AllDone()) {
      ++quiet;
      continue;
    }
    quiet = 0;
    if (std::chrono::steady_clock::now() - lastStart > std::chrono::seconds(10)) {
      std::fprintf(stderr, "a request outlived the client's deadline\n");
      std::abort();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  panel->showIcons();
  panel->ShowGame();
  popup->GoToPlayStore();
  engine.RunFrames(1);
  return 0;
}
