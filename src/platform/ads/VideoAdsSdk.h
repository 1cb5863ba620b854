#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Entity.h"

// The video ad network's SDK as the game uses it: initialise, is-ready, load and show
// by placement, with a result callback.
namespace ringside::videoads {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
  // When set, the callback is not called once the owner is destroyed.
  std::optional<std::weak_ptr<char>> owner;

  static ShowOptions For(const Entity& owner, std::function<void(ShowResult)> callback) {
    return ShowOptions{std::move(callback), owner.LifeToken()};
  }
};

class Advertisement {
 public:
  virtual ~Advertisement() = default;
  virtual void Initialize(const std::string& gameId, bool testMode) = 0;
  virtual bool isInitialized() const = 0;
  // True only when a show of that placement will display an ad.
  virtual bool IsReady() = 0;  // the default placement
  virtual bool IsReady(const std::string& placementId) = 0;
  virtual void Load(const std::string& placementId) = 0;
  virtual void Show() = 0;                            // the default placement, no result
  virtual void Show(const ShowOptions& options) = 0;  // the default placement
  virtual void Show(const std::string& placementId) = 0;
  virtual void Show(const std::string& placementId, const ShowOptions& options) = 0;
};

}  // namespace ringside::videoads
