#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "ContentServing.h"

struct MHD_Daemon;

namespace ringside {

// Serves the shipped feeds (content/feeds/NAME at /feeds/NAME) and pictures
// (content/pictures/NAME at /pictures/NAME) on a loopback port: what `ringside serve`
// runs, and what the game's shipped addresses point at. Only plain file names in those
// two folders are served, and only regular files whose real path stays in the folder (a
// link out of it is not followed). Over libmicrohttpd, so each connection holds a fixed
// amount of memory (a request whose head does not fit is refused), an idle connection is
// closed and the number of connections is bounded. A client gets a few seconds for the
// whole head of a request however it trickles it, and when the connections run out the
// oldest one still sending its head makes room: slow clients cannot keep the others
// waiting.
class ContentServer : public ContentServing {
 public:
  struct Limits {
    std::size_t connectionMemoryBytes = 16 * 1024;
    unsigned connections = 64;
    unsigned idleSeconds = 10;
    double headSeconds = 5;  // from the connection (or the last answer) to the end of a head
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
  // What the server's callbacks share: the folder, and the connections still sending a head.
  class Handler;

  void Serve();  // the server's thread

  std::string contentDir_;
  Limits limits_;
  MHD_Daemon* daemon_ = nullptr;
  std::unique_ptr<Handler> handler_;
  int wake_ = -1;  // an eventfd that ends the server's wait
  std::atomic<bool> stopping_{false};
  std::thread thread_;
};

}  // namespace ringside
