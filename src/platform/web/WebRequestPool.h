#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/web/WebRequest.h"

namespace ringside {

// The requests of one client, each used again once it is done and nobody else holds it,
// with room for an address kept: a steady flow of requests allocates nothing. Beyond
// kPooled requests alive at once, more are made as usual. Main thread only.
class WebRequestPool {
 public:
  static constexpr std::size_t kPooled = 16;
  static constexpr std::size_t kUrlRoom = 256;

  std::shared_ptr<WebRequest> Take(std::string_view url, WebRequest::Kind kind);

 private:
  std::vector<std::shared_ptr<WebRequest>> requests_;
};

}  // namespace ringside
