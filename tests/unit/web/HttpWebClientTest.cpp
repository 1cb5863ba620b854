/*
 * Drives the HTTP client against a loopback server whose handler picks an answer, good or broken,
 * by the path asked for. Quick sets limits small enough to be hit within about a second, and the
 * handler's sizes and delays only work as cases in relation to them, so a change to one needs a
 * look at the other. A request is handed back while still pending, and a test polls it through
 * Finish before it reads the status, text or error.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/web/HttpWebClient.h"
#include "support/LoopbackServer.h"

namespace ringside {
namespace {

using testing::LoopbackServer;
using namespace std::chrono_literals;

// Friendly answers by path, and the hostile ones a captive network or a broken server
// gives: silence, a cut body, too much of everything, a drip that never ends.
void Serve(int fd, const std::string& head, const std::atomic<bool>& stopping) {
  const std::string path = LoopbackServer::Path(head);
  if (path == "/ok") return LoopbackServer::Respond(fd, "200 OK", "hello");
  if (path == "/big") return LoopbackServer::Respond(fd, "200 OK", std::string(100, 'x'));
  if (path == "/bigchunked") {
    LoopbackServer::Send(fd, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n");
    // Each chunk announces its length in hex, so "a" stands for the ten bytes that follow. Ten
    // chunks make 100 bytes, over the cap of 64, with no Content-Length to give the size away
    // beforehand.
    for (int i = 0; i < 10; ++i) LoopbackServer::Send(fd, "a\r\nyyyyyyyyyy\r\n");
    LoopbackServer::Send(fd, "0\r\n\r\n");
    return;
  }
  if (path == "/loop") return LoopbackServer::Respond(fd, "302 Found", "", "Location: /loop\r\n");
  if (path == "/moved") return LoopbackServer::Respond(fd, "302 Found", "", "Location: /ok\r\n");
  if (path == "/to-ftp")
    return LoopbackServer::Respond(fd, "302 Found", "", "Location: ftp://127.0.0.1/x\r\n");
  // The cast drops the result of Send, as a void function can't return a value.
  if (path == "/garbage") return (void)LoopbackServer::Send(fd, "hello, this is no HTTP\r\n\r\n");
  if (path == "/silent") {
    // 70 waits of 10 ms make 0.7 s without a byte, past the read timeout of 0.3 s; `stopping` cuts
    // the wait short.
    for (int i = 0; i < 70 && !stopping; ++i) std::this_thread::sleep_for(10ms);
    return;
  }
  if (path == "/truncated")
    return (void)LoopbackServer::Send(fd,
                                      "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nonly ten..");
  if (path == "/endless-headers") {
    LoopbackServer::Send(fd, "HTTP/1.1 200 OK\r\n");
    // One line is 10 + 200 + 2 = 212 bytes and a block holds 50 of them, 10600 bytes, so the first
    // block alone passes the header cap of 1024.
    const std::string lines = [] {
      std::string line = "X-Filler: " + std::string(200, 'a') + "\r\n", block;
      for (int i = 0; i < 50; ++i) block += line;
      return block;
    }();
    // A failed Send ends the loop too, which is how it stops once the client has hung up.
    while (!stopping && LoopbackServer::Send(fd, lines)) {
    }
    return;
  }
  // The line never ends, so the cap must hold while a line is still being read, not just between
  // complete lines.
  if (path == "/long-header-line") {
    LoopbackServer::Send(fd, "HTTP/1.1 200 OK\r\nX-Long: ");
    while (!stopping && LoopbackServer::Send(fd, std::string(4096, 'a'))) {
    }
    return;
  }
  if (path == "/drip") {  // a header line at a time, each well within the read timeout
    // A line is 6 bytes and comes every 100 ms, so about 60 bytes arrive in the one second
    // allowed. Neither the read timeout nor the header cap is reached, which leaves the deadline
    // to end the request.
    LoopbackServer::Send(fd, "HTTP/1.1 200 OK\r\n");
    while (!stopping && LoopbackServer::Send(fd, "X: d\r\n")) std::this_thread::sleep_for(100ms);
    return;
  }
  if (path == "/drip-body") {  // a byte at a time
    // The promised 50 bytes stay under the body cap but would take about 5 s at this pace, so the
    // deadline of 1 s comes first.
    LoopbackServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n");
    while (!stopping && LoopbackServer::Send(fd, "{")) std::this_thread::sleep_for(100ms);
    return;
  }
  // Tests that need a 404 just ask for a path not listed above.
  LoopbackServer::Respond(fd, "404 Not Found", "missing");
}

WebConfig Quick() {
  WebConfig c;
  c.connectTimeoutSeconds = 1;
  c.readTimeoutSeconds = 0.3;
  c.deadlineSeconds = 1;
  // Enough for the single hop of /moved, while /loop uses up any number.
  c.maxRedirects = 3;
  c.maxHeaderBytes = 1024;
  c.maxBodyBytes = 64;
  c.workers = 4;
  return c;
}

// Waits for completion; the bound only keeps a broken client from hanging the suite.
bool Finish(const WebRequest& request) {
  // At most 2000 waits of 5 ms, about 10 s, far beyond the deadline in Quick.
  for (int i = 0; i < 2000 && !request.isDone(); ++i) std::this_thread::sleep_for(5ms);
  return request.isDone();
}

TEST(HttpWebClient, OkAndErrorStatusAndRedirect) {
  LoopbackServer server(Serve);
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

  // An answer with an error status is still an answer: its status and body are kept, unlike after
  // a network error.
  EXPECT_FALSE(missing->isNetworkError());
  EXPECT_TRUE(missing->isHttpError());
  EXPECT_EQ(missing->status(), 404);
  EXPECT_EQ(missing->error(), "HTTP/1.1 404 Not Found");
  EXPECT_EQ(missing->text(), "missing");

  EXPECT_EQ(moved->status(), 200);
  EXPECT_EQ(moved->text(), "hello");
}

// Each limit ends its request with a network error naming it: the headers and body caps
// bound the memory a hostile server can take, the deadline the time.
TEST(HttpWebClient, NetworkErrorsNameTheirCause) {
  LoopbackServer server(Serve);
  int closedPort = 0;
  {
    // This server lives just long enough to learn a port number, which has no listener once the
    // block ends.
    LoopbackServer gone(Serve);
    closedPort = gone.port();
  }
  HttpWebClient client(Quick());

  struct Case {
    std::string url;
    std::string error;
  } cases[] = {
      {"http://127.0.0.1:" + std::to_string(closedPort) + "/x", "Connection"},
      {server.Url("/silent"), "Read"},
      {server.Url("/truncated"), "Read"},
      {server.Url("/big"), "Body over the size cap of 64 bytes"},
      {server.Url("/bigchunked"), "Body over the size cap of 64 bytes"},
      {server.Url("/endless-headers"), "Headers over the size cap of 1024 bytes"},
      {server.Url("/long-header-line"), "Headers over the size cap of 1024 bytes"},
      {server.Url("/drip"), "Request over the deadline of 1 s"},
      {server.Url("/drip-body"), "Request over the deadline of 1 s"},
      {server.Url("/loop"), "ExceedRedirectCount"},
      {server.Url("/to-ftp"), "Unsupported address"},
      {server.Url("/garbage"), "Read"},
      {"ftp://127.0.0.1/x", "Unsupported address"},
      {"http://127.0.0.1:" + std::to_string(server.port()) + "/a b", "Unsupported address"},
      {"", "Unsupported address"},
  };
  std::vector<std::shared_ptr<WebRequest>> requests;
  // All are started before the first is waited for, so the slow cases overlap instead of adding
  // up.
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
  LoopbackServer server(Serve);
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

// More requests than workers: the rest wait their turn, and all of them end.
TEST(HttpWebClient, RequestsBeyondTheWorkersWaitTheirTurnOnTheOneThread) {
  LoopbackServer server(Serve);
  WebConfig config = Quick();
  config.workers = 2;
  HttpWebClient client(config);
  std::vector<std::shared_ptr<WebRequest>> requests;
  for (int i = 0; i < 8; ++i) requests.push_back(client.Get(server.Url("/ok")));
  for (auto& request : requests) {
    ASSERT_TRUE(Finish(*request));
    EXPECT_EQ(request->text(), "hello");
  }
}

TEST(HttpWebClient, DestroyingTheClientEndsRequestsInFlight) {
  LoopbackServer server(Serve);
  std::shared_ptr<WebRequest> hanging;
  std::vector<std::shared_ptr<WebRequest>> queued;
  {
    WebConfig config = Quick();
    // Both limits are far beyond the test's own length, so a timeout can't end the requests before
    // the destructor does.
    config.readTimeoutSeconds = 30;
    config.deadlineSeconds = 30;
    config.workers = 1;
    HttpWebClient client(config);
    // With a single worker this request occupies it, and the three after it are still waiting when
    // the client goes.
    hanging = client.Get(server.Url("/silent"));
    for (int i = 0; i < 3; ++i) queued.push_back(client.Get(server.Url("/silent")));
    // Time for the worker to take up the first request, and well short of the 0.7 s after which
    // /silent gives up by itself.
    std::this_thread::sleep_for(50ms);
  }
  // The client is gone and joined; whatever was pending is done, nothing hangs.
  EXPECT_TRUE(hanging->isDone());
  EXPECT_TRUE(hanging->isNetworkError());
  EXPECT_EQ(hanging->error(), "Canceled");
  for (auto& request : queued) EXPECT_TRUE(request->isDone());
}

}  // namespace
}  // namespace ringside
