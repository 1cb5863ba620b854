#pragma once

#include <memory>
#include <string>

namespace ringside {

// `ringside serve`'s server as the rest of the program reaches it: ContentServer over
// libmicrohttpd, in the module "serve", so that only `serve` loads libmicrohttpd and its TLS
// library, whose set-up alone would cost every other command a few milliseconds.
class ContentServing {
 public:
  using Factory = std::unique_ptr<ContentServing> (*)(std::string contentDir);

  virtual ~ContentServing() = default;  // stops serving
  // ContentServer's.
  virtual int Start(int port) = 0;
  virtual void Stop() = 0;

  static bool Provide(Factory factory);
  // A server of that content, the module opened the first time; throws std::runtime_error
  // when the module cannot be had.
  static std::unique_ptr<ContentServing> Make(std::string contentDir);
};

}  // namespace ringside
