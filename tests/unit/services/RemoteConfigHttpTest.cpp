/*
 * Fetches the remote document over HTTP from a local server that answers by path: properly, too
 * large, too slowly, with unending headers, or with a 404. Each request gets its own client and
 * cache, and the test checks either the activated value or the error text of the faulted task.
 * Completions are pumped by hand, so a fetch has ended when the helper returns.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "ServicesTestSupport.h"
#include "platform/services/RemoteConfig.h"
#include "support/LoopbackServer.h"

namespace ringside {
namespace {

// The remote document over http from a server on the loopback address; a server that
// drips its answer or sends headers without end faults the fetch within its time limit.
TEST(RemoteConfigHttpTest, FetchesTheDocumentAndFaultsOnABadAnswer) {
  testing::LoopbackServer server(
      [](int fd, const std::string& head, const std::atomic<bool>& stopping) {
        const std::string path = testing::LoopbackServer::Path(head);
        if (path == "/config.json")
          return testing::LoopbackServer::Respond(fd, "200 OK", R"({"ad_priority_zero": 2})");
        // The body is more than 4096 bytes long against a cap of 1024.
        if (path == "/big.json")
          return testing::LoopbackServer::Respond(fd, "200 OK",
                                                  "{\"k\": \"" + std::string(4096, 'x') + "\"}");
        // Announces 1000 bytes and sends one every 50 milliseconds, about 50 seconds in total.
        // Data keeps arriving, so a limit on silence between reads would not end it; a deadline on
        // the whole request does.
        if (path == "/drip.json") {
          testing::LoopbackServer::Send(fd, "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
          while (!stopping && testing::LoopbackServer::Send(fd, " "))
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          return;
        }
        if (path == "/endless.json") {
          testing::LoopbackServer::Send(fd, "HTTP/1.1 200 OK\r\n");
          // The blank line that would end the headers is never sent. The loop stops when a send
          // fails or the server shuts down.
          while (!stopping && testing::LoopbackServer::Send(fd, "X-Filler: aaaaaaaaaaaaaaaa\r\n")) {
          }
          return;
        }
        testing::LoopbackServer::Respond(fd, "404 Not Found", "");
      });
  const int port = server.port();

  testing::TempDir dir;
  auto completions = std::make_shared<CompletionThread>();
  auto backend = std::make_shared<ServicesBackend>();
  // Runs one fetch with a cache file named after the path, so no request finds values left by
  // another. The client is returned with the task because the checks read values and fetch
  // information from it.
  auto fetchFrom = [&](const std::string& path, double timeoutSeconds = 5) {
    RemoteConfigOptions options;
    options.source = "http://127.0.0.1:" + std::to_string(port) + path;
    options.cachePath = dir.File(path.substr(1) + ".cache");
    options.httpTimeoutSeconds = timeoutSeconds;
    options.maxBytes = 1024;
    auto client = std::make_shared<RemoteConfig>(
        options, completions, backend, [] { return 0.0; }, nullptr);
    ServiceTask<void> task = client->FetchAsync(0);
    // The second argument makes the pump wait, so the returned task is already finished.
    completions->Pump(0, true);
    return std::make_pair(client, task);
  };

  auto [client, ok] = fetchFrom("/config.json");
  ASSERT_TRUE(ok.IsCompletedSuccessfully()) << ok.Error();
  client->Activate();
  EXPECT_EQ(client->GetValue("ad_priority_zero").DoubleValue(), 2);

  // Each reason names the address.
  const std::string address = "http://127.0.0.1:" + std::to_string(port);
  auto [missing, notFound] = fetchFrom("/absent.json");
  EXPECT_TRUE(notFound.IsFaulted());
  EXPECT_EQ(notFound.Error(), address + "/absent.json: HTTP status 404");
  EXPECT_EQ(missing->Info().lastFetchFailureReason, FetchFailureReason::Error);

  auto [large, tooLarge] = fetchFrom("/big.json");
  EXPECT_TRUE(tooLarge.IsFaulted());
  EXPECT_EQ(tooLarge.Error(), address + "/big.json: Body over the size cap of 1024 bytes");

  // Half a second keeps the test short; the other requests use the default of 5.
  auto [dripping, deadline] = fetchFrom("/drip.json", 0.5);
  EXPECT_TRUE(deadline.IsFaulted());
  EXPECT_EQ(deadline.Error(), address + "/drip.json: Request over the deadline of 0.5 s");
  // The headers reach 65536 bytes well within the 5 seconds, so the size cap is reported here and
  // not the deadline.
  auto [endless, headers] = fetchFrom("/endless.json");
  EXPECT_TRUE(headers.IsFaulted());
  EXPECT_EQ(headers.Error(), address + "/endless.json: Headers over the size cap of 65536 bytes");

  completions->Stop();
}

}  // namespace
}  // namespace ringside
