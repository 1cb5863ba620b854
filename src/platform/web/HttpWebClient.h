#pragma once

#include <memory>
#include <string>
#include <thread>

#include "platform/web/WebClient.h"
#include "platform/web/WebConfig.h"

namespace ringside {

class Engine;

// The web client over libcurl (http: and https:): one worker thread moves up to
// `workers` requests on at once, each within the config's limits (HttpTransfers).
// Addresses in the device's WebAnswers table are answered from it on the next frame.
// Destroying the client ends the requests in flight ("Canceled") and joins the worker;
// the requests themselves belong to whoever still holds them.
class HttpWebClient : public WebClient {
 public:
  // `engine` may be null (no answers table, no posting): the network only.
  explicit HttpWebClient(WebConfig config, Engine* engine = nullptr);
  ~HttpWebClient() override;
  HttpWebClient(const HttpWebClient&) = delete;
  HttpWebClient& operator=(const HttpWebClient&) = delete;

  std::shared_ptr<WebRequest> Get(std::string url) override;
  std::shared_ptr<WebRequest> Download(std::string url) override;

  const WebConfig& config() const { return config_; }

 private:
  struct Shared;  // what the worker and the client share
  std::shared_ptr<WebRequest> Start(std::string url, WebRequest::Kind kind);
  bool AnswerInProcess(const std::shared_ptr<WebRequest>& request);

  WebConfig config_;
  Engine* engine_;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace ringside
