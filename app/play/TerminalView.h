#pragma once

#include <string>
#include <vector>

#include "platform/engine/Ref.h"

namespace ringside {

class Button;
class Engine;
class GameObject;

// A text picture of what the player sees: the active widgets of every canvas, the top
// canvas first, each button with the key that presses it.
class TerminalView {
 public:
  enum class Style { Normal, Title, Button, Disabled, Dim };
  struct Line {
    std::string text;
    Style style = Style::Normal;
    friend bool operator==(const Line&, const Line&) = default;
  };

  void Build(Engine& engine);
  const std::vector<Line>& Lines() const { return lines_; }
  // The button bound to that key in the last picture, or null.
  Button* ButtonForKey(char key) const;
  // Keys handed to buttons, in order; q is quit and Tab the log pane, never a button.
  static const std::string& ButtonKeys();

 private:
  void Visit(GameObject& object, int depth);
  std::vector<Line> lines_;
  struct KeyedButton {
    char key;
    Ref<Button> button;
  };
  std::vector<KeyedButton> buttons_;
};

}  // namespace ringside
