/*
 * Turns a screen view into styled lines of text. Layout is the entry point: it starts the line
 * count again, then writes either the full-screen ad alone or the layers from the top down,
 * stopping at the first covered one. Neighbouring items on one screen row go through RowFrom and
 * AddRow into a shared line, and the others through AddItem, which passes the battle display on to
 * AddHud. Every line is obtained from NextLine, which reuses buffers of earlier layouts, so the
 * text depends on calls being made in reading order. The free functions above the methods only
 * append to a string they are given.
 */
#include "play/TerminalView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "view/ScreenView.h"

namespace ringside {

namespace {

// The number of cells between the brackets; AppendBar adds the two brackets, so a life bar takes
// 26 columns and a slider 22.
constexpr int kHudBar = 24;
constexpr int kSliderBar = 20;

void AppendIndent(std::string& out, int depth) {
  // A focused control asks for one level less than its depth, which is -1 at depth 0. The clamp
  // turns that into no indentation instead of a huge unsigned count.
  out.append(static_cast<std::size_t>(std::max(depth, 0)) * 2, ' ');
}

void AppendNumber(std::string& out, long value) {
  fmt::format_to(std::back_inserter(out), "{}", value);
}

void AppendBar(std::string& out, float fraction, int width) {
  // The clamp keeps both counts below from going negative when the fraction lies outside 0 to 1. A
  // fraction of 0.5 over 24 cells gives 12 '#' and 12 '.'.
  const int filled = std::clamp(static_cast<int>(std::lround(fraction * width)), 0, width);
  out += '[';
  out.append(static_cast<std::size_t>(filled), '#');
  out.append(static_cast<std::size_t>(width - filled), '.');
  out += ']';
}

// Spaces up to `width` characters after `from`.
void PadFrom(std::string& out, std::size_t from, std::size_t width) {
  // Text that is already wider is left whole, so whatever follows it moves right instead of being
  // cut.
  if (out.size() < from + width) out.append(from + width - out.size(), ' ');
}

// A control as the player reads it: its key, label and state.
void AppendControl(std::string& out, const ScreenItem& item) {
  out += '[';
  // A control without a key keeps a blank between the brackets, so labels stay aligned.
  out += item.key != '\0' ? item.key : ' ';
  out += "] ";
  if (item.kind == ItemKind::Field) {
    // What is typed, with the cursor while it has the focus; the hint while empty.
    out += "> ";
    out += item.caption;
    if (item.focused) out += '_';
    if (item.caption.empty() && !item.placeholder.empty()) {
      out += item.focused ? "  (" : "(";
      out += item.placeholder;
      out += ')';
    }
    // A field ends here: the "(no label)" text, the values and the locked mark below are for the
    // other kinds.
    return;
  }
  // Both sides are made string views so that they share a type and the caption is not copied into
  // a temporary string.
  out += item.caption.empty() ? std::string_view("(no label)") : std::string_view(item.caption);
  if (item.kind == ItemKind::Toggle) {
    out += item.on ? ": on" : ": off";
  } else if (item.kind == ItemKind::Slider) {
    const float span = item.maxValue - item.minValue;
    // An empty or reversed range counts as 0, which avoids dividing by zero. With a range of 0 to
    // 10 and a value of 7 the fraction is 0.7: 14 of 20 cells are filled, and the text is "7" for
    // whole numbers or "70%" otherwise.
    const float fraction = span <= 0 ? 0 : (item.value - item.minValue) / span;
    out += "  ";
    AppendBar(out, fraction, kSliderBar);
    out += ' ';
    if (item.wholeNumbers) {
      AppendNumber(out, std::lround(item.value));
    } else {
      // AppendBar clamps for itself, but the percentage needs its own clamp to stay within 0 to
      // 100 when the value is out of range.
      AppendNumber(out, std::lround(std::clamp(fraction, 0.0f, 1.0f) * 100));
      out += '%';
    }
  }
  if (item.locked) out += "  (locked)";
}

// A widget that can share a line: one the content places, read in one line.
bool RowCell(const ScreenItem& item) {
  switch (item.kind) {
    case ItemKind::Hud:
    case ItemKind::Decoration:
      return false;
    case ItemKind::Text:
    case ItemKind::Picture:
      // A caption with a line break needs AddText to split it over several lines, which a shared
      // line cannot do.
      if (item.caption.find('\n') != std::string::npos) return false;
      break;
    default:
      break;
  }
  // An item without an area has no position to compare, so it gets a line of its own.
  return item.rect.width > 0 && item.rect.height > 0;
}

// On one row: of about the same height, each one's middle within the other's height (a
// large picture beside a column of buttons is not a row).
bool SameRow(const ScreenItem& a, const ScreenItem& b) {
  const float apart = std::abs(a.rect.CentreY() - b.rect.CentreY());
  const float lower = std::min(a.rect.height, b.rect.height);
  // The first test is doubled to avoid halving: the middles must be less than half the smaller
  // height apart. Heights 40 and 60 with middles 15 apart pass, as 30 < 40 and 60 <= 80; heights
  // 40 and 100 fail however well they are centred.
  return 2 * apart < lower && std::max(a.rect.height, b.rect.height) <= 2 * lower;
}

std::string_view PoseName(FighterPose pose) {
  // There is no default case, so compiler warnings can point out a pose that was added without a
  // text. The empty return after the switch covers values outside the enumeration.
  switch (pose) {
    case FighterPose::Idle:
      return "stands";
    case FighterPose::Walk:
      return "walks";
    case FighterPose::Dash:
      return "dashes";
    case FighterPose::Crouch:
      return "crouches";
    case FighterPose::Jump:
      return "jumps";
    case FighterPose::Punch:
      return "punches";
    case FighterPose::Kick:
      return "kicks";
    case FighterPose::LowPunch:
      return "low punch";
    case FighterPose::Sweep:
      return "low kick";
    case FighterPose::Uppercut:
      return "uppercut";
    case FighterPose::Lunge:
      return "lunges";
    case FighterPose::AirPunch:
      return "jump punch";
    case FighterPose::AirKick:
      return "jump kick";
    case FighterPose::Block:
      return "guards";
    case FighterPose::CrouchBlock:
      return "guards low";
    case FighterPose::Hit:
      return "is hit";
    case FighterPose::Fall:
      return "falls";
    case FighterPose::KnockedDown:
      return "is down";
    case FighterPose::WakeUp:
      return "gets up";
    case FighterPose::Throw:
      return "throws";
    case FighterPose::Thrown:
      return "is thrown";
    case FighterPose::Parry:
      return "parries";
    case FighterPose::KnockedOut:
      return "K.O.";
  }
  return "";
}

// Each text starts with a space because AppendPose puts it straight after the pose; no effect adds
// nothing.
std::string_view EffectName(FighterEffect effect) {
  switch (effect) {
    case FighterEffect::Hit:
      return " *hit*";
    case FighterEffect::Block:
      return " *block*";
    case FighterEffect::Parry:
      return " *PARRY*";
    case FighterEffect::CounterHit:
      return " *COUNTER*";
    case FighterEffect::None:
      break;
  }
  return "";
}

void AppendPose(std::string& out, char mark, const HudBlock::Figure& figure) {
  out += mark;
  out += ' ';
  out += PoseName(figure.pose);
  out += EffectName(figure.effect);
}

void AppendRounds(std::string& out, const HudBlock::Rounds& rounds) {
  out += "won ";
  // Bit i of the mask tells whether round i was won, lowest bit first; the shift binds tighter
  // than the '&'. A count of 3 with a mask of 5 (binary 101) reads "won *-*".
  for (int i = 0; i < rounds.count; ++i) out += (rounds.won >> i & 1u) ? '*' : '-';
}

}  // namespace

// Hands out the next line, emptied but with its capacity kept. The vector never shrinks, and
// lineCount_ tells how much of it belongs to the current layout. The reference is good only until
// the next call, because growing the vector may move every line.
std::string& TerminalView::NextLine(Style style) {
  if (lineCount_ == lines_.size()) {
    lines_.emplace_back();
    lines_.back().text.reserve(128);  // a terminal row: later layouts write in place
  }
  Line& line = lines_[lineCount_++];
  line.text.clear();
  line.style = style;
  line.focusFrom = line.focusLength = 0;
  return line.text;
}

void TerminalView::Layout(const ScreenView& view) {
  // Resetting the count is enough to drop the old layout, since the lines are cleared one at a
  // time as NextLine hands them out again.
  lineCount_ = 0;
  focusedLine_ = -1;
  if (view.Ad().shown) {
    AddAd(view);
    return;  // a full-screen ad covers the game
  }
  // The top layer first: a pop-up or an overlay is what the player looks at. What it
  // covers is not read out.
  const auto layers = view.Layers();
  // Layers are walked backwards, from the last to the first. The first covered layer ends the
  // walk, so those beneath it are not examined.
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
    if (layer->covered) break;
    const auto items = view.ItemsOf(*layer);
    for (std::size_t i = 0; i < items.size();) {
      // RowFrom returns at least 1, which is what guarantees that this loop moves on.
      const std::size_t count = RowFrom(items, i);
      if (count > 1)
        AddRow(items.subspan(i, count), view);
      else
        AddItem(items[i], view.Hud());
      i += count;
    }
    // An empty line closes each layer and separates it from the one below.
    NextLine(Style::Normal);
  }
}

std::size_t TerminalView::RowFrom(std::span<const ScreenItem> items, std::size_t first) const {
  const ScreenItem& start = items[first];
  // An item that cannot share a line, a decoration included, is passed on alone to AddItem.
  if (!RowCell(start)) return 1;
  std::size_t end = first + 1;
  // Panels drawn behind a row are not read, so they do not break it.
  for (std::size_t i = end; i < items.size(); ++i) {
    if (items[i].kind == ItemKind::Decoration) continue;
    // Each candidate is compared with the first item, not with its neighbour, so a staircase of
    // slightly shifted items cannot drift into one long row.
    if (!RowCell(items[i]) || !SameRow(start, items[i])) break;
    // The end moves only past an accepted cell. Button, panel, button gives 3 with the panel
    // inside, while a button and a panel followed by an item of another row gives 1, leaving the
    // panel for the next step.
    end = i + 1;
  }
  return end - first;
}

void TerminalView::AddRow(std::span<const ScreenItem> row, const ScreenView& view) {
  // The pointers refer to the view's own items and are used only during this call; the member
  // exists to keep its buffer.
  row_.clear();
  bool controls = false, enabled = false;
  for (const ScreenItem& item : row) {
    if (item.kind == ItemKind::Decoration) continue;
    row_.push_back(&item);
    controls = controls || item.Pressable();
    enabled = enabled || (item.Pressable() && item.interactable);
  }
  if (row_.size() == 1) {
    AddItem(*row_.front(), view.Hud());
    return;
  }
  // Left to right; an insertion sort, stable and free of the buffer std::stable_sort takes.
  for (std::size_t i = 1; i < row_.size(); ++i)
    for (std::size_t k = i; k > 0 && row_[k]->rect.x < row_[k - 1]->rect.x; --k)
      std::swap(row_[k], row_[k - 1]);
  // The whole line has one style. One enabled control makes it a Button line even if others in it
  // are disabled, and a row with no controls takes its style from the leftmost cell's depth. Focus
  // is recorded separately, as a range within the line.
  const Style style = !controls ? (row_.front()->depth == 0 ? Style::Title : Style::Normal)
                      : enabled ? Style::Button
                                : Style::Disabled;
  const int depth = row_.front()->depth;
  NextLine(style);
  // Cells that touch on the screen are one space apart, others two; a row wider than the
  // terminal goes on in a line of its own, at the same indentation.
  const float touching = view.ScreenWidth() / 80;
  const ScreenItem* previous = nullptr;
  for (const ScreenItem* item : row_) {
    // The cell is built apart from the line because its length decides whether it still fits.
    cell_.clear();
    if (item->Pressable())
      AppendControl(cell_, *item);
    else if (item->kind == ItemKind::Picture)
      cell_.append("picture: ").append(item->caption);
    else
      cell_ += item->caption;
    // The distance is measured from the right edge of the previous cell, and touching means less
    // than an 80th of the screen width. On a screen 1280 wide that is 16, so edges 10 apart get
    // one space and edges 20 apart get two. Overlapping cells give a negative distance and count
    // as touching.
    const std::size_t gap = !previous ? 0
                            : item->rect.x - (previous->rect.x + previous->rect.width) < touching
                                ? 1
                                : 2;
    previous = item;
    // The extra 2 reserves room for a focus mark whether or not this cell has it, so moving the
    // focus does not change where the row wraps. At width 80, a line of 70 with a gap of 2 takes a
    // cell of 6 but wraps one of 7. A cell that is too wide by itself is not cut.
    if (gap > 0 && lines_[lineCount_ - 1].text.size() + gap + 2 + cell_.size() >
                       static_cast<std::size_t>(width_))
      NextLine(style);
    // The line is looked up again after the possible NextLine, which may have both added a line
    // and moved the others.
    Line& line = lines_[lineCount_ - 1];
    std::string& out = line.text;
    // The focus mark goes right before the focused control (in the indentation for the
    // first of a line).
    if (out.empty())
      AppendIndent(out, depth - (item->focused ? 1 : 0));
    else
      out.append(gap, ' ');
    if (item->focused) {
      focusedLine_ = static_cast<int>(lineCount_) - 1;
      out += "> ";
      // Taken after the mark and before the cell, so the highlighted range covers the control
      // without its "> ".
      line.focusFrom = out.size();
      line.focusLength = cell_.size();
    }
    out += cell_;
  }
}

void TerminalView::AddText(int depth, const std::string& text, Style style) {
  // A multi-line label becomes several lines.
  std::size_t start = 0;
  // The test includes the end of the text, so an empty caption still gives one blank line, and
  // "a\n" gives "a" and a blank line.
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    std::string& out = NextLine(style);
    AppendIndent(out, depth);
    out.append(text, start, end == std::string::npos ? std::string::npos : end - start);
    if (end == std::string::npos) break;
    start = end + 1;
  }
}

void TerminalView::AddItem(const ScreenItem& item, const HudBlock& hud) {
  switch (item.kind) {
    case ItemKind::Text:
      AddText(item.depth, item.caption, item.depth == 0 ? Style::Title : Style::Normal);
      return;
    case ItemKind::Picture: {
      std::string& out = NextLine(Style::Dim);
      AppendIndent(out, item.depth);
      out += "picture: ";
      out += item.caption;
      return;
    }
    case ItemKind::Hud:
      AddHud(hud, item.depth);
      return;
    case ItemKind::Decoration:
      return;  // nothing to read
    // The four control kinds leave the switch and share the drawing below.
    case ItemKind::Button:
    case ItemKind::Toggle:
    case ItemKind::Slider:
    case ItemKind::Field:
      break;
  }
  // Focus is tested first, so a focused control looks focused even when it cannot be used.
  const Style style = item.focused        ? Style::Focused
                      : item.interactable ? Style::Button
                                          : Style::Disabled;
  std::string& out = NextLine(style);
  if (item.focused) focusedLine_ = static_cast<int>(lineCount_) - 1;
  // The focus mark takes the last two columns of the indentation.
  AppendIndent(out, item.depth - (item.focused ? 1 : 0));
  if (item.focused) out += "> ";
  AppendControl(out, item);
}

void TerminalView::AddHud(const HudBlock& hud, int depth) {
  // A life bar with its brackets, 26 columns. The lines below are spaced so that player 2's part
  // starts 34 columns after the indentation: 28 + 6 for names and timer, 26 + 8 for bars and
  // rounds, 24 + 10 for poses and alerts. Change one of these sums and the others must follow.
  constexpr std::size_t kColumn = kHudBar + 2;
  {
    std::string& out = NextLine(Style::Title);
    AppendIndent(out, depth);
    std::size_t from = out.size();
    out += hud.name1;
    PadFrom(out, from, kColumn + 2);
    from = out.size();
    out += hud.timer;
    PadFrom(out, from, 4 + 2);
    out += hud.name2;
  }
  {
    std::string& out = NextLine(Style::Normal);
    AppendIndent(out, depth);
    // A hidden life bar leaves blanks of the same width, so the second bar keeps its place when
    // the first is not shown.
    auto bar = [&out](const HudBlock::Life& life) {
      if (life.shown)
        AppendBar(out, life.fraction, kHudBar);
      else
        out.append(kColumn, ' ');
    };
    bar(hud.life1);
    out.append(2 + 4 + 2, ' ');
    bar(hud.life2);
  }
  {
    std::string& out = NextLine(Style::Normal);
    AppendIndent(out, depth);
    const std::size_t from = out.size();
    AppendRounds(out, hud.rounds1);
    PadFrom(out, from, kColumn);
    out.append(8, ' ');
    AppendRounds(out, hud.rounds2);
  }
  if (hud.fighting) {
    // The fighters on the stage, player 1 as 1 and player 2 as 2: a fighter in the air on
    // the line above the floor.
    constexpr int kWidth = 2 * kHudBar + 8;
    // Maps a position from 0 to 1 onto the 56 stage columns, 0 to 55; 0.5 gives 27.5, rounded to
    // 28. The clamp matters because the result indexes straight into the line.
    auto column = [](float at) {
      return static_cast<std::size_t>(
          std::clamp(static_cast<int>(std::lround(at * (kWidth - 1))), 0, kWidth - 1));
    };
    // A lift of up to 0.02 still counts as standing. Each fighter is then drawn on exactly one of
    // the two stage lines.
    const bool air1 = hud.figure1.lift > 0.02f, air2 = hud.figure2.lift > 0.02f;
    {
      // The upper line is written even with nobody in the air, so the display does not change
      // height when a fighter jumps.
      std::string& out = NextLine(Style::Dim);
      AppendIndent(out, depth);
      // Stands above the left '|' of the floor, so that both lines share the same columns.
      out += ' ';
      const std::size_t stage = out.size();
      out.append(kWidth, ' ');
      if (air1) out[stage + column(hud.stage1)] = '1';
      if (air2) out[stage + column(hud.stage2)] = '2';
    }
    {
      std::string& out = NextLine(Style::Dim);
      AppendIndent(out, depth);
      out += '|';
      const std::size_t stage = out.size();
      out.append(kWidth, '_');
      out += '|';
      if (!air1) out[stage + column(hud.stage1)] = '1';
      // Player 2 is written last, so its mark is the one seen when both stand in the same column.
      if (!air2) out[stage + column(hud.stage2)] = '2';
    }
    {
      // What each one is doing, and what flashes on it.
      std::string& out = NextLine(Style::Normal);
      AppendIndent(out, depth);
      const std::size_t from = out.size();
      AppendPose(out, '1', hud.figure1);
      PadFrom(out, from, kHudBar + 10);
      AppendPose(out, '2', hud.figure2);
    }
  }
  // One alert is enough for the line; an empty first alert is still padded, which keeps player 2's
  // on its own side.
  if (!hud.alert1.empty() || !hud.alert2.empty()) {
    std::string& out = NextLine(Style::Alert);
    AppendIndent(out, depth);
    const std::size_t from = out.size();
    out += hud.alert1;
    PadFrom(out, from, kHudBar + 10);
    out += hud.alert2;
  }
  if (!hud.mainAlert.empty()) {
    std::string& out = NextLine(Style::Alert);
    AppendIndent(out, depth);
    out += "  >> ";
    out += hud.mainAlert;
    out += " <<";
  }
  if (!hud.info.empty()) {
    std::string& out = NextLine(Style::Normal);
    AppendIndent(out, depth);
    out += hud.info;
  }
  if (hud.training.shown) {
    const HudBlock::Training& t = hud.training;
    // Walks over pointers to the texts, which avoids copies and lets the inputs be recognised by
    // address to get their label. Empty texts take no line.
    for (const std::string* text : {&t.inputs, &t.move, &t.result, &t.dummy}) {
      if (text->empty()) continue;
      std::string& out = NextLine(Style::Dim);
      AppendIndent(out, depth);
      if (text == &t.inputs) out += "inputs: ";
      out += *text;
    }
  }
}

void TerminalView::AddAd(const ScreenView& view) {
  const AdOverlay& ad = view.Ad();
  // No NextLine call here sets a focused line, so it stays at the -1 that Layout assigned.
  NextLine(Style::Alert).append(48, '=');
  {
    std::string& out = NextLine(Style::Title);
    out += "  AD  ";
    out += AdNetworkName(ad.network);
    out += ' ';
    out += AdFormatName(ad.format);
    // Without a placement the parentheses are left out too.
    if (!ad.placement.empty()) {
      out += " (";
      out += ad.placement;
      out += ')';
    }
  }
  NextLine(Style::Normal);
  for (const AdOverlay::Action& action : AdOverlay::Actions()) {
    std::string& out = NextLine(Style::Button);
    out += "  [";
    out += action.key;
    out += "] ";
    out += action.label;
  }
  NextLine(Style::Alert).append(48, '=');
}

}  // namespace ringside
