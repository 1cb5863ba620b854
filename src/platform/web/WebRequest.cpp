/*
 * Hands the result of a request from the thread that ran it to its readers. A completion claims
 * the request, fills the plain fields and then publishes them through done_; the readers check
 * isDone() first and see empty values until then. Reuse puts a finished request back to its
 * unclaimed state.
 */
#include "platform/web/WebRequest.h"

#include "platform/web/WebAddress.h"

namespace ringside {
namespace {
const std::string& Empty() {
  static const std::string empty;
  return empty;
}
}  // namespace

const std::string& WebRequest::error() const { return isDone() ? error_ : Empty(); }

const std::string& WebRequest::text() const { return isDone() && body_ ? *body_ : Empty(); }

Picture WebRequest::picture() const {
  // An error page is no picture.
  if (!isDone() || networkError_ || status_ >= 400 || !body_ || body_->empty()) return {};
  return Picture{url_, body_};
}

std::string WebRequest::PictureFailure() const {
  return "Picture download of " + MaskedAddress(url_) +
         " failed: " + (error().empty() ? std::string("the body is empty") : error());
}

std::string WebRequest::ToString() const { return "ringside::WebRequest"; }

bool WebRequest::Claim() {
  bool expected = false;
  // The exchange succeeds for one caller only, so a second completion returns without touching the
  // fields.
  return claimed_.compare_exchange_strong(expected, true, std::memory_order_acq_rel);
}

// Pairs with the acquire load in isDone() and must follow the last field write, or a reader could
// see half a result.
void WebRequest::Publish() { done_.store(true, std::memory_order_release); }

void WebRequest::CompleteResponse(int status, std::string statusLine, std::string body) {
  if (!Claim()) return;
  status_ = status;
  if (status >= 400) error_ = std::move(statusLine);
  body_ = std::make_shared<const std::string>(std::move(body));
  Publish();
}

void WebRequest::CompleteNetworkError(std::string error) {
  if (!Claim()) return;
  networkError_ = true;
  error_ = std::move(error);
  Publish();
}

void WebRequest::Reuse(std::string_view url, Kind kind) {
  // Assigning keeps the string's capacity, so an address that fits allocates nothing.
  url_.assign(url);
  kind_ = kind;
  claimed_.store(false, std::memory_order_relaxed);
  done_.store(false, std::memory_order_relaxed);
  networkError_ = false;
  status_ = 0;
  error_.clear();
  body_.reset();
}

}  // namespace ringside
