#pragma once

#include <memory>
#include <string_view>

#include "platform/web/WebRequest.h"

namespace ringside {

// HTTP GETs for the game, as an engine service (`services().Get<WebClient>()`).
// Requests run off the main thread; a routine waits for one with
//   std::shared_ptr<WebRequest> request = web->Get(url);
//   WaitUntil finished = request->Finished();
//   co_await finished;
// A request may outlive the engine: it then completes into nothing.
class WebClient {
 public:
  virtual ~WebClient() = default;
  // The body as text.
  virtual std::shared_ptr<WebRequest> Get(std::string_view url) = 0;
  // A picture: the body as bytes, see WebRequest::picture().
  virtual std::shared_ptr<WebRequest> Download(std::string_view url) = 0;
};

}  // namespace ringside
