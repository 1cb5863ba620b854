#include "ContentServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <unordered_map>

#include "UsageError.h"

namespace ringside {
namespace {

const char* ContentType(std::string_view name) {
  std::string ext = std::filesystem::path(name).extension().string();
  if (ext == ".json") return "application/json";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".html") return "text/html; charset=utf-8";
  return "application/octet-stream";
}

// A file name of letters, digits, '_', '-' and '.', not starting with a '.'.
bool PlainName(std::string_view name) {
  return !name.empty() && name[0] != '.' && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

// MHD_RESPMEM_PERSISTENT makes the library use the text without copying it, so pass only text that
// outlives the reply, such as the literals used here.
MHD_Result Reply(MHD_Connection* connection, unsigned status, std::string_view text) {
  MHD_Response* response = MHD_create_response_from_buffer(
      text.size(), const_cast<char*>(text.data()), MHD_RESPMEM_PERSISTENT);
  if (!response) return MHD_NO;
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain");
  MHD_Result queued = MHD_queue_response(connection, status, response);
  // Drops this function's reference only; a queued response is kept by the library until it is
  // sent.
  MHD_destroy_response(response);
  return queued;
}

// Where an open file really is (the kernel's own record of what was opened).
std::string RealPathOf(int fd) {
  char target[PATH_MAX];
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  const ssize_t n = readlink(link.c_str(), target, sizeof target - 1);
  return n > 0 ? std::string(target, static_cast<std::size_t>(n)) : std::string();
}

// The served file for "/feeds/NAME", "/pictures/NAME" or "/pages/NAME", opened; -1 when
// there is none.
// Links are followed only as far as the folder: the file opened must lie in it.
int OpenServed(const std::string& contentDir, std::string_view url, std::string_view& name,
               std::uint64_t& size) {
  struct Folder {
    std::string_view name, prefix;
  };
  for (const Folder folder :
       {Folder{"feeds", "/feeds/"}, Folder{"pictures", "/pictures/"}, Folder{"pages", "/pages/"}}) {
    if (!url.starts_with(folder.prefix)) continue;
    name = url.substr(folder.prefix.size());
    if (!PlainName(name)) return -1;
    std::error_code ec;
    const std::string real =
        std::filesystem::canonical(std::filesystem::path(contentDir) / folder.name, ec).string();
    if (ec) return -1;
    std::string path = real + "/" + std::string(name);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return -1;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        !RealPathOf(fd).starts_with(real + "/")) {
      close(fd);
      return -1;
    }
    size = static_cast<std::uint64_t>(info.st_size);
    return fd;
  }
  return -1;
}

// A listening socket on 127.0.0.1:port. SO_REUSEADDR only lets a restart bind past the
// old server's closing connections; two live servers never share a port.
int Listen(int& port) {
  auto refuse = [port](int error) {
    return std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " +
                              std::strerror(error));
  };
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) throw refuse(errno);
  int one = 1;
  setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  socklen_t length = sizeof address;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(fd, 64) != 0 ||
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    // errno is saved before close, which may overwrite it.
    int error = errno;
    close(fd);
    throw refuse(error);
  }
  // For port 0 the system picks a free one, say 40123, and getsockname has put it into address;
  // the caller's variable now holds it.
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

class ContentServer::Handler {
 public:
  using Clock = std::chrono::steady_clock;

  Handler(std::string contentDir, Limits limits)
      : contentDir_(std::move(contentDir)), limits_(limits) {}

  static MHD_Result Answer(void* self, MHD_Connection* connection, const char* url,
                           const char* method, const char*, const char*, std::size_t* uploadSize,
                           void** state) {
    auto& handler = *static_cast<Handler*>(self);
    // The first call has the head only; a body sent with the request is read and dropped.
    static char headRead;
    if (*state == nullptr) {
      *state = &headRead;
      handler.HeadReceived(connection);
      return MHD_YES;
    }
    if (*uploadSize != 0) {
      *uploadSize = 0;
      return MHD_YES;
    }
    if (std::strcmp(method, MHD_HTTP_METHOD_GET) != 0 &&
        std::strcmp(method, MHD_HTTP_METHOD_HEAD) != 0)
      return Reply(connection, MHD_HTTP_METHOD_NOT_ALLOWED, "only GET\n");
    std::string_view name;
    std::uint64_t size = 0;
    int fd = OpenServed(handler.contentDir_, url, name, size);
    if (fd < 0) return Reply(connection, MHD_HTTP_NOT_FOUND, "not found\n");
    MHD_Response* response = MHD_create_response_from_fd64(size, fd);  // owns fd from here
    if (!response) {
      close(fd);
      return MHD_NO;
    }
    MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, ContentType(name));
    MHD_Result queued = MHD_queue_response(connection, MHD_HTTP_OK, response);
    MHD_destroy_response(response);
    return queued;
  }

  // A connection opened or closed.
  static void Notify(void* self, MHD_Connection* connection, void**,
                     MHD_ConnectionNotificationCode code) {
    auto& handler = *static_cast<Handler*>(self);
    if (code == MHD_CONNECTION_NOTIFY_STARTED)
      handler.Opened(connection);
    else
      handler.waiting_.erase(connection);
  }

  // An answer sent: a connection kept open has the same time again for its next head.
  static void Completed(void* self, MHD_Connection* connection, void**,
                        MHD_RequestTerminationCode) {
    auto& handler = *static_cast<Handler*>(self);
    if (auto it = handler.waiting_.find(connection); it != handler.waiting_.end()) {
      it->second.since = Clock::now();
      it->second.sending = true;
    }
  }

  // Cuts the connections whose head is late; the time until the next one is due.
  Clock::duration CutLateHeads() {
    const Clock::time_point now = Clock::now();
    Clock::duration next = Clock::duration::max();
    for (auto& [connection, waiting] : waiting_) {
      if (!waiting.sending || waiting.cut) continue;
      const Clock::duration left = waiting.since + HeadTime() - now;
      if (left <= Clock::duration::zero())
        Cut(waiting);
      else
        next = std::min(next, left);
    }
    return next;
  }

 private:
  struct Waiting {
    int fd;
    Clock::time_point since;
    bool sending = true;  // its head is not complete yet
    bool cut = false;
  };

  Clock::duration HeadTime() const {
    return std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(limits_.headSeconds));
  }

  void Opened(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
    if (!info) return;
    // Room for the next client: when the connections run out, the one that has been
    // sending its head the longest goes.
    std::size_t open = 1;
    Waiting* oldest = nullptr;
    for (auto& [other, waiting] : waiting_) {
      if (waiting.cut) continue;
      ++open;
      if (waiting.sending && (!oldest || waiting.since < oldest->since)) oldest = &waiting;
    }
    if (open >= limits_.connections && oldest) Cut(*oldest);
    waiting_[connection] = Waiting{info->connect_fd, Clock::now()};
  }

  void HeadReceived(MHD_Connection* connection) {
    if (auto it = waiting_.find(connection); it != waiting_.end()) it->second.sending = false;
  }

  // The server closes it at its next turn, as for a client that went away.
  static void Cut(Waiting& waiting) {
    shutdown(waiting.fd, SHUT_RDWR);
    waiting.cut = true;
  }

  std::string contentDir_;
  Limits limits_;
  // Every open connection (the server's thread only): its socket, since when it has been
  // sending its head.
  std::unordered_map<MHD_Connection*, Waiting> waiting_;
};

ContentServer::ContentServer(std::string contentDir, Limits limits)
    : contentDir_(std::move(contentDir)), limits_(limits) {}

ContentServer::~ContentServer() { Stop(); }

int ContentServer::Start(int port) {
  if (port < 0 || port > 65535)
    throw UsageError("port " + std::to_string(port) + " is not a port number (0 to 65535)");
  Stop();
  int fd = Listen(port);
  handler_ = std::make_unique<Handler>(contentDir_, limits_);
  wake_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // Polled from the server's own thread, which also cuts the late heads. A few more
  // connections than the limit are let in, so that one arriving while the oldest is being
  // cut is not turned away.
  daemon_ = MHD_start_daemon(MHD_USE_EPOLL, 0, nullptr, nullptr, &Handler::Answer, handler_.get(),
                             MHD_OPTION_LISTEN_SOCKET, fd, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
                             limits_.connectionMemoryBytes, MHD_OPTION_CONNECTION_LIMIT,
                             limits_.connections + 8, MHD_OPTION_CONNECTION_TIMEOUT,
                             limits_.idleSeconds, MHD_OPTION_NOTIFY_CONNECTION, &Handler::Notify,
                             handler_.get(), MHD_OPTION_NOTIFY_COMPLETED, &Handler::Completed,
                             handler_.get(), MHD_OPTION_END);
  if (!daemon_ || wake_ < 0) {
    if (daemon_) MHD_stop_daemon(daemon_);
    daemon_ = nullptr;
    if (wake_ >= 0) close(wake_);
    wake_ = -1;
    close(fd);
    throw std::runtime_error("cannot serve on 127.0.0.1:" + std::to_string(port));
  }
  stopping_.store(false);
  thread_ = std::thread([this] { Serve(); });
  return port;
}

void ContentServer::Serve() {
  const MHD_DaemonInfo* info = MHD_get_daemon_info(daemon_, MHD_DAEMON_INFO_EPOLL_FD);
  pollfd fds[2] = {{info ? info->epoll_fd : -1, POLLIN, 0}, {wake_, POLLIN, 0}};
  while (!stopping_.load()) {
    MHD_UNSIGNED_LONG_LONG due = 0;
    std::chrono::milliseconds wait{-1};
    if (MHD_get_timeout(daemon_, &due) == MHD_YES) wait = std::chrono::milliseconds(due);
    const auto head = handler_->CutLateHeads();
    if (head != Handler::Clock::duration::max()) {
      // Rounded up, so a head about to be late is not polled for in a busy loop.
      const auto headWait = std::chrono::ceil<std::chrono::milliseconds>(head);
      wait = wait.count() < 0 ? headWait : std::min(wait, headWait);
    }
    poll(fds, 2, static_cast<int>(std::min<std::int64_t>(wait.count(), 60000)));
    MHD_run(daemon_);
  }
}

void ContentServer::Stop() {
  // Ends the serving thread, then closes the connections and the listening socket.
  if (thread_.joinable()) {
    stopping_.store(true);
    const std::uint64_t one = 1;
    (void)!write(wake_, &one, sizeof one);
    thread_.join();
  }
  if (daemon_) MHD_stop_daemon(daemon_);
  daemon_ = nullptr;
  handler_.reset();
  if (wake_ >= 0) close(wake_);
  wake_ = -1;
}

}  // namespace ringside
