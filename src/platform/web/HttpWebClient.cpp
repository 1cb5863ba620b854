/*
 * Answers web requests either from the engine's answer table or over the network. Start tries the
 * table first, whose answers arrive later through the engine; otherwise it queues the request and
 * wakes a single worker thread, which runs the transfers together and completes them there. The
 * mutex guards only the queue and the stop flag, so the client's own members are left to the
 * thread that calls it. The destructor stops the worker and ends what is left with "Canceled".
 */
#include "platform/web/HttpWebClient.h"

#include <algorithm>
#include <deque>
#include <mutex>

#include "platform/engine/Engine.h"
#include "platform/web/HttpTransfers.h"

namespace ringside {
namespace {

// Answers from the table that may be on their way at once without the list growing.
constexpr std::size_t kAnsweringRoom = 8;

void Complete(WebRequest& request, HttpOutcome outcome) {
  if (outcome.networkError)
    request.CompleteNetworkError(std::move(outcome.error));
  else
    request.CompleteResponse(outcome.status, std::move(outcome.statusLine),
                             std::move(outcome.body));
}

}  // namespace

// What the client and its worker have in common, held by shared_ptr on both sides.
struct HttpWebClient::Shared {
  explicit Shared(const WebConfig& config) : config(config) {}

  const WebConfig config;
  // The worker's own (made before it starts); other threads only Wake it.
  std::optional<HttpTransfers> transfers;
  // Guards queue and stopping.
  std::mutex mutex;
  std::deque<std::shared_ptr<WebRequest>> queue;
  bool stopping = false;

  void Run() {
    for (;;) {
      // Requests are taken under the lock but added after it is released, because Add may run a
      // completion at once.
      std::deque<std::shared_ptr<WebRequest>> starting;
      {
        std::lock_guard lock(mutex);
        if (stopping) break;
        // Counts the transfers under way and those picked in this round: with workers at 4 and 3
        // under way, one more starts and the rest stay queued.
        while (!queue.empty() &&
               transfers->count() + starting.size() < static_cast<std::size_t>(config.workers)) {
          starting.push_back(std::move(queue.front()));
          queue.pop_front();
        }
      }
      for (auto& request : starting)
        transfers->Add(request->url(),
                       [request](HttpOutcome outcome) { Complete(*request, std::move(outcome)); });
      // Start() and the destructor wake the wait early.
      transfers->Perform(transfers->count() > 0 ? 1.0 : 60.0);
    }
    // Runs on the worker before it exits, so the destructor's join also waits for these
    // completions.
    transfers->CancelAll("Canceled");
  }
};

HttpWebClient::HttpWebClient(WebConfig config, Engine* engine)
    : config_(config), engine_(engine), shared_(std::make_shared<Shared>(config_)) {
  answering_.reserve(kAnsweringRoom);
}

HttpWebClient::~HttpWebClient() {
  std::deque<std::shared_ptr<WebRequest>> abandoned;
  {
    std::lock_guard lock(shared_->mutex);
    // Set in the same locked step that empties the queue, so the worker cannot start a request
    // that is also being abandoned here.
    shared_->stopping = true;
    abandoned.swap(shared_->queue);
  }
  if (worker_.joinable()) {
    shared_->transfers->Wake();
    worker_.join();
  }
  for (auto& request : abandoned) request->CompleteNetworkError("Canceled");
  for (Answering& answering : answering_)
    if (answering.request) answering.request->CompleteNetworkError("Canceled");
}

std::shared_ptr<WebRequest> HttpWebClient::Get(std::string_view url) {
  return Start(url, WebRequest::Kind::Text);
}

std::shared_ptr<WebRequest> HttpWebClient::Download(std::string_view url) {
  return Start(url, WebRequest::Kind::Picture);
}

std::shared_ptr<WebRequest> HttpWebClient::Start(std::string_view url, WebRequest::Kind kind) {
  std::shared_ptr<WebRequest> request = requests_.Take(url, kind);
  // A table answer needs neither the queue nor the worker.
  if (AnswerInProcess(request)) return request;
  {
    std::lock_guard lock(shared_->mutex);
    if (shared_->stopping) {
      request->CompleteNetworkError("Canceled");
      return request;
    }
    shared_->queue.push_back(request);
  }
  // The worker starts with the first request that needs the network. Its transfers are made first,
  // since Run uses them without a check.
  if (!worker_.joinable()) {
    shared_->transfers.emplace(config_);
    worker_ = std::thread([shared = shared_] { shared->Run(); });
  }
  // An idle worker may be waiting for up to 60 s; without this the request would wait as long.
  shared_->transfers->Wake();
  return request;
}

// Returns false when the request should go to the network: without an engine, without a table, or
// for an address the table lacks while others may use the network.
bool HttpWebClient::AnswerInProcess(const std::shared_ptr<WebRequest>& request) {
  if (!engine_) return false;
  auto* answers = engine_->device().backends().Get<WebAnswers>();
  if (!answers) return false;
  std::optional<WebAnswers::Answer> answer = answers->Find(request->url());
  if (!answer && answers->networkForOthers()) return false;
  // Answered on the next frame, as a quick network would, or after the answer's latency.
  const double latency = answer ? answer->latencySeconds : 0;
  // Takes the first free slot and grows the list only when none is free. The callbacks keep the
  // index, not a pointer, because growth may move the elements.
  std::size_t slot = 0;
  while (slot < answering_.size() && answering_[slot].request) ++slot;
  if (slot == answering_.size()) answering_.emplace_back();
  // An address missing from the table is stored with no answer, which Answer() turns into a
  // "Connection" error.
  answering_[slot] = {request, std::move(answer)};
  if (latency > 0)
    engine_->scheduler().At(&life_, Clock::Real, engine_->unscaledTime() + latency,
                            [this, slot] { Answer(slot); });
  else
    engine_->Post(life_, [this, slot] { Answer(slot); });
  return true;
}

void HttpWebClient::Answer(std::size_t slot) {
  // Moved out and the slot freed before completing, so that a request started by the completion
  // can reuse the slot or grow the list without disturbing this one.
  Answering answering = std::move(answering_[slot]);
  answering_[slot].request.reset();
  WebRequest& request = *answering.request;
  std::optional<WebAnswers::Answer>& answer = answering.answer;
  if (!answer || answer->down)
    request.CompleteNetworkError("Connection");
  else if (answer->body.size() > config_.maxBodyBytes)
    request.CompleteNetworkError(BodyCapError(config_.maxBodyBytes));
  else
    request.CompleteResponse(answer->status,
                             answer->status >= 400 ? HttpStatusLine(answer->status) : "",
                             std::move(answer->body));
}

}  // namespace ringside
