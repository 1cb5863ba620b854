#include "ContentServer.h"

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace ringside {
namespace {

std::string ContentType(const std::filesystem::path& path) {
  std::string ext = path.extension().string();
  if (ext == ".json") return "application/json";
  if (ext == ".png") return "image/png";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  return "application/octet-stream";
}

}  // namespace

ContentServer::ContentServer(std::string contentDir)
    : contentDir_(std::move(contentDir)), server_(std::make_unique<httplib::Server>()) {
  auto serveFrom = [this](const std::string& folder) {
    return [this, folder](const httplib::Request& request, httplib::Response& response) {
      static const std::regex plainName(R"(^[A-Za-z0-9_-][A-Za-z0-9_.-]*$)");
      std::string name = request.matches[1];
      namespace fs = std::filesystem;
      fs::path path = fs::path(contentDir_) / folder / name;
      std::error_code ec;
      if (!std::regex_match(name, plainName) || !fs::is_regular_file(path, ec)) {
        response.status = 404;
        response.set_content("not found\n", "text/plain");
        return;
      }
      std::ifstream in(path, std::ios::binary);
      std::ostringstream body;
      body << in.rdbuf();
      response.set_content(body.str(), ContentType(path).c_str());
    };
  };
  server_->Get(R"(/feeds/([^/]+))", serveFrom("feeds"));
  server_->Get(R"(/pictures/([^/]+))", serveFrom("pictures"));
}

ContentServer::~ContentServer() { Stop(); }

int ContentServer::Bind(int port) {
  if (port == 0) return server_->bind_to_any_port("127.0.0.1");
  return server_->bind_to_port("127.0.0.1", port) ? port : -1;
}

void ContentServer::Run() { server_->listen_after_bind(); }

void ContentServer::Stop() { server_->stop(); }

}  // namespace ringside
