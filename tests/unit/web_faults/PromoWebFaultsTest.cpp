// The more-games panel and the promotion pop-up against servers that misbehave on
// loopback: each fault ends in the request's error line, the frames keep running and the
// editor's state stays; the ASan run of the suite checks that nothing leaks.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "platform/engine/EngineAll.h"
#include "platform/web/HttpWebClient.h"
#include "platform/web/PictureStore.h"
#include "promo/ChartboostManager.h"
#include "promo/JsonParsing.h"
#include "support/LoopbackServer.h"

namespace ringside {
namespace {

using testing::LoopbackServer;

// Sends nothing and looks at the stop flag every 10 ms, so the server can still shut down while a
// client waits. The client gives up through its read timeout.
void NeverAnswers(int, const std::string&, const std::atomic<bool>& stopping) {
  while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}
// Promises 5000 bytes and delivers 25, ending inside a string. The client must report a failed
// read rather than hand the fragment on as a body.
void ClosesMidBody(int fd, const std::string&, const std::atomic<bool>&) {
  LoopbackServer::Send(
      fd, "HTTP/1.1 200 OK\r\nContent-Length: 5000\r\n\r\n{\"Gameurl1\": \"https://cut");
}
// Sends up to 160 blocks of 64 KB, far more than one socket buffer holds, so a client that stops
// at its cap shows up as a failed Send.
void SendsTenMegabytes(int fd, const std::string&, const std::atomic<bool>& stopping) {
  const std::size_t total = 10 * 1024 * 1024;
  LoopbackServer::Send(fd,
                       "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(total) + "\r\n\r\n");
  const std::string block(64 * 1024, 'x');
  for (std::size_t sent = 0; sent < total && !stopping; sent += block.size())
    if (!LoopbackServer::Send(fd, block)) return;  // the client hung up
}
// The path is ignored, so /again is answered with the same redirect, and only the client's
// redirect limit ends the chain.
void RedirectsInALoop(int fd, const std::string&, const std::atomic<bool>&) {
  LoopbackServer::Send(
      fd,
      "HTTP/1.1 302 Found\r\nLocation: /again\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
}
// The blank line that would end the headers is never sent, so the client cannot get as far as a
// body and its header cap has to stop it.
void EndlessHeaders(int fd, const std::string&, const std::atomic<bool>& stopping) {
  LoopbackServer::Send(fd, "HTTP/1.1 200 OK\r\n");
  const std::string line = "X-Filler: " + std::string(1000, 'a') + "\r\n";
  while (!stopping && LoopbackServer::Send(fd, line)) {
  }
}
// One byte about every 100 ms keeps each read well inside the 0.5 s read timeout, and a million
// bytes would take over a day. Only the deadline for the whole request can end this one.
void DripsForever(int fd, const std::string&, const std::atomic<bool>& stopping) {
  LoopbackServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000000\r\n\r\n");
  while (!stopping && LoopbackServer::Send(fd, " "))
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

// Compares whole lines from the start of the log, so an error with extra text around it is not
// counted.
std::size_t CountLogged(const Log& log, const std::string& text) {
  std::size_t n = 0;
  for (const auto& e : log.EntriesFrom(0)) n += e.text == text;
  return n;
}

TEST(PromoWebFaults, EachFaultEndsInItsErrorLineAndTheGameGoesOn) {
  WebConfig config;  // the shipped limits, but a patient test would wait 10 s per read
  config.readTimeoutSeconds = 0.5;
  config.connectTimeoutSeconds = 1;
  config.deadlineSeconds = 1.5;
  struct Case {
    const char* name;
    LoopbackServer::Serve serve;
    std::string error;
    bool hangs = false;  // the answer takes the read timeout, frames run meanwhile
  } cases[] = {
      {"never answers", NeverAnswers, "Read", true},
      {"closes mid-body", ClosesMidBody, "Read"},
      {"sends 10 MB", SendsTenMegabytes,
       "Body over the size cap of " + std::to_string(config.maxBodyBytes) + " bytes"},
      {"redirects in a loop", RedirectsInALoop, "ExceedRedirectCount"},
      {"sends headers without end", EndlessHeaders,
       "Headers over the size cap of " + std::to_string(config.maxHeaderBytes) + " bytes"},
      {"drips its body forever", DripsForever, "Request over the deadline of 1.5 s", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoopbackServer server(c.serve);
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
    // The maker's line after the player's: which address, and the cap or timeout.
    EXPECT_GE(CountLogged(engine.log(),
                          "Picture download of " + server.Url("/picture") + " failed: " + c.error),
              1u);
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
