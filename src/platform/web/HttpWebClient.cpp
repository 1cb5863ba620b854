#include "platform/web/HttpWebClient.h"

#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <regex>

#include "platform/engine/Engine.h"
#include "platform/web/WebAnswers.h"

namespace ringside {
namespace {

struct Outcome {
  bool networkError = false;
  std::string error;
  int status = 0;
  std::string statusLine;
  std::string body;
};

Outcome NetworkError(std::string error) {
  Outcome o;
  o.networkError = true;
  o.error = std::move(error);
  return o;
}

struct Address {
  std::string origin;  // "https://host:port"
  std::string target;  // "/path?query"
};

bool ParseAddress(const std::string& url, Address& out) {
  static const std::regex pattern(R"(^(https?)://([^/?#\s]+)([^#\s]*)(#.*)?$)", std::regex::icase);
  std::smatch m;
  if (!std::regex_match(url, m, pattern)) return false;
  std::string scheme = m[1];
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  out.origin = scheme + "://" + m[2].str();
  out.target = m[3].str();
  if (out.target.empty() || out.target[0] != '/') out.target = "/" + out.target;
  return true;
}

bool IsRedirect(int status) {
  return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

}  // namespace

std::string HttpStatusLine(int status, const std::string& version, const std::string& reason) {
  std::string phrase = reason;
  if (phrase.empty()) {
    switch (status) {
      case 400:
        phrase = "Bad Request";
        break;
      case 401:
        phrase = "Unauthorized";
        break;
      case 403:
        phrase = "Forbidden";
        break;
      case 404:
        phrase = "Not Found";
        break;
      case 405:
        phrase = "Method Not Allowed";
        break;
      case 408:
        phrase = "Request Timeout";
        break;
      case 410:
        phrase = "Gone";
        break;
      case 429:
        phrase = "Too Many Requests";
        break;
      case 500:
        phrase = "Internal Server Error";
        break;
      case 502:
        phrase = "Bad Gateway";
        break;
      case 503:
        phrase = "Service Unavailable";
        break;
      case 504:
        phrase = "Gateway Timeout";
        break;
      default:
        phrase = status >= 500 ? "Server Error" : "Client Error";
        break;
    }
  }
  return (version.empty() ? std::string("HTTP/1.1") : version) + " " + std::to_string(status) +
         " " + phrase;
}

struct HttpWebClient::Shared {
  WebConfig config;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::shared_ptr<WebRequest>> queue;
  std::vector<httplib::Client*> active;  // so stopping can cut them short
  bool stopping = false;

  void Run() {
    for (;;) {
      std::shared_ptr<WebRequest> request;
      {
        std::unique_lock lock(mutex);
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (stopping) return;
        request = std::move(queue.front());
        queue.pop_front();
      }
      Outcome outcome = Fetch(request->url());
      if (outcome.networkError)
        request->CompleteNetworkError(std::move(outcome.error));
      else
        request->CompleteResponse(outcome.status, std::move(outcome.statusLine),
                                  std::move(outcome.body));
    }
  }

  // One GET, following redirects up to the limit, with the body capped.
  Outcome Fetch(std::string url) {
    for (int hop = 0;; ++hop) {
      Address address;
      if (!ParseAddress(url, address)) return NetworkError("Unsupported address");
      httplib::Client client(address.origin);
      if (!client.is_valid()) return NetworkError("Unsupported address");
      client.set_follow_location(false);
      auto micros = [](double seconds) {
        return std::chrono::microseconds(static_cast<long long>(seconds * 1e6));
      };
      client.set_connection_timeout(micros(config.connectTimeoutSeconds));
      client.set_read_timeout(micros(config.readTimeoutSeconds));
      client.set_write_timeout(micros(config.readTimeoutSeconds));
      {
        std::lock_guard lock(mutex);
        if (stopping) return NetworkError("Canceled");
        active.push_back(&client);
      }
      int status = 0;
      bool overCap = false;
      std::string body;
      const std::size_t cap = config.maxBodyBytes;
      auto result = client.Get(
          address.target, httplib::Headers{},
          [&](const httplib::Response& response) {
            status = response.status;
            if (IsRedirect(status)) return true;
            if (response.has_header("Content-Length") &&
                std::strtoull(response.get_header_value("Content-Length").c_str(), nullptr, 10) >
                    cap) {
              overCap = true;
              return false;
            }
            return true;
          },
          [&](const char* data, std::size_t length) {
            if (IsRedirect(status)) return true;
            if (body.size() + length > cap) {
              overCap = true;
              return false;
            }
            body.append(data, length);
            return true;
          });
      {
        std::lock_guard lock(mutex);
        std::erase(active, &client);
      }
      if (overCap)
        return NetworkError("Body over the size cap of " + std::to_string(cap) + " bytes");
      if (!result) return NetworkError(httplib::to_string(result.error()));
      if (IsRedirect(result->status) && result->has_header("Location")) {
        if (hop >= config.maxRedirects) return NetworkError("ExceedRedirectCount");
        std::string location = result->get_header_value("Location");
        if (!location.empty() && location[0] == '/') location = address.origin + location;
        url = std::move(location);
        continue;
      }
      Outcome o;
      o.status = result->status;
      if (o.status >= 400) o.statusLine = HttpStatusLine(o.status, result->version, result->reason);
      o.body = std::move(body);
      return o;
    }
  }
};

HttpWebClient::HttpWebClient(WebConfig config, Engine* engine)
    : config_(config), engine_(engine), shared_(std::make_shared<Shared>()) {
  shared_->config = config_;
  for (int i = 0; i < config_.workers; ++i)
    workers_.emplace_back([shared = shared_] { shared->Run(); });
}

HttpWebClient::~HttpWebClient() {
  std::deque<std::shared_ptr<WebRequest>> abandoned;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    for (httplib::Client* client : shared_->active) client->stop();
    abandoned.swap(shared_->queue);
  }
  shared_->wake.notify_all();
  for (std::thread& worker : workers_) worker.join();
  for (auto& request : abandoned) request->CompleteNetworkError("Canceled");
}

std::shared_ptr<WebRequest> HttpWebClient::Get(std::string url) {
  return Start(std::move(url), WebRequest::Kind::Text);
}

std::shared_ptr<WebRequest> HttpWebClient::Download(std::string url) {
  return Start(std::move(url), WebRequest::Kind::Picture);
}

std::shared_ptr<WebRequest> HttpWebClient::Start(std::string url, WebRequest::Kind kind) {
  auto request = std::make_shared<WebRequest>(std::move(url), kind);
  if (AnswerInProcess(request)) return request;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->stopping) {
      request->CompleteNetworkError("Canceled");
      return request;
    }
    shared_->queue.push_back(request);
  }
  shared_->wake.notify_one();
  return request;
}

bool HttpWebClient::AnswerInProcess(const std::shared_ptr<WebRequest>& request) {
  if (!engine_) return false;
  auto* answers = engine_->device().backends().Get<WebAnswers>();
  if (!answers) return false;
  std::optional<WebAnswers::Answer> answer = answers->Find(request->url());
  if (!answer && answers->networkForOthers()) return false;
  // Answered on the next frame, as a quick network would, or after the answer's latency.
  std::size_t cap = config_.maxBodyBytes;
  double latency = answer ? answer->latencySeconds : 0;
  auto complete = [request, answer = std::move(answer), cap]() mutable {
    if (!answer || answer->down)
      request->CompleteNetworkError("Connection");
    else if (answer->body.size() > cap)
      request->CompleteNetworkError("Body over the size cap of " + std::to_string(cap) + " bytes");
    else
      request->CompleteResponse(answer->status, HttpStatusLine(answer->status),
                                std::move(answer->body));
  };
  if (latency > 0)
    engine_->scheduler().At(nullptr, Clock::Real, engine_->unscaledTime() + latency,
                            std::move(complete));
  else
    engine_->Post(std::move(complete));
  return true;
}

}  // namespace ringside
