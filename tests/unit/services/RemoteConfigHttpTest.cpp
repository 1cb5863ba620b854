#include <gtest/gtest.h>
#include <httplib.h>

#include <thread>

#include "ServicesTestSupport.h"
#include "platform/services/RemoteConfig.h"

namespace ringside {
namespace {

// The remote document over http from a server on the loopback address.
TEST(RemoteConfigHttpTest, FetchesTheDocumentAndFaultsOnABadAnswer) {
  httplib::Server server;
  server.Get("/config.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"ad_priority_zero": 2})", "application/json");
  });
  server.Get("/big.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("{\"k\": \"" + std::string(4096, 'x') + "\"}", "application/json");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  ASSERT_GT(port, 0);
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();

  testing::TempDir dir;
  auto completions = std::make_shared<CompletionThread>();
  auto backend = std::make_shared<ServicesBackend>();
  auto fetchFrom = [&](const std::string& path) {
    RemoteConfigOptions options;
    options.source = "http://127.0.0.1:" + std::to_string(port) + path;
    options.cachePath = dir.File(path.substr(1) + ".cache");
    options.httpTimeoutSeconds = 5;
    options.maxBytes = 1024;
    auto client = std::make_shared<RemoteConfig>(
        options, completions, backend, [] { return 0.0; }, nullptr);
    ServiceTask<void> task = client->FetchAsync(0);
    completions->Pump(0, true);
    return std::make_pair(client, task);
  };

  auto [client, ok] = fetchFrom("/config.json");
  ASSERT_TRUE(ok.IsCompletedSuccessfully()) << ok.Error();
  client->Activate();
  EXPECT_EQ(client->GetValue("ad_priority_zero").DoubleValue(), 2);

  auto [missing, notFound] = fetchFrom("/absent.json");
  EXPECT_TRUE(notFound.IsFaulted());
  EXPECT_EQ(notFound.Error(), "HTTP status 404");
  EXPECT_EQ(missing->Info().lastFetchFailureReason, FetchFailureReason::Error);

  auto [large, tooLarge] = fetchFrom("/big.json");
  EXPECT_TRUE(tooLarge.IsFaulted());

  completions->Stop();
  server.stop();
  serving.join();
}

}  // namespace
}  // namespace ringside
