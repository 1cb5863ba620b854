#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/web/WebClient.h"
#include "platform/web/WebConfig.h"

namespace ringside {

class Engine;

// The web client over cpp-httplib (http: and https:), with a small pool of worker
// threads. Addresses in the device's WebAnswers table are answered from it on the next
// frame. Destroying the client stops the requests in flight and joins the workers;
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
  struct Shared;  // what the workers and the client share
  std::shared_ptr<WebRequest> Start(std::string url, WebRequest::Kind kind);
  bool AnswerInProcess(const std::shared_ptr<WebRequest>& request);

  WebConfig config_;
  Engine* engine_;
  std::shared_ptr<Shared> shared_;
  std::vector<std::thread> workers_;
};

// The text of a status line for an error status: "HTTP/1.1 404 Not Found".
std::string HttpStatusLine(int status, const std::string& version = "HTTP/1.1",
                           const std::string& reason = "");

}  // namespace ringside
