/*
 * Sends the GET in the constructor and leaves request_ null when it cannot, so callers must test
 * the object before using its other methods.
 */
#include "promo/FeedFetch.h"

#include "platform/web/WebClient.h"

namespace ringside {

FeedFetch::FeedFetch(Engine& engine, std::string_view address, std::shared_ptr<WebRequest>& slot)
    : engine_(engine) {
  if (!engine.device().IsOnline()) return;
  auto* web = engine.services().Get<WebClient>();
  if (!web) return;
  request_ = web->Get(address);
  slot = request_;
  finished_ = request_->Finished();
}

}  // namespace ringside
