#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdBackend.h"
#include "platform/engine/Ref.h"

namespace ringside {

class BattleHudBase;
class Button;
class Engine;
class GameObject;

// A text picture of what the player sees: the active widgets of every canvas, the top
// canvas first, each button with the key that presses it. A battle HUD is drawn as one
// block (names, life bars, timer, won rounds, alerts); a full-screen ad waiting for the
// player covers everything, and while it does no button has a key.
class TerminalView {
 public:
  enum class Style { Normal, Title, Button, Disabled, Dim, Alert };
  struct Line {
    std::string text;
    Style style = Style::Normal;
    friend bool operator==(const Line&, const Line&) = default;
  };

  void Build(Engine& engine);
  // The ad shown over the next pictures (nullopt: none).
  void SetAdOverlay(std::optional<PendingShow> show) { adOverlay_ = std::move(show); }
  bool HasAdOverlay() const { return adOverlay_.has_value(); }
  // Keys of the ad overlay.
  static constexpr char kWatchKey = 'w';
  static constexpr char kSkipKey = 's';
  static constexpr char kCloseKey = 'x';
  static constexpr char kTapKey = 't';    // watch to the end and tap the ad
  static constexpr char kLeaveKey = 'l';  // tap it and leave the game for the advertiser
  const std::vector<Line>& Lines() const { return lines_; }
  // The button bound to that key in the last picture, or null.
  Button* ButtonForKey(char key) const;
  // Keys handed to buttons, in order; q is quit and Tab the log pane, never a button.
  static const std::string& ButtonKeys();

 private:
  void Visit(GameObject& object, int depth);
  void AddHud(const BattleHudBase& hud, int depth);
  void AddAdOverlay();
  std::vector<Line> lines_;
  std::optional<PendingShow> adOverlay_;
  std::set<const GameObject*> drawn_;  // widgets the HUD block already showed
  struct KeyedButton {
    char key;
    Ref<Button> button;
  };
  std::vector<KeyedButton> buttons_;
};

}  // namespace ringside
