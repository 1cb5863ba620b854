#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "platform/ads/AdBackend.h"

namespace ringside {

class Engine;

// A banner as its SDK places it over the app: at the top or the bottom edge of the
// screen (or its middle), to the left, in the middle or to the right, and its size in
// density-independent pixels (a width of 0: the screen's whole width).
struct BannerOnScreen {
  enum class Edge { Top, Bottom, Middle };
  enum class Align { Left, Centre, Right };
  AdNetwork network = AdNetwork::AdMob;
  Edge edge = Edge::Bottom;
  Align align = Align::Centre;
  int widthDp = 320;
  int heightDp = 50;
  std::string_view size;  // the SDK's name for it ("Banner", "SMART"), a constant
};

// What the three SDK stand-ins of one engine share: the backend, real-time timers on
// the main thread, and an optional delivery thread that calls handlers the way a real
// SDK does from its own thread. After Shutdown (quit) nothing fires any more, and the
// engine is never touched again, so SDK objects the game still holds are harmless.
class AdSimulator {
 public:
  AdSimulator(Engine& engine, std::shared_ptr<AdBackend> backend);
  ~AdSimulator();
  AdSimulator(const AdSimulator&) = delete;
  AdSimulator& operator=(const AdSimulator&) = delete;

  AdBackend& backend() { return *backend_; }
  Engine& engine() { return engine_; }

  // Runs `action` on the main thread after that many real seconds (never inside the
  // caller: SDK events are asynchronous).
  void After(double seconds, std::function<void()> action);

  // A load: counted, answered by the backend after its latency; never filled while the
  // device is offline.
  void Load(AdNetwork network, AdFormat format, const std::string& placement,
            std::function<void(bool filled)> answered);
  // A show that displays an ad: counted; `ended` gets what the viewer did, after the
  // show time (half of it for a skip or a failure), or when the player answers. The ad
  // covers the game as on a phone (the engine's game time stands) until the viewer is
  // done with it, just before `ended`.
  void Show(AdNetwork network, AdFormat format, const std::string& placement,
            std::function<void(ViewerAction)> ended);

  // The banner a network has on screen now: `visible` says whether it still shows (not
  // hidden or destroyed); `tap` is the viewer tapping it (Tap) or tapping it and leaving
  // the app from it (Leave), false when it no longer shows.
  void ShowingBanner(BannerOnScreen banner, std::function<bool()> visible,
                     std::function<bool(ViewerAction)> tap);
  // False when that network shows no banner.
  bool TapBanner(AdNetwork network, ViewerAction action);
  // The banner on screen now: of the networks' banners that show, the one shown last.
  std::optional<BannerOnScreen> ShownBanner() const;

  // Calls the handlers: on the delivery thread when `threaded`, else at once (without
  // wrapping them, so an event delivered on the caller's thread allocates nothing). Unless
  // the backend lets that thread run free, the caller waits until the handlers have run.
  template <class Fire>
  void Deliver(bool threaded, Fire&& fire) {
    if (IsShutDown()) return;
    if (!threaded) {
      fire();
      return;
    }
    DeliverOnThread(std::function<void()>(std::forward<Fire>(fire)));
  }

  // Stops timers, drops undelivered events and joins the delivery thread.
  void Shutdown();

  // One full-screen ad on screen (main thread): the game is covered while any is.
  void BeginCover();
  void EndCover();
  bool IsShutDown() const { return shutDown_.load(); }

 private:
  void DeliverOnThread(std::function<void()> fire);
  void DeliveryLoop();

  Engine& engine_;
  std::shared_ptr<AdBackend> backend_;
  std::atomic<bool> shutDown_{false};
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // guards timer closures
  struct Banner {
    BannerOnScreen look;
    std::function<bool()> visible;
    std::function<bool(ViewerAction)> tap;
    std::uint64_t shownAt = 0;  // the order banners were shown in
  };
  std::map<AdNetwork, Banner> banners_;
  std::uint64_t bannersShown_ = 0;
  int covers_ = 0;

  std::mutex queueMutex_;
  std::condition_variable queueReady_;
  std::condition_variable delivered_;
  std::deque<std::function<void()>> queue_;
  std::uint64_t queuedCount_ = 0;
  std::uint64_t deliveredCount_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace ringside
