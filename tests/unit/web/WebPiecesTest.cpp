#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <thread>

#include "ContentServer.h"
#include "platform/engine/EngineAll.h"
#include "platform/web/DesktopUrlOpener.h"
#include "platform/web/HttpWebClient.h"
#include "platform/web/JsonRecord.h"
#include "platform/web/WebAnswers.h"

namespace ringside {
namespace {

TEST(WebAnswers, AnswersOnTheNextFrameAndKeepsOthersOffTheNetwork) {
  Device device;
  auto answers = std::make_shared<WebAnswers>(false);
  answers->Set("http://feed/ok", {false, 200, "{}"});
  answers->Set("http://feed/missing", {false, 404, ""});
  answers->Set("http://feed/down", {true, 0, ""});
  device.backends().Provide<WebAnswers>(answers);
  Engine engine(EngineConfig{}, Settings{}, device);
  HttpWebClient client(WebConfig{}, &engine);

  auto ok = client.Get("http://feed/ok");
  auto missing = client.Get("http://feed/missing");
  auto down = client.Get("http://feed/down");
  auto unknown = client.Get("http://127.0.0.1:1/none");
  EXPECT_FALSE(ok->isDone());  // never within the frame that asked
  engine.RunFrames(1);
  for (auto* r : {ok.get(), missing.get(), down.get(), unknown.get()}) EXPECT_TRUE(r->isDone());
  EXPECT_EQ(ok->text(), "{}");
  EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");
  EXPECT_TRUE(missing->isHttpError());
  EXPECT_TRUE(down->isNetworkError());
  EXPECT_EQ(down->error(), "Connection");
  EXPECT_EQ(unknown->error(), "Connection");
}

struct Feed {
  std::string first;
  std::string second;
  int count = 7;
  static void Members(JsonMembers<Feed>& m) {
    m.Member("First", &Feed::first).Member("Second", &Feed::second).Member("Count", &Feed::count);
  }
};

TEST(JsonRecord, FillsByExactNameAndWarnsOncePerBadMember) {
  struct Case {
    const char* body;
    const char* first;
    const char* second;
    int count;
    std::size_t warnings;
  } cases[] = {
      {R"({"First":"a","Second":"b","Count":3,"Other":1})", "a", "b", 3, 0},
      {R"({"first":"a","Second":"b"})", "", "b", 7, 0},  // names are case-sensitive
      {R"({"First":5,"Second":"b","Count":"x"})", "", "b", 0, 2},
      {R"({"First":null})", "", "", 7, 1},
      {R"(["First"])", "", "", 7, 1},
      {"not json at all", "", "", 7, 1},
      {"", "", "", 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    Log log;
    Feed feed = ReadJsonRecord<Feed>(c.body, log, "Feed");
    EXPECT_EQ(feed.first, c.first);
    EXPECT_EQ(feed.second, c.second);
    EXPECT_EQ(feed.count, c.count);
    auto entries = log.EntriesFrom(0);
    EXPECT_EQ(entries.size(), c.warnings);
    for (const auto& e : entries) EXPECT_EQ(e.level, LogLevel::Warning);
  }
}

TEST(DesktopUrlOpener, RecordsMasksAndSkipsEmpty) {
  Log log;
  DesktopUrlOpener opener(&log, false);
  opener.Open("https://user:pw@store.example/a?id=com.x&token=s3cr3t#top");
  opener.Open("");
  EXPECT_EQ(opener.lastOpened(), "https://user:pw@store.example/a?id=com.x&token=s3cr3t#top");
  EXPECT_EQ(opener.openedCount(), 1);
  auto entries = log.EntriesFrom(0);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, "Opening address https://***@store.example/a?id=com.x&token=***#top");

  EXPECT_TRUE(DesktopUrlOpener::SafeForDesktop("https://play.example/store?id=a"));
  for (const char* bad : {"file:///etc/passwd", "--help", "javascript:alert(1)",
                          "https://a.example/ x", "market://details?id=a"})
    EXPECT_FALSE(DesktopUrlOpener::SafeForDesktop(bad)) << bad;
}

TEST(ContentServer, ServesShippedFilesOnlyByPlainName) {
  const char* content = std::getenv("RINGSIDE_CONTENT");
  ASSERT_NE(content, nullptr);
  ContentServer server(content);
  int port = server.Bind(0);
  ASSERT_GT(port, 0);
  std::thread listener([&server] { server.Run(); });
  httplib::Client client("127.0.0.1", port);
  auto feed = client.Get("/feeds/MoreGames.json");
  auto picture = client.Get("/pictures/game1.png");
  auto outside = client.Get("/feeds/..%2Fsettings.json");
  auto hidden = client.Get("/feeds/.hidden");
  server.Stop();
  listener.join();
  ASSERT_TRUE(feed && picture && outside && hidden);
  EXPECT_EQ(feed->status, 200);
  EXPECT_NE(feed->body.find("Gameurl1"), std::string::npos);
  EXPECT_EQ(picture->status, 200);
  EXPECT_EQ(picture->get_header_value("Content-Type"), "image/png");
  EXPECT_EQ(outside->status, 404);
  EXPECT_EQ(hidden->status, 404);
}

}  // namespace
}  // namespace ringside
