// Scenario commands that move sliders and flip toggles as a player does, read them back,
// and check what the game has played.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/EngineAll.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"

namespace ringside {
namespace {

// Finds the object, then its component of type W, and fails with a separate message for each.
// `what` only words the second message.
template <class W>
W& WidgetAt(ScenarioContext& ctx, const std::string& path, const char* what) {
  auto* widget = ctx.RequireObject(path).GetComponent<W>();
  if (!widget) throw ScenarioFailure(path + " has no " + what);
  return *widget;
}

// std::to_string writes six decimals, which are trimmed for messages: 0.5 goes from "0.500000" to
// "0.5". For 100 the trimming stops at the point, leaving "100.", and the next step drops the
// point, so the zeros of the whole part survive.
std::string Number(float v) {
  std::string text = std::to_string(v);
  text.erase(text.find_last_not_of('0') + 1);
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Sliders hold floats and scripts give doubles: 0.1 stored as a float is slightly off 0.1 as a
// double, so an exact comparison would fail.
bool Close(double a, double b) { return std::fabs(a - b) < 1e-4; }

}  // namespace

// Like a drag by the player: clamped by the slider, its listener told of a change.
RINGSIDE_SCENARIO_COMMAND(slide, {"slide", "slide PATH VALUE",
                                  [](const ScenarioLine& l) {
                                    // Only proves that the text is a number; the run step parses
                                    // it again for its value.
                                    double v = 0;
                                    if (l.args.size() != 2 || !ParseNumber(l.args[1].text, v))
                                      return std::string("expected a path and a number");
                                    return std::string();
                                  },
                                  [](ScenarioContext& ctx, const ScenarioLine& line) {
                                    ctx.EnsureStarted();
                                    double v = 0;
                                    ParseNumber(line.args[1].text, v);
                                    // Looked up before the activity test, so a wrong path or a
                                    // missing slider fails even where the drag would be ignored.
                                    auto& slider =
                                        WidgetAt<Slider>(ctx, line.args[0].text, "slider");
                                    // A player cannot drag a hidden slider, so the line passes and
                                    // changes nothing. Follow it with `expect slider` where the
                                    // change matters.
                                    if (!slider.gameObject().activeInHierarchy()) return;
                                    slider.SetValue(static_cast<float>(v));
                                  }})

RINGSIDE_SCENARIO_COMMAND(toggle, {"toggle", "toggle PATH",
                                   [](const ScenarioLine& l) { return ExpectArgs(l, 1); },
                                   [](ScenarioContext& ctx, const ScenarioLine& line) {
                                     ctx.EnsureStarted();
                                     auto& toggle =
                                         WidgetAt<Toggle>(ctx, line.args[0].text, "toggle");
                                     // As with `slide`, a toggle that is not active in the
                                     // hierarchy is left alone without a failure.
                                     if (!toggle.gameObject().activeInHierarchy()) return;
                                     // The command names no target state, so the outcome depends
                                     // on the state before; `expect toggle` pins it down.
                                     toggle.Switch();
                                   }})

RINGSIDE_SCENARIO_COMMAND(
    expect_slider,
    {"expect slider", "expect slider PATH MIN MAX VALUE [whole]",
     [](const ScenarioLine& l) {
       // One variable takes all three numbers in turn, since only their form matters here.
       double v = 0;
       if (l.args.size() < 4 || l.args.size() > 5 || !ParseNumber(l.args[1].text, v) ||
           !ParseNumber(l.args[2].text, v) || !ParseNumber(l.args[3].text, v) ||
           (l.args.size() == 5 && l.args[4].text != "whole"))
         return std::string("expected a path, minimum, maximum, value and optionally whole");
       return std::string();
     },
     [](ScenarioContext& ctx, const ScenarioLine& line) {
       double lo = 0, hi = 0, value = 0;
       ParseNumber(line.args[1].text, lo);
       ParseNumber(line.args[2].text, hi);
       ParseNumber(line.args[3].text, value);
       // The word only adds a demand: without it, a slider limited to whole numbers passes too.
       const bool whole = line.args.size() == 5;
       auto& s = WidgetAt<Slider>(ctx, line.args[0].text, "slider");
       // Range and value are checked together, and the message shows everything that was seen, so
       // one run tells which part differs.
       if (!Close(s.minValue, lo) || !Close(s.maxValue, hi) || !Close(s.value(), value) ||
           (whole && !s.wholeNumbers))
         throw ScenarioFailure("expected slider " + line.args[1].text + ".." + line.args[2].text +
                               " at " + line.args[3].text + (whole ? " whole" : "") + ", saw " +
                               Number(s.minValue) + ".." + Number(s.maxValue) + " at " +
                               Number(s.value()) + (s.wholeNumbers ? " whole" : ""));
     }})

RINGSIDE_SCENARIO_COMMAND(
    expect_toggle, {"expect toggle", "expect toggle PATH on|off",
                    [](const ScenarioLine& l) {
                      // Admitting just these two words lets the run step read whatever is not "on"
                      // as "off".
                      if (l.args.size() != 2 || (l.args[1].text != "on" && l.args[1].text != "off"))
                        return std::string("expected a path and on or off");
                      return std::string();
                    },
                    [](ScenarioContext& ctx, const ScenarioLine& line) {
                      const bool want = line.args[1].text == "on";
                      if (WidgetAt<Toggle>(ctx, line.args[0].text, "toggle").isOn() != want)
                        throw ScenarioFailure(line.args[0].text + " is not " + line.args[1].text);
                    }})

// Whether the audio log holds that music, sound or one-shot clip (a button's click) since
// the application started.
RINGSIDE_SCENARIO_COMMAND(
    expect_played,
    {"expect played", "expect played music|sound|oneshot \"CLIP\"",
     [](const ScenarioLine& l) {
       // The clip must stand in quotes, so a bare word is turned down before the script runs.
       if (l.args.size() != 2 ||
           (l.args[0].text != "music" && l.args[0].text != "sound" &&
            l.args[0].text != "oneshot") ||
           !l.args[1].quoted)
         return std::string("expected music, sound or oneshot and a quoted clip name");
       return std::string();
     },
     [](ScenarioContext& ctx, const ScenarioLine& line) {
       ctx.EnsureStarted();
       const std::string& kindName = line.args[0].text;
       // The last case can stand for "oneshot" without a test because the check admits no fourth
       // word.
       const auto kind = kindName == "music"   ? AudioLog::Kind::Music
                         : kindName == "sound" ? AudioLog::Kind::Sound
                                               : AudioLog::Kind::OneShot;
       const AudioLog::View entries = ctx.engine().audio().Entries();
       // Kind and clip name must both match one entry, the name exactly. Nothing is consumed, so
       // the same line can pass again later, and it cannot tell one playing from several.
       const bool seen = std::any_of(entries.begin(), entries.end(), [&](const auto& e) {
         return e.kind == kind && e.clip == line.args[1].text;
       });
       if (!seen)
         throw ScenarioFailure("no " + kindName + " \"" + line.args[1].text + "\" was played");
     }})

}  // namespace ringside
