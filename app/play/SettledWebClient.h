#pragma once

#include <memory>
#include <string_view>

#include "platform/web/WebClient.h"

namespace ringside {

// For the unattended run: each request has finished before the frame that started it
// goes on (or its time is up), so a run over the loopback server, or with nothing
// listening, logs the same lines in the same frames every time.
class SettledWebClient : public WebClient {
 public:
  SettledWebClient(std::shared_ptr<WebClient> inner, double maxWaitSeconds)
      : inner_(std::move(inner)), maxWaitSeconds_(maxWaitSeconds) {}
  std::shared_ptr<WebRequest> Get(std::string_view url) override;
  std::shared_ptr<WebRequest> Download(std::string_view url) override;

 private:
  std::shared_ptr<WebRequest> Settled(std::shared_ptr<WebRequest> request) const;
  std::shared_ptr<WebClient> inner_;
  double maxWaitSeconds_;
};

}  // namespace ringside
