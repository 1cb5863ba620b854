#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>

#include "platform/engine/Settings.h"
#include "play/NetworkPilot.h"

namespace ringside {

class PrototypeLibrary;
class SimulatedNetwork;

// The other machine of a script's network game: a whole game of its own (engine, data
// folder, the shipped content) on the script's simulated network at kAddress, played by
// the network pilot, a frame for each of the script's frames. It runs on a thread of its
// own, since an engine keeps its live components per thread, but only while the script's
// engine waits for it: the two take turns, so a script replays the same.
class ScenarioPeer {
 public:
  static constexpr const char* kAddress = "10.0.0.2";

  // `hostAddress` is what it joins (unused when it hosts); it plays `matches` in a row. Its
  // log lines go to `out` marked "[peer]".
  ScenarioPeer(const Settings& settings, std::shared_ptr<const PrototypeLibrary> prototypes,
               std::shared_ptr<SimulatedNetwork> network, NetworkPilot::Role role,
               std::string hostAddress, int matches, std::ostream& out);
  ~ScenarioPeer();
  ScenarioPeer(const ScenarioPeer&) = delete;
  ScenarioPeer& operator=(const ScenarioPeer&) = delete;

  // One frame of the peer; nothing once it has stopped.
  void Frame();
  // The peer's game quits (it says goodbye), or stops without a word (a machine that
  // lost its network); either way it runs no more frames.
  void Quit(bool goodbye);

  NetworkPilot::State state() const;
  std::string failure() const;
  std::string result() const;

 private:
  enum class Order { None, Frame, Quit };
  void Run(Settings settings, std::shared_ptr<const PrototypeLibrary> prototypes,
           std::shared_ptr<SimulatedNetwork> network, std::string hostAddress);
  void Send(Order order);

  std::ostream& out_;
  NetworkPilot pilot_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  Order order_ = Order::None;
  bool ready_ = false;    // the peer's game has started
  bool silent_ = false;   // it runs no more frames
  bool stopped_ = false;  // its game has quit
  std::string dataDir_;
  std::string startError_;
  std::thread thread_;
};

}  // namespace ringside
