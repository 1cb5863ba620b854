#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/engine/Entity.h"
#include "platform/web/WebAnswers.h"
#include "platform/web/WebClient.h"
#include "platform/web/WebConfig.h"
#include "platform/web/WebRequestPool.h"

namespace ringside {

class Engine;

// The web client over libcurl (http: and https:): one worker thread, started with the
// first request that goes to the network, moves up to `workers` requests on at once, each
// within the config's limits (HttpTransfers). Addresses in the device's WebAnswers table
// are answered from it on the next frame. Destroying the client ends the requests in
// flight ("Canceled") and joins the worker; the requests themselves belong to whoever
// still holds them. Requests are used again once nobody holds them (WebRequestPool), so
// a request answered in process or failing allocates nothing; a response's body does.
class HttpWebClient : public WebClient {
 public:
  // `engine` may be null (no answers table, no posting): the network only.
  explicit HttpWebClient(WebConfig config, Engine* engine = nullptr);
  ~HttpWebClient() override;
  HttpWebClient(const HttpWebClient&) = delete;
  HttpWebClient& operator=(const HttpWebClient&) = delete;

  std::shared_ptr<WebRequest> Get(std::string_view url) override;
  std::shared_ptr<WebRequest> Download(std::string_view url) override;

  const WebConfig& config() const { return config_; }

 private:
  struct Shared;  // what the worker and the client share
  // An answer from the table on its way to its request.
  struct Answering {
    std::shared_ptr<WebRequest> request;  // empty: a free slot
    std::optional<WebAnswers::Answer> answer;
  };
  std::shared_ptr<WebRequest> Start(std::string_view url, WebRequest::Kind kind);
  bool AnswerInProcess(const std::shared_ptr<WebRequest>& request);
  void Answer(std::size_t slot);

  WebConfig config_;
  Engine* engine_;
  WebRequestPool requests_;
  std::vector<Answering> answering_;
  // Owns the timers that deliver answers: none fires once the client is gone.
  Entity life_;
  std::shared_ptr<Shared> shared_;
  std::thread worker_;
};

}  // namespace ringside
