#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "ContentServing.h"

struct MHD_Daemon;

namespace ringside {

// Serves the shipped feeds (content/feeds/NAME at /feeds/NAME) and pictures
// (content/pictures/NAME at /pictures/NAME) on a loopback port: what `ringside serve`
// runs, and what the game's shipped addresses point at. Only plain file names in those
// two folders are served. Over libmicrohttpd, so each connection holds a fixed amount of
// memory (a request whose head does not fit is refused), an idle connection is closed
// and the number of connections is bounded.
class ContentServer : public ContentServing {
 public:
  struct Limits {
    std::size_t connectionMemoryBytes = 16 * 1024;
    unsigned connections = 64;
    unsigned idleSeconds = 10;
  };

  explicit ContentServer(std::string contentDir) : ContentServer(std::move(contentDir), Limits()) {}
  ContentServer(std::string contentDir, Limits limits);
  ~ContentServer() override;  // stops serving
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Listens on 127.0.0.1:port (0: any free port) and serves on a thread of its own;
  // returns the port. A port in use is refused: no other server shares it. Throws
  // std::runtime_error naming the address and the reason.
  int Start(int port) override;
  void Stop() override;  // from any thread but the server's

  const std::string& contentDir() const { return contentDir_; }

 private:
  std::string contentDir_;
  Limits limits_;
  MHD_Daemon* daemon_ = nullptr;
};

}  // namespace ringside
