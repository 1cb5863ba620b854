#include "platform/web/HttpWebClient.h"

#include <deque>
#include <mutex>

#include "platform/engine/Engine.h"
#include "platform/web/HttpTransfers.h"
#include "platform/web/WebAnswers.h"

namespace ringside {
namespace {

void Complete(WebRequest& request, HttpOutcome outcome) {
  if (outcome.networkError)
    request.CompleteNetworkError(std::move(outcome.error));
  else
    request.CompleteResponse(outcome.status, std::move(outcome.statusLine),
                             std::move(outcome.body));
}

}  // namespace

struct HttpWebClient::Shared {
  explicit Shared(const WebConfig& config) : config(config), transfers(config) {}

  const WebConfig config;
  HttpTransfers transfers;  // the worker's own; other threads only Wake it
  std::mutex mutex;
  std::deque<std::shared_ptr<WebRequest>> queue;
  bool stopping = false;

  void Run() {
    for (;;) {
      std::deque<std::shared_ptr<WebRequest>> starting;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        while (!queue.empty() &&
               transfers.count() + starting.size() < static_cast<std::size_t>(config.workers)) {
          starting.push_back(std::move(queue.front()));
          queue.pop_front();
        }
      }
      for (auto& request : starting)
        transfers.Add(request->url(),
                      [request](HttpOutcome outcome) { Complete(*request, std::move(outcome)); });
      // Start() and the destructor wake the wait early.
      transfers.Perform(transfers.count() > 0 ? 1.0 : 60.0);
    }
    transfers.CancelAll("Canceled");
  }
};

HttpWebClient::HttpWebClient(WebConfig config, Engine* engine)
    : config_(config), engine_(engine), shared_(std::make_shared<Shared>(config_)) {
  worker_ = std::thread([shared = shared_] { shared->Run(); });
}

HttpWebClient::~HttpWebClient() {
  std::deque<std::shared_ptr<WebRequest>> abandoned;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stopping = true;
    abandoned.swap(shared_->queue);
  }
  shared_->transfers.Wake();
  worker_.join();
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
  shared_->transfers.Wake();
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
      request->CompleteNetworkError(BodyCapError(cap));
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
