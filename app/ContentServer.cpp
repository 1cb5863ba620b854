#include "ContentServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "UsageError.h"

namespace ringside {
namespace {

const char* ContentType(std::string_view name) {
  std::string ext = std::filesystem::path(name).extension().string();
  if (ext == ".json") return "application/json";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  return "application/octet-stream";
}

// A file name of letters, digits, '_', '-' and '.', not starting with a '.'.
bool PlainName(std::string_view name) {
  return !name.empty() && name[0] != '.' && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
  });
}

MHD_Result Reply(MHD_Connection* connection, unsigned status, std::string_view text) {
  MHD_Response* response = MHD_create_response_from_buffer(
      text.size(), const_cast<char*>(text.data()), MHD_RESPMEM_PERSISTENT);
  if (!response) return MHD_NO;
  MHD_add_response_header(response, MHD_HTTP_HEADER_CONTENT_TYPE, "text/plain");
  MHD_Result queued = MHD_queue_response(connection, status, response);
  MHD_destroy_response(response);
  return queued;
}

// The served file for "/feeds/NAME" or "/pictures/NAME", opened; -1 when there is none.
int OpenServed(const std::string& contentDir, std::string_view url, std::string_view& name,
               std::uint64_t& size) {
  for (std::string_view folder : {"feeds", "pictures"}) {
    std::string prefix = "/" + std::string(folder) + "/";
    if (!url.starts_with(prefix)) continue;
    name = url.substr(prefix.size());
    if (!PlainName(name)) return -1;
    std::string path = contentDir + "/" + std::string(folder) + "/" + std::string(name);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return -1;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      close(fd);
      return -1;
    }
    size = static_cast<std::uint64_t>(info.st_size);
    return fd;
  }
  return -1;
}

MHD_Result Answer(void* server, MHD_Connection* connection, const char* url, const char* method,
                  const char*, const char*, std::size_t* uploadSize, void** state) {
  // The first call has the head only; a body sent with the request is read and dropped.
  static char headRead;
  if (*state == nullptr) {
    *state = &headRead;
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
  int fd = OpenServed(static_cast<ContentServer*>(server)->contentDir(), url, name, size);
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
    int error = errno;
    close(fd);
    throw refuse(error);
  }
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

ContentServer::ContentServer(std::string contentDir, Limits limits)
    : contentDir_(std::move(contentDir)), limits_(limits) {}

ContentServer::~ContentServer() { Stop(); }

int ContentServer::Start(int port) {
  if (port < 0 || port > 65535)
    throw UsageError("port " + std::to_string(port) + " is not a port number (0 to 65535)");
  Stop();
  int fd = Listen(port);
  daemon_ = MHD_start_daemon(MHD_USE_AUTO_INTERNAL_THREAD, 0, nullptr, nullptr, &Answer, this,
                             MHD_OPTION_LISTEN_SOCKET, fd, MHD_OPTION_CONNECTION_MEMORY_LIMIT,
                             limits_.connectionMemoryBytes, MHD_OPTION_CONNECTION_LIMIT,
                             limits_.connections, MHD_OPTION_CONNECTION_TIMEOUT,
                             limits_.idleSeconds, MHD_OPTION_END);
  if (!daemon_) {
    close(fd);
    throw std::runtime_error("cannot serve on 127.0.0.1:" + std::to_string(port));
  }
  return port;
}

void ContentServer::Stop() {
  // Ends the serving thread and closes the connections and the listening socket.
  if (daemon_) MHD_stop_daemon(daemon_);
  daemon_ = nullptr;
}

}  // namespace ringside
