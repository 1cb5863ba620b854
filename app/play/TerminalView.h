#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace ringside {

class ScreenView;
struct HudBlock;
struct ScreenItem;

// The screen view as lines of text: the top layer first, each pressable control with its
// key and its state (a toggle's on or off, a slider's bar and value, "(locked)"), the
// focused one marked with ">", pictures by their captions, the battle HUD as one block
// (names and timer, life bars, won rounds, the fighters on the stage line, the alerts),
// and a full-screen ad over everything. Widgets the content places side by side on one row
// (a store tier's counts, price and button) are one line, left to right, as a window shows
// them. Lines keep their buffers from layout to layout.
class TerminalView {
 public:
  enum class Style { Normal, Title, Button, Disabled, Dim, Alert, Focused };
  struct Line {
    std::string text;
    Style style = Style::Normal;
    // The focused control's part of a line that holds several (drawn as Focused).
    std::size_t focusFrom = 0;
    std::size_t focusLength = 0;
  };

  // Lays the view out again; call when the view changed.
  void Layout(const ScreenView& view);
  // The terminal's width in columns: lines of a row wrap to stay inside it.
  void SetWidth(int columns) { width_ = std::max(columns, 20); }
  std::span<const Line> Lines() const { return {lines_.data(), lineCount_}; }
  // The line of the focused control, or -1.
  int FocusedLine() const { return focusedLine_; }

 private:
  std::string& NextLine(Style style);
  // The items from `first` that lie on its row; at least one.
  std::size_t RowFrom(std::span<const ScreenItem> items, std::size_t first) const;
  void AddRow(std::span<const ScreenItem> row, const ScreenView& view);
  void AddItem(const ScreenItem& item, const HudBlock& hud);
  void AddText(int depth, const std::string& text, Style style);
  void AddHud(const HudBlock& hud, int depth);
  void AddAd(const ScreenView& view);

  std::vector<Line> lines_;
  std::size_t lineCount_ = 0;
  int focusedLine_ = -1;
  std::vector<const ScreenItem*> row_;  // a row's cells, left to right
  std::string cell_;
  int width_ = 80;
};

}  // namespace ringside
