#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/web/WebConfig.h"

namespace ringside {

// What one GET ended in.
struct HttpOutcome {
  bool networkError = false;
  std::string error;  // a network error: what ended the request
  int status = 0;
  std::string statusLine;  // for a status of 400 or more
  std::string body;
};

// The network under HttpTransfers: libcurl's, in the module "web" (CurlDriver), so that
// only a command that goes on the network loads libcurl and its TLS stack. The contract is
// HttpTransfers' own.
class HttpDriver {
 public:
  using Completion = std::function<void(HttpOutcome)>;
  using Factory = std::unique_ptr<HttpDriver> (*)(const WebConfig& limits);

  virtual ~HttpDriver() = default;  // cancels what is left
  virtual void Add(const std::string& url, Completion done) = 0;
  virtual std::size_t count() const = 0;
  virtual void Perform(double maxWaitSeconds) = 0;
  virtual void Wake() = 0;
  virtual void CancelAll(const std::string& error) = 0;

  static bool Provide(Factory factory);
  // A driver within these limits, the module opened the first time; null, with why in
  // `error`, when it cannot be had.
  static std::unique_ptr<HttpDriver> Make(const WebConfig& limits, std::string& error);
};

}  // namespace ringside
