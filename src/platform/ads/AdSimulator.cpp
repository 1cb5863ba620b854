/*
 * Answers ad loads and shows for one engine in place of real networks and viewers. The backend
 * counts each request and decides its outcome, which comes back through a real-time timer, or from
 * the backend itself when the player decides. A full-screen show holds a cover on the game until
 * it ends. Events meant for a foreign thread pass through a queue that one thread, started on
 * demand, empties in order. Shutdown closes all these paths, and the destructor relies on it to
 * join that thread.
 */
#include "platform/ads/AdSimulator.h"

#include "platform/engine/Engine.h"

namespace ringside {

namespace {

// One ad's hold on the game: given back once, when the viewer is done, or when the show
// is dropped unanswered (its callback destroyed), so no ad leaves the game covered.
class CoverHold {
 public:
  // The hold can outlive the simulator, because the backend may keep the callback that owns it, so
  // Release asks alive_ before it touches sim_.
  CoverHold(AdSimulator& sim, std::weak_ptr<bool> alive) : sim_(sim), alive_(std::move(alive)) {
    sim_.BeginCover();
  }
  ~CoverHold() { Release(); }
  CoverHold(const CoverHold&) = delete;
  CoverHold& operator=(const CoverHold&) = delete;
  void Release() {
    if (held_ && !alive_.expired()) sim_.EndCover();
    held_ = false;
  }

 private:
  AdSimulator& sim_;
  std::weak_ptr<bool> alive_;
  bool held_ = true;
};

}  // namespace

AdSimulator::AdSimulator(Engine& engine, std::shared_ptr<AdBackend> backend)
    : engine_(engine), backend_(std::move(backend)) {}

AdSimulator::~AdSimulator() { Shutdown(); }

void AdSimulator::After(double seconds, std::function<void()> action) {
  if (IsShutDown()) return;
  // The timer may come due after the simulator is gone, so alive is tested first; only then may
  // IsShutDown read through this.
  std::weak_ptr<bool> alive = alive_;
  engine_.scheduler().At(nullptr, Clock::Real, engine_.unscaledTime() + seconds,
                         [alive, action = std::move(action), this] {
                           if (alive.expired() || IsShutDown()) return;
                           action();
                         });
}

void AdSimulator::Load(AdNetwork network, AdFormat format, const std::string& placement,
                       std::function<void(bool)> answered) {
  if (IsShutDown()) return;
  backend_->CountLoadRequested(network, format);
  AdAnswer answer = backend_->AnswerFor(network, placement, format);
  // Being online is read at the request: with a latency of 2 seconds, a device offline now gets no
  // fill even if it reconnects after 1.
  const bool fill = answer.fill && engine_.device().IsOnline();
  After(answer.latency, [this, network, format, fill, answered = std::move(answered)] {
    backend_->CountAnswer(network, format, fill);
    answered(fill);
  });
}

void AdSimulator::Show(AdNetwork network, AdFormat format, const std::string& placement,
                       std::function<void(ViewerAction)> ended) {
  if (IsShutDown()) return;
  backend_->CountShow(network, format);
  // Shared because std::function copies its captures, while a copied hold would end the cover
  // twice.
  auto cover = std::make_shared<CoverHold>(*this, alive_);
  std::optional<ViewerAction> viewer = backend_->TakeViewer();
  if (!viewer) {
    // The player decides (terminal build); the answer comes on the main thread.
    std::weak_ptr<bool> alive = alive_;
    backend_->BeginPendingShow(this, PendingShow{network, format, placement},
                               [this, alive, cover, ended = std::move(ended)](ViewerAction action) {
                                 if (alive.expired() || IsShutDown()) return;
                                 cover->Release();
                                 ended(action);
                               });
    return;
  }
  double seconds = backend_->ShowSeconds();
  if (!WatchedToEnd(*viewer)) seconds /= 2;
  After(seconds, [cover, ended = std::move(ended), action = *viewer] {
    cover->Release();
    ended(action);
  });
}

void AdSimulator::BeginCover() {
  // Only the first cover and the last release reach the engine: for two overlapping ads the count
  // runs 1, 2, 1, 0 and the game stays covered throughout.
  if (covers_++ == 0 && !IsShutDown()) engine_.SetCovered(true);
}

void AdSimulator::EndCover() {
  if (covers_ > 0 && --covers_ == 0 && !IsShutDown()) engine_.SetCovered(false);
}

void AdSimulator::ShowingBanner(BannerOnScreen banner, std::function<bool()> visible,
                                std::function<bool(ViewerAction)> tap) {
  const AdNetwork network = banner.network;
  banners_[network] =
      Banner{std::move(banner), std::move(visible), std::move(tap), ++bannersShown_};
}

bool AdSimulator::TapBanner(AdNetwork network, ViewerAction action) {
  if (IsShutDown()) return false;
  auto it = banners_.find(network);
  return it != banners_.end() && it->second.tap(action);
}

std::optional<BannerOnScreen> AdSimulator::ShownBanner() const {
  const Banner* last = nullptr;
  if (IsShutDown()) return std::nullopt;
  // The order is compared before visible is asked, so a hidden newer banner leaves an older
  // visible one in place.
  for (const auto& [network, banner] : banners_)
    if ((!last || banner.shownAt > last->shownAt) && banner.visible()) last = &banner;
  if (!last) return std::nullopt;
  return last->look;
}

void AdSimulator::DeliverOnThread(std::function<void()> fire) {
  std::unique_lock lock(queueMutex_);
  if (stopping_) return;
  if (!thread_.joinable()) thread_ = std::thread([this] { DeliveryLoop(); });
  queue_.push_back(std::move(fire));
  const std::uint64_t ticket = ++queuedCount_;
  queueReady_.notify_one();
  // The delivery thread must not wait for its own event: that one runs only after the current
  // handler returns, so the wait would not end.
  if (backend_->AdMobEventThreadFree() || std::this_thread::get_id() == thread_.get_id()) return;
  delivered_.wait(lock, [&] { return stopping_ || deliveredCount_ >= ticket; });
}

void AdSimulator::DeliveryLoop() {
  std::unique_lock lock(queueMutex_);
  while (true) {
    queueReady_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    std::function<void()> fire = std::move(queue_.front());
    queue_.pop_front();
    // Handlers run unlocked because they may queue further events, which takes this mutex.
    lock.unlock();
    fire();
    fire = nullptr;  // released here, on this thread, like the SDK's own references
    lock.lock();
    ++deliveredCount_;
    delivered_.notify_all();
  }
}

void AdSimulator::Shutdown() {
  // The flag goes up before the pending shows are dropped, so a cover they release lowers the
  // count without calling the engine.
  if (shutDown_.exchange(true)) return;
  backend_->DropPendingShows(this);
  banners_.clear();
  std::deque<std::function<void()>> dropped;
  {
    std::lock_guard lock(queueMutex_);
    stopping_ = true;
    dropped.swap(queue_);
    queueReady_.notify_all();
    delivered_.notify_all();
  }
  if (thread_.joinable()) thread_.join();
}

}  // namespace ringside
