#pragma once

#include <memory>

#include "platform/web/HttpDriver.h"

namespace ringside {

// HttpTransfers' network over libcurl's multi interface, each request within the limits of
// a WebConfig: connect and read timeouts, an overall deadline, the redirect limit and caps
// on the headers and the body.
class CurlDriver : public HttpDriver {
 public:
  explicit CurlDriver(const WebConfig& limits);
  ~CurlDriver() override;
  CurlDriver(const CurlDriver&) = delete;
  CurlDriver& operator=(const CurlDriver&) = delete;

  void Add(const std::string& url, Completion done) override;
  std::size_t count() const override;
  void Perform(double maxWaitSeconds) override;
  void Wake() override;
  void CancelAll(const std::string& error) override;

 private:
  struct Transfer;
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ringside
