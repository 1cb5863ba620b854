#pragma once

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace ringside {

// Serves the shipped feeds (content/feeds/NAME at /feeds/NAME) and pictures
// (content/pictures/NAME at /pictures/NAME) on a loopback port: what `ringside serve`
// runs, and what the game's shipped addresses point at. Only plain file names in those
// two folders are served.
class ContentServer {
 public:
  explicit ContentServer(std::string contentDir);
  ~ContentServer();
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  // Binds 127.0.0.1:port (0: any free port); returns the port, or -1.
  int Bind(int port);
  void Run();   // serves until Stop()
  void Stop();  // from any thread

 private:
  std::string contentDir_;
  std::unique_ptr<httplib::Server> server_;
};

}  // namespace ringside
