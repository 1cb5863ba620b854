#include "platform/web/WebRequestPool.h"

namespace ringside {

std::shared_ptr<WebRequest> WebRequestPool::Take(std::string_view url, WebRequest::Kind kind) {
  for (const std::shared_ptr<WebRequest>& request : requests_) {
    // Held by the pool alone, and done (so the thread that completed it has let go of it,
    // and its writes are seen here): nobody can reach it any more.
    if (request.use_count() != 1 || !request->isDone()) continue;
    request->Reuse(url, kind);
    return request;
  }
  auto request = std::make_shared<WebRequest>(url, kind);
  if (requests_.size() < kPooled) {
    if (requests_.empty()) requests_.reserve(kPooled);
    request->url_.reserve(kUrlRoom);
    requests_.push_back(request);
  }
  return request;
}

}  // namespace ringside
