#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "platform/engine/Engine.h"
#include "platform/engine/Routine.h"
#include "platform/web/JsonRecord.h"
#include "platform/web/WebRequest.h"

namespace ringside {

// The more-games feed and the promotion record arrive the same way: a GET of an address
// from the settings, sent only while online, and a JSON record read from its body. A
// routine sends one, awaits `finished()` and reads `Record`. Failures only log: an error
// status or a network error is the request's error line, a body that is no record (a
// captive portal's page served with 200) one warning.
class FeedFetch {
 public:
  // Sends the GET, also kept in `slot`; nothing is sent offline or without a web client.
  FeedFetch(Engine& engine, std::string_view address, std::shared_ptr<WebRequest>& slot);

  explicit operator bool() const { return request_ != nullptr; }
  WaitUntil& finished() { return finished_; }

  // The record of the finished request, or nothing.
  template <class R>
  std::optional<R> Record(std::string_view recordName) const {
    Log& log = engine_.log();
    if (request_->isNetworkError() || request_->isHttpError()) {
      log.Info(request_->error());
      return std::nullopt;
    }
    return ReadJsonRecord<R>(request_->text(), log, recordName, request_->url());
  }
  const WebRequest& request() const { return *request_; }

 private:
  Engine& engine_;
  std::shared_ptr<WebRequest> request_;
  WaitUntil finished_;
};

}  // namespace ringside
