/*
 * Runs the promo panel inside a real engine, with its feed and pictures fetched over HTTP from a
 * content server on loopback. The test wires the services and the panel, switches the panel on and
 * runs frames until the log shows that both of its routines are through. Log lines, picture names
 * and the picture store then tell what arrived.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ContentServer.h"
#include "platform/engine/EngineAll.h"
#include "platform/web/HttpWebClient.h"
#include "platform/web/PictureStore.h"
#include "promo/JsonParsing.h"

namespace ringside {
namespace {

// Matches whole entries, not parts of them, so a changed wording in the log makes the wait below
// run to its bound.
bool Logged(const Log& log, const std::string& text) {
  for (const auto& e : log.EntriesFrom(0))
    if (e.text == text) return true;
  return false;
}

// The panel against the shipped feed and pictures, over real HTTP on loopback.
TEST(ServedPromo, PanelReadsTheServedFeedAndPictures) {
  const char* content = std::getenv("RINGSIDE_CONTENT");
  ASSERT_NE(content, nullptr);
  ContentServer server(content);
  int port = server.Start(0);
  ASSERT_GT(port, 0);
  // The port is known only after Start, so the addresses are put together here.
  const std::string base = "http://127.0.0.1:" + std::to_string(port);
  {
    Device device;
    Engine engine(EngineConfig{}, Settings{}, device);
    engine.MakeCurrent();
    engine.services().Provide<WebClient>(std::make_shared<HttpWebClient>(WebConfig{}, &engine));
    engine.services().Provide<PictureStore>(std::make_shared<PictureStore>());
    GameObject* holder = engine.CreateObject("MoreGames");
    // Kept inactive until its addresses and images are set, so the panel doesn't start on empty
    // fields.
    holder->SetActive(false);
    auto* panel = holder->AddComponent<JsonParsing>();
    panel->ServerUrlForLinks = base + "/feeds/MoreGames.json";
    panel->GameImagesURLs = {base + "/pictures/game1.png", base + "/pictures/none.png"};
    auto* first = engine.CreateObject("Game1", holder)->AddComponent<Image>();
    auto* second = engine.CreateObject("Game2", holder)->AddComponent<Image>();
    // A marker to show that a failed download leaves the image's picture as it was.
    second->picture = "editor";
    panel->GameImageArray = {Ref<Image>(first), Ref<Image>(second)};
    holder->SetActive(true);
    // Both routines end with these lines; the bound only keeps a fault from hanging.
    auto finished = [&engine] {
      return Logged(engine.log(), "Download failed") &&
             Logged(engine.log(),
                    "Url3 from server ishttps://play.google.com/store/apps/"
                    "details?id=com.ringside.skyarcher");
    };
    // Frames move the engine on and the sleep gives the transfers real time, up to about 10 s in
    // all.
    for (int i = 0; i < 2000 && !finished(); ++i) {
      engine.RunFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(Logged(engine.log(), "File Read Successfully from server"));
    EXPECT_EQ(panel->Game1UrlWithoutInternet,
              "https://play.google.com/store/apps/details?id=com.ringside.streetracer");
    EXPECT_EQ(first->picture, base + "/pictures/game1.png");
    EXPECT_GT(engine.services().Get<PictureStore>()->SizeOf(first->picture), 0u);
    EXPECT_EQ(second->picture, "editor");
  }
}

}  // namespace
}  // namespace ringside
