#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ContentServer.h"
#include "platform/engine/EngineAll.h"
#include "platform/web/DesktopUrlOpener.h"
#include "platform/web/HttpWebClient.h"
#include "platform/web/JsonRecord.h"
#include "platform/web/WebAddress.h"
#include "platform/web/WebAnswers.h"
#include "support/LoopbackServer.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

// The answers are provided to the device before the engine is built on it, and the client reaches
// them through that engine. Each answer gives a failure flag, a status and a body: 404 with the
// flag unset is an HTTP error, while the set flag is a network error.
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
  // No answer is set for this address, so it has to end like the one marked as down, with
  // "Connection", and within the same single frame.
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

// A request is used again only once it is done and its caller has let it go; it then
// reads as the new request, nothing of the old one left.
TEST(WebAnswers, ARequestLetGoIsUsedAgainAsANewOne) {
  Device device;
  auto answers = std::make_shared<WebAnswers>(false);
  answers->Set("http://feed/ok", {false, 200, "{}"});
  answers->Set("http://feed/slow", {false, 404, "", 0.5});
  device.backends().Provide<WebAnswers>(answers);
  Engine engine(EngineConfig{}, Settings{}, device);
  HttpWebClient client(WebConfig{}, &engine);

  auto first = client.Get("http://feed/ok");
  const WebRequest* firstAddress = first.get();
  auto slow = client.Download("http://feed/slow");
  engine.RunFrames(1);
  ASSERT_TRUE(first->isDone());
  auto held = client.Get("http://feed/down");
  EXPECT_NE(held.get(), firstAddress) << "still held by its caller";
  first.reset();
  slow.reset();  // let go before its answer: it stays out of use until answered
  auto again = client.Download("http://feed/ok");
  EXPECT_EQ(again.get(), firstAddress);
  EXPECT_FALSE(again->isDone());
  EXPECT_EQ(again->kind(), WebRequest::Kind::Picture);
  EXPECT_EQ(again->text(), "");
  auto other = client.Get("http://feed/other");
  engine.Advance(1);
  EXPECT_EQ(again->picture().bytes ? *again->picture().bytes : "", "{}");
  EXPECT_TRUE(held->isNetworkError());
  EXPECT_EQ(other->error(), "Connection");
  EXPECT_EQ(other->status(), 0);

  // A client that goes first ends its answers still on their way; nothing fires later.
  std::shared_ptr<WebRequest> orphan;
  {
    HttpWebClient gone(WebConfig{}, &engine);
    orphan = gone.Get("http://feed/ok");
  }
  EXPECT_EQ(orphan->error(), "Canceled");
  engine.RunFrames(2);
  EXPECT_EQ(orphan->error(), "Canceled");
}

// The default of 7 tells a member that was left alone from one that was overwritten: a body
// without Count keeps 7, while "Count":"x" gives 0 and a warning.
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    Log log;
    // The log is new for each case, so the warnings counted below belong to this body alone. A bad
    // member costs a warning but not the record: with "First":5 the result still exists and Second
    // is still "b".
    std::optional<Feed> feed = ReadJsonRecord<Feed>(c.body, log, "Feed");
    ASSERT_TRUE(feed);
    EXPECT_EQ(feed->first, c.first);
    EXPECT_EQ(feed->second, c.second);
    EXPECT_EQ(feed->count, c.count);
    auto entries = log.EntriesFrom(0);
    EXPECT_EQ(entries.size(), c.warnings);
    for (const auto& e : entries) EXPECT_EQ(e.level, LogLevel::Warning);
  }
}

// A body that is not a JSON object is no record at all, with one warning.
TEST(JsonRecord, ABodyThatIsNoObjectIsNoRecord) {
  // Text that does not parse and valid JSON of another kind (an array, null, a number, a string)
  // give the same single warning, and so does the empty body.
  for (const char* body : {R"(["First"])", "not json at all", "",
                           "<html><body>Log in</body></html>", "null", "42", R"("First")"}) {
    SCOPED_TRACE(body);
    Log log;
    EXPECT_FALSE(ReadJsonRecord<Feed>(body, log, "Feed"));
    auto entries = log.EntriesFrom(0);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].level, LogLevel::Warning);
    EXPECT_EQ(entries[0].text, "Feed: the body is not a JSON object");
  }
}

TEST(DesktopUrlOpener, RecordsMasksAndSkipsEmpty) {
  Log log;
  DesktopUrlOpener opener(&log, false);
  // The opener keeps the address whole in lastOpened() and masks only what it logs: the user info
  // and the token become ***, while id stays readable.
  opener.Open("https://user:pw@store.example/a?id=com.x&token=s3cr3t#top");
  // An empty address leaves no trace: the count stays at 1, the last address stays the one before,
  // and no second line is logged.
  opener.Open("");
  EXPECT_EQ(opener.lastOpened(), "https://user:pw@store.example/a?id=com.x&token=s3cr3t#top");
  EXPECT_EQ(opener.openedCount(), 1);
  auto entries = log.EntriesFrom(0);
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].text, "Opening address https://***@store.example/a?id=com.x&token=***#top");

  EXPECT_TRUE(DesktopUrlOpener::SafeForDesktop("https://play.example/store?id=a"));
  // Refused here are other schemes, text that would read as a command-line option, and a web
  // address with a space in it.
  for (const char* bad : {"file:///etc/passwd", "--help", "javascript:alert(1)",
                          "https://a.example/ x", "market://details?id=a"})
    EXPECT_FALSE(DesktopUrlOpener::SafeForDesktop(bad)) << bad;
}

// What reaches the host's browser: web addresses as they are, the game's own pages as
// absolute file addresses, the store's market link as its web page; nothing else.
TEST(DesktopUrlOpener, HandsTheBrowserOnlyWhatIsSafe) {
  namespace fs = std::filesystem;
  testing::TempDir folder;
  const fs::path content = folder.path();
  fs::create_directories(content / "pages");
  fs::create_directories(content / "feeds");
  { std::ofstream(content / "pages/privacy policy.html") << "<html></html>"; }
  { std::ofstream(content / "feeds/Feed.json") << "{}"; }
  fs::create_symlink("/etc/passwd", content / "pages/passwd.html");
  Log log;
  DesktopUrlOpener opener(&log, false, "xdg-open",
                          {content.string(), "https://store.example/details?id="});
  std::vector<std::string> browsed;
  opener.SetBrowser([&browsed](const std::string& address) {
    browsed.push_back(address);
    return true;
  });
  const std::string page =
      "file://" + fs::canonical(content).string() + "/pages/privacy%20policy.html";
  struct Case {
    std::string asked, handed;  // empty: not handed
  } cases[] = {
      {"https://play.example/store?id=a", "https://play.example/store?id=a"},
      {"file:pages/privacy policy.html", page},
      {"file://" + (content / "pages/privacy policy.html").string(), page},
      {"market://details?id=com.x", "https://store.example/details?id=com.x"},
      {"file:feeds/Feed.json", ""},
      {"file:pages/../feeds/Feed.json", ""},
      {"file:pages/passwd.html", ""},
      {"file:///etc/passwd", ""},
      {"file://elsewhere/pages/privacy policy.html", ""},
      {"javascript:alert(1)", ""},
      {"--help", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asked);
    browsed.clear();
    opener.Open(c.asked);
    EXPECT_EQ(opener.lastOpened(), c.asked);
    if (c.handed.empty()) {
      EXPECT_TRUE(browsed.empty());
      EXPECT_EQ(log.EntriesFrom(0).back().text, "Not handing a non-web address to the desktop");
    } else {
      ASSERT_EQ(browsed.size(), 1u);
      EXPECT_EQ(browsed[0], c.handed);
    }
  }
  // Without a browser or the desktop's opener, an address is only recorded and logged.
  opener.SetBrowser(nullptr);
  const std::size_t lines = log.Size();
  opener.Open("javascript:alert(1)");
  EXPECT_EQ(log.Size(), lines + 1);
}

// The one reading of addresses: what the log shows of each, and what counts as a web
// address the client may fetch.
TEST(WebAddress, MasksSecretsAndTellsWebAddressesApart) {
  struct Case {
    const char* address;
    const char* masked;
    bool web;
  } cases[] = {
      {"https://user:pw@store.example/a?id=com.x&token=s3cr3t#top",
       "https://***@store.example/a?id=com.x&token=***#top", true},
      {"http://a@b@host:8080/x", "http://***@host:8080/x", true},
      {"https://host/p@th?sessionId=abc&x&=y&API_KEY=",
       "https://host/p@th?sessionId=***&x&=y&API_KEY=***", true},
      {"https://play.example/store?id=a", "https://play.example/store?id=a", true},
      {"HTTP://HOST", "HTTP://HOST", true},
      {"market://details?id=com.x&api_key=1", "market://details?id=com.x&api_key=***", false},
      {"mailto:me@example.com?subject=hi", "mailto:me@example.com?subject=hi", false},
      {"file:///etc/passwd", "file:///etc/passwd", false},
      {"https://?token=1", "https://?token=***", false},
      {"https://a.example/ x", "https://a.example/ x", false},
      {"--help", "--help", false},
      {"not an address", "not an address", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    EXPECT_EQ(MaskedAddress(c.address), c.masked);
    EXPECT_EQ(WebAddress::IsWeb(c.address), c.web);
    // An address that parses must come back character for character, including odd queries such as
    // "&x&=y&". One that does not parse skips this check.
    if (auto address = WebAddress::Parse(c.address)) {
      EXPECT_EQ(address->ToString(), c.address);
    }
  }
}

// Addresses inside a body, as the pop-up logs it, are masked one by one.
TEST(WebAddress, MasksEveryAddressInAText) {
  // A closing quote, a > and a line break each end an address, so the text after it survives. The
  // bare :// has no scheme before it and stays as it is.
  EXPECT_EQ(MaskedAddresses(R"({"Gameurl1": "https://u:p@s.example/x?token=abc", "Gameurl2":)"
                            R"( "market://details?id=a&key=1"} see <http://h/?auth=2> or :// )"
                            "ftp://x?pass=3\nend"),
            R"({"Gameurl1": "https://***@s.example/x?token=***", "Gameurl2":)"
            R"( "market://details?id=a&key=***"} see <http://h/?auth=***> or :// )"
            "ftp://x?pass=***\nend");
  EXPECT_EQ(MaskedAddresses("no address here"), "no address here");
}

// A connection to 127.0.0.1:port whose reads and writes give up after 2 seconds; -1 when
// it cannot connect.
int Connect(int port) {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(static_cast<std::uint16_t>(port));
  timeval wait{2, 0};
  // Set before connecting, so that a server that stops responding fails a test instead of hanging
  // it. The caller owns the returned descriptor and must close it.
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
  if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  close(fd);
  return -1;
}

// Sends `request` and reads the answer until the server closes.
std::string Exchange(int port, std::string_view request) {
  // Gives an empty string when connecting or sending fails, which then fails the callers' status
  // checks.
  int fd = Connect(port);
  std::string answer;
  if (fd >= 0 && testing::LoopbackServer::Send(fd, request)) {
    char buffer[4096];
    // Ends on 0, when the server closes, and on -1, an error or the 2 second timeout; whatever
    // arrived before that is still returned.
    for (ssize_t n; (n = recv(fd, buffer, sizeof buffer, 0)) > 0;)
      answer.append(buffer, static_cast<std::size_t>(n));
  }
  if (fd >= 0) close(fd);
  return answer;
}

std::string Get(int port, const std::string& path) {
  // Without "Connection: close" the server could keep the connection open, and Exchange would wait
  // out its read timeout.
  return Exchange(port, "GET " + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
}

TEST(ContentServer, ServesShippedFilesOnlyByPlainName) {
  const char* content = std::getenv("RINGSIDE_CONTENT");
  ASSERT_NE(content, nullptr);
  ContentServer server(content);
  int port = server.Start(0);
  ASSERT_GT(port, 0);
  std::string feed = Get(port, "/feeds/MoreGames.json");
  std::string picture = Get(port, "/pictures/game1.png");
  EXPECT_EQ(feed.rfind("HTTP/1.1 200", 0), 0u) << feed;
  EXPECT_NE(feed.find("Gameurl1"), std::string::npos);
  EXPECT_EQ(picture.rfind("HTTP/1.1 200", 0), 0u);
  EXPECT_NE(picture.find("Content-Type: image/png"), std::string::npos);
  // The privacy policy, for a settings' address that names the server.
  std::string page = Get(port, "/pages/privacy_policy.html");
  EXPECT_EQ(page.rfind("HTTP/1.1 200", 0), 0u) << page.substr(0, 200);
  EXPECT_NE(page.find("Content-Type: text/html"), std::string::npos);
  EXPECT_NE(page.find("Privacy Policy"), std::string::npos);
  for (const char* refused : {"/feeds/..%2Fsettings.json", "/feeds/../settings.json",
                              "/feeds/.hidden", "/settings.json", "/pictures/"})
    EXPECT_EQ(Get(port, refused).rfind("HTTP/1.1 404", 0), 0u) << refused;
  EXPECT_EQ(Exchange(port,
                     "POST /feeds/MoreGames.json HTTP/1.1\r\nHost: x\r\n"
                     "Content-Length: 3\r\nConnection: close\r\n\r\nabc")
                .rfind("HTTP/1.1 405", 0),
            0u);
}

// A client that sends request headers without end is cut off once its head passes the
// connection's fixed memory, and the server goes on serving the others.
TEST(ContentServer, EndlessRequestHeadersAreCutOff) {
  ContentServer server(std::getenv("RINGSIDE_CONTENT"));  // 16 KB for each connection
  int port = server.Start(0);
  ASSERT_GT(port, 0);

  int fd = Connect(port);
  ASSERT_GE(fd, 0);
  std::size_t sent = 0;
  bool cutOff = false;
  // Each line is 1012 bytes, so the 17th takes the head past 16 KB.
  const std::string line = "X-Filler: " + std::string(1000, 'a') + "\r\n";
  testing::LoopbackServer::Send(fd, "GET /feeds/MoreGames.json HTTP/1.1\r\nHost: x\r\n");
  // Socket buffers on both sides take in more than the server reads, so the sender notices the
  // cut-off late; the 64 MB bound only ends the loop if it never comes.
  while (sent < 64 * 1024 * 1024) {
    // MSG_NOSIGNAL turns a write to a closed connection into an EPIPE error; otherwise SIGPIPE
    // would kill the test process.
    ssize_t n = send(fd, line.data(), line.size(), MSG_NOSIGNAL);
    if (n <= 0) {
      // A send that merely times out sets a different errno, so a server that stops reading
      // without closing does not pass. errno is read at once, before close() can change it.
      cutOff = errno == EPIPE || errno == ECONNRESET;
      break;
    }
    sent += static_cast<std::size_t>(n);
  }
  close(fd);
  EXPECT_TRUE(cutOff) << "sent " << sent << " bytes of headers";
  EXPECT_EQ(Get(port, "/feeds/MoreGames.json").rfind("HTTP/1.1 200", 0), 0u);
}

// Only regular files whose real path stays in the served folder: a link out of it (to
// /etc/passwd, to the settings) is not followed, one inside it is, and a pipe is no file.
TEST(ContentServer, ServesOnlyRegularFilesInsideTheFolder) {
  namespace fs = std::filesystem;
  testing::TempDir content;
  fs::create_directories(content / "feeds");
  fs::create_directories(content / "pictures");
  std::ofstream(content / "settings.json") << "{\"secret\": 1}";
  std::ofstream(content / "feeds/Feed.json") << "{\"Gameurl1\": \"x\"}";
  fs::create_symlink("/etc/passwd", content / "pictures/passwd.png");
  fs::create_symlink(content / "settings.json", content / "feeds/settings.json");
  fs::create_symlink("../feeds/Feed.json", content / "pictures/feed.json");
  fs::create_symlink("Feed.json", content / "feeds/Same.json");
  fs::create_directory(content / "feeds/dir.json");
  ASSERT_EQ(mkfifo((content / "feeds/pipe.json").c_str(), 0644), 0);
  // The content folder itself may be a link (the build folder's is).
  fs::create_directory_symlink(content.path(), content / "linked");
  ContentServer server(content / "linked");
  const int port = server.Start(0);
  for (const char* refused : {"/pictures/passwd.png", "/feeds/settings.json", "/pictures/feed.json",
                              "/feeds/dir.json", "/feeds/pipe.json"})
    EXPECT_EQ(Get(port, refused).rfind("HTTP/1.1 404", 0), 0u) << refused;
  for (const char* served : {"/feeds/Feed.json", "/feeds/Same.json"}) {
    const std::string answer = Get(port, served);
    EXPECT_EQ(answer.rfind("HTTP/1.1 200", 0), 0u) << served;
    EXPECT_NE(answer.find("Gameurl1"), std::string::npos) << served;
  }
}

// Clients that trickle a request head, more of them than there are connections: each is
// cut once its time for a head is up or when a newer client needs its room, and a normal
// request meanwhile is answered.
TEST(ContentServer, SlowHeadsAreCutAndOthersAnswered) {
  ContentServer::Limits limits;
  limits.connections = 8;
  limits.headSeconds = 0.5;
  ContentServer server(std::getenv("RINGSIDE_CONTENT"), limits);
  const int port = server.Start(0);
  std::vector<int> slow;
  for (int i = 0; i < 20; ++i) {
    const int fd = Connect(port);
    ASSERT_GE(fd, 0);
    testing::LoopbackServer::Send(fd, "GET /feeds/MoreGames.json HTTP/1.1\r\nHo");
    slow.push_back(fd);
  }
  EXPECT_EQ(Get(port, "/feeds/MoreGames.json").rfind("HTTP/1.1 200", 0), 0u);
  // Every slow client is closed: its read ends (within the socket's 2 s wait).
  for (int fd : slow) {
    testing::LoopbackServer::Send(fd, "s");
    char byte;
    const ssize_t n = recv(fd, &byte, 1, 0);
    EXPECT_TRUE(n == 0 || (n < 0 && errno != EAGAIN)) << n << " " << std::strerror(errno);
    close(fd);
  }
  EXPECT_EQ(Get(port, "/feeds/MoreGames.json").rfind("HTTP/1.1 200", 0), 0u);
}

// The port is the one asked for or none: out of range and in use are refused.
TEST(ContentServer, RefusesAPortOutOfRangeOrInUse) {
  const char* content = std::getenv("RINGSIDE_CONTENT");
  ContentServer first(content);
  int port = first.Start(0);
  ASSERT_GT(port, 0);
  ContentServer second(content);
  try {
    second.Start(port);
    ADD_FAILURE() << "a second server shares port " << port;
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()),
              "cannot listen on 127.0.0.1:" + std::to_string(port) + ": Address already in use");
  }
  // Cut to 16 bits, these would become usable ports: 70001 turns into 4465, -1 into 65535 and
  // 65536 into 0, which means any free port. The range therefore has to be checked before the
  // conversion.
  for (int bad : {70001, -1, 65536}) {
    try {
      second.Start(bad);
      ADD_FAILURE() << "port " << bad << " accepted";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()),
                "port " + std::to_string(bad) + " is not a port number (0 to 65535)");
    }
  }
  // The failed attempts must not have disturbed the server that holds the port.
  EXPECT_EQ(Get(port, "/feeds/MoreGames.json").rfind("HTTP/1.1 200", 0), 0u);
}

}  // namespace
}  // namespace ringside
