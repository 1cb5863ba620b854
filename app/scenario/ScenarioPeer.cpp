/*
 * Runs a second game on its own thread and hands it one order at a time: the script's thread
 * writes order_ and blocks until the peer's thread puts it back to None. One mutex and one
 * condition variable carry the signals both ways. The constructor waits for ready_, so no order
 * can be sent before the game has started or failed to. The destructor quits the game, joins the
 * thread and then deletes the data folder.
 */
#include "scenario/ScenarioPeer.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "Application.h"
#include "platform/engine/Device.h"
#include "platform/framework/net/SimulatedNetwork.h"
#include "platform/web/WebAnswers.h"

namespace ringside {

ScenarioPeer::ScenarioPeer(const Settings& settings,
                           std::shared_ptr<const PrototypeLibrary> prototypes,
                           std::shared_ptr<SimulatedNetwork> network, NetworkPilot::Role role,
                           std::string hostAddress, int matches, std::ostream& out)
    : out_(out), pilot_(role, hostAddress, matches) {
  std::string pattern = (std::filesystem::temp_directory_path() / "ringside-peer-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the peer's data folder");
  dataDir_ = pattern;
  // Started only once dataDir_ is set, since Run reads it without the lock.
  thread_ = std::thread(&ScenarioPeer::Run, this, settings, std::move(prototypes),
                        std::move(network), std::move(hostAddress));
  // Built and started before the script goes on.
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return ready_; });
  // A constructor that throws gets no destructor call, so the thread must be joined here:
  // destroying a joinable std::thread ends the program.
  if (!startError_.empty()) {
    lock.unlock();
    thread_.join();
    throw std::runtime_error("the other machine did not start: " + startError_);
  }
}

ScenarioPeer::~ScenarioPeer() {
  // This works after a silent stop too, because Send drops only Frame orders for a silent peer.
  // After an earlier goodbye, stopped_ makes it return at once.
  Quit(true);
  if (thread_.joinable()) thread_.join();
  std::error_code ec;
  std::filesystem::remove_all(dataDir_, ec);
}

void ScenarioPeer::Send(Order order) {
  std::unique_lock lock(mutex_);
  // Once stopped_ is set, no thread is left to clear order_, so waiting below would never end.
  if (stopped_ || (order == Order::Frame && silent_)) return;
  order_ = order;
  changed_.notify_all();
  changed_.wait(lock, [this] { return order_ == Order::None; });
}

void ScenarioPeer::Frame() { Send(Order::Frame); }

void ScenarioPeer::Quit(bool goodbye) {
  if (goodbye) {
    Send(Order::Quit);
    return;
  }
  // Silent: its game stays as it was, and goes only with the script.
  std::lock_guard lock(mutex_);
  silent_ = true;
}

NetworkPilot::State ScenarioPeer::state() const {
  // Act runs without the mutex, so what keeps this read apart from a frame is that the script's
  // thread is blocked in Send meanwhile. Call it, and the two getters below, from that same
  // thread.
  std::lock_guard lock(mutex_);
  return pilot_.state();
}

std::string ScenarioPeer::failure() const {
  std::lock_guard lock(mutex_);
  return pilot_.failure();
}

std::string ScenarioPeer::result() const {
  std::lock_guard lock(mutex_);
  return pilot_.result();
}

void ScenarioPeer::Run(Settings settings, std::shared_ptr<const PrototypeLibrary> prototypes,
                       std::shared_ptr<SimulatedNetwork> network, std::string /*hostAddress*/) {
  Device device;
  device.backends().Provide<WebAnswers>(std::make_shared<WebAnswers>(false));
  device.backends().Provide<NetTransportFactory>(
      std::shared_ptr<NetTransportFactory>(network->MakeFactory(kAddress)));
  auto log = std::make_shared<Log>();
  log->SetSink([this](const LogEntry& entry) { out_ << "[peer] " << Log::Format(entry) << '\n'; });
  std::unique_ptr<Application> app;
  try {
    app = std::make_unique<Application>(settings, dataDir_, device, log, std::move(prototypes));
    app->Start();
  } catch (const std::exception& e) {
    std::lock_guard lock(mutex_);
    startError_ = e.what();
    // ready_ is set on failure as well, or the constructor would wait for ever; startError_ tells
    // it which case it has.
    ready_ = stopped_ = true;
    changed_.notify_all();
    return;
  }
  std::unique_lock lock(mutex_);
  ready_ = true;
  changed_.notify_all();
  for (;;) {
    changed_.wait(lock, [this] { return order_ != Order::None; });
    if (order_ == Order::Quit) break;
    // The lock is free during the frame, but order_ stays Frame until the end, so a stray wake-up
    // in Send goes back to waiting.
    lock.unlock();
    app->engine().Frame();
    pilot_.Act(app->engine());
    lock.lock();
    order_ = Order::None;
    changed_.notify_all();
  }
  // The game is quit and destroyed on the thread that built it, and order_ is cleared only
  // afterwards, so Quit(true) returns to a script whose peer is completely gone.
  lock.unlock();
  app->Quit();
  app.reset();
  lock.lock();
  stopped_ = true;
  order_ = Order::None;
  changed_.notify_all();
}

}  // namespace ringside
