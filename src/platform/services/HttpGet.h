#pragma once

#include <cstddef>
#include <string>

namespace ringside {

struct HttpGetResult {
  bool ok = false;
  int status = 0;
  std::string body;
  std::string error;  // why it failed, when not ok
};

// One blocking GET of an http: or https: address, with a time limit for the whole request
// and a size cap on the body (and the web client's cap on the headers). The remote
// configuration client fetches its document with it.
HttpGetResult HttpGet(const std::string& address, double timeoutSeconds, std::size_t maxBytes);

}  // namespace ringside
