// Scenario commands of a drawn run: clicks through SDL's event queue at what is drawn,
// screenshots, and checks of the drawn colours.
#include <filesystem>

#include "platform/engine/EngineAll.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"
#include "view/AdOverlay.h"
#include "window/SdlWindow.h"
#include "window/WindowHost.h"
#include "window/WindowScenario.h"

namespace ringside {
namespace {

// Where a widget was drawn in the frame just drawn: as an item, or as a part of the HUD.
std::optional<ScreenRect> DrawnRect(const WindowHost& host, const GameObject& object) {
  // The painter's record names an item by its index in the view's list, so the index is checked
  // against that list before use. The object is matched by identity, and Locate is asked only when
  // no drawn item belongs to it.
  const auto items = host.view().Items();
  for (const WindowPainter::Drawn& drawn : host.painter().DrawnItems())
    if (drawn.item < items.size() && items[drawn.item].object.Get() == &object) return drawn.rect;
  return host.view().Locate(object);
}

// An empty string accepts the line and any other text is the complaint. Only the form is checked
// here: whether the path or the ad's action exists is found out when RunClick runs.
std::string CheckClick(const ScenarioLine& line) {
  double x, y;
  if (line.args.size() == 1) return {};
  if (line.args.size() == 2 && line.args[0].text == "ad") return {};
  if (line.args.size() == 2 && ParseNumber(line.args[0].text, x) &&
      ParseNumber(line.args[1].text, y))
    return {};
  return "expected an object path, X and Y in pixels, or ad and an action (watch, skip...)";
}

// Takes the forms in CheckClick's order: "ad" first, so that two arguments still left are
// coordinates, and a single one is a path.
void RunClick(ScenarioContext& ctx, const ScenarioLine& line) {
  ctx.EnsureStarted();
  WindowScenario& drawn = WindowScenario::Of(ctx, "click");
  if (line.args.size() == 2 && line.args[0].text == "ad") {
    // An action of the full-screen ad by its key or its whole label.
    const std::string& word = line.args[1].text;
    WindowHost& host = drawn.DrawnHost();
    const auto actions = AdOverlay::Actions();
    const auto buttons = host.painter().AdButtons();
    // Actions and buttons are paired by index, as WindowHost::PointerDown pairs them, and the
    // shorter list ends the loop, so with no buttons drawn nothing matches. A one-character word
    // may be an action's key; a longer one must equal the whole label.
    for (std::size_t i = 0; i < actions.size() && i < buttons.size(); ++i)
      if (word == actions[i].label || (word.size() == 1 && word[0] == actions[i].key)) {
        drawn.ClickAt(buttons[i].CentreX(), buttons[i].CentreY());
        return;
      }
    throw ScenarioFailure(buttons.empty() ? "no full-screen ad is drawn"
                                          : "the ad has no action " + word);
  }
  if (line.args.size() == 2) {
    // A click at bare coordinates claims nothing about what lies there, so what it reached is not
    // checked, unlike a click on a path.
    drawn.ClickAt(std::stof(line.args[0].text), std::stof(line.args[1].text));
    return;
  }
  const std::string& path = line.args[0].text;
  GameObject* object = &ctx.RequireObject(path);
  WindowHost& host = drawn.DrawnHost();
  const std::optional<ScreenRect> rect = DrawnRect(host, *object);
  // A rectangle alone is not enough: the object must also be active in the hierarchy, otherwise
  // the command fails before any click is sent.
  if (!rect || !object->activeInHierarchy()) throw ScenarioFailure(path + " is not drawn");
  // Copied before the click, because the press may destroy the object and leave the pointer
  // dangling.
  const std::string wanted = object->Path();
  // PointerDown clears the last pressed path before looking for a hit, so an earlier press cannot
  // pass for this one. While a full-screen ad is shown, HitAt considers only its buttons, so the
  // path stays empty and the click is reported as reaching nothing.
  drawn.ClickAt(rect->CentreX(), rect->CentreY());
  // What is drawn there is what the click reached, or the script says what was.
  if (host.LastPressed() != wanted)
    throw ScenarioFailure("the click at the centre of " + path + " (" +
                          std::to_string(static_cast<int>(rect->CentreX())) + ", " +
                          std::to_string(static_cast<int>(rect->CentreY())) + ") reached " +
                          (host.LastPressed().empty() ? "nothing" : host.LastPressed()));
}

void RunScreenshot(ScenarioContext& ctx, const ScenarioLine& line) {
  ctx.EnsureStarted();
  WindowScenario& drawn = WindowScenario::Of(ctx, "screenshot");
  const std::filesystem::path file = line.args[0].text;
  std::error_code ec;
  // A bare file name has no folder to make. An error here is not reported at once: if the folder
  // is really missing, writing the picture fails below and gives the reason.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  drawn.DrawnHost();
  std::string error;
  // Saved before Present, since SDL does not promise that the drawn pixels survive
  // SDL_RenderPresent.
  if (!drawn.window().SavePng(file.string(), error))
    throw ScenarioFailure("cannot write " + file.string() + ": " + error);
  drawn.Present();
}

std::string CheckColour(const ScenarioLine& line) {
  const std::size_t n = line.args.size();
  // TARGET COLOUR [TOLERANCE], TARGET being a path, fighter1, fighter2 or X Y W H.
  std::size_t colour = n >= 5 ? 4 : 1;
  // Four arguments fit neither form: a named target takes two or three, a region five or six.
  if (n != 2 && n != 3 && n != 5 && n != 6) return "expected a target, a colour and a tolerance";
  if (n == 3 && Color::Parse(line.args[1].text)) colour = 1;
  if (!Color::Parse(line.args[colour].text))
    return "the colour must be \"#RRGGBB\" (quoted: # starts a comment)";
  double number;
  // The loop's condition includes the region form, so a path or fighter name is never tested as a
  // number.
  for (std::size_t i = 0; colour == 4 && i < 4; ++i)
    if (!ParseNumber(line.args[i].text, number)) return "a region is X Y WIDTH HEIGHT in pixels";
  // True when exactly one argument follows the colour: 1 + 2 = 3 for a named target, 4 + 2 = 6 for
  // a region.
  if (colour + 2 == n && !ParseNumber(line.args[colour + 1].text, number))
    return "the tolerance is a number";
  return {};
}

void RunColour(ScenarioContext& ctx, const ScenarioLine& line) {
  ctx.EnsureStarted();
  WindowScenario& drawn = WindowScenario::Of(ctx, "expect colour");
  WindowHost& host = drawn.DrawnHost();
  const std::size_t colourAt = line.args.size() >= 5 ? 4 : 1;
  // Dereferenced without a test, which relies on CheckColour having parsed the same argument; the
  // index must be chosen alike in both.
  const Color colour = *Color::Parse(line.args[colourAt].text);
  // Without a tolerance argument, 24 is used.
  const int tolerance =
      colourAt + 2 == line.args.size() ? std::stoi(line.args[colourAt + 1].text) : 24;
  ScreenRect rect;
  std::string what = line.args[0].text;
  if (colourAt == 4) {
    rect = {std::stof(line.args[0].text), std::stof(line.args[1].text),
            std::stof(line.args[2].text), std::stof(line.args[3].text)};
    what = "the region";
  } else if (what == "fighter1" || what == "fighter2") {
    // A width of zero or less means the figure was not drawn. The two fighter names are tested
    // before paths, so they never reach RequireObject.
    rect = host.painter().FigureRect(what == "fighter1" ? 1 : 2);
    if (rect.width <= 0) throw ScenarioFailure(what + " is not drawn");
  } else {
    const std::optional<ScreenRect> found = DrawnRect(host, ctx.RequireObject(what));
    if (!found) throw ScenarioFailure(what + " is not drawn");
    rect = *found;
  }
  Color closest;
  // Measured before Present for the same reason as a screenshot; `closest` is kept for the failure
  // message.
  const float share = drawn.ShareOf(rect, colour, tolerance, closest);
  drawn.Present();
  // A colour "shows" where it covers a noticeable part, not a stray pixel.
  if (share < 0.02f) {
    char seen[64];
    std::snprintf(seen, sizeof seen, "#%02x%02x%02x", closest.r, closest.g, closest.b);
    // The share becomes a percentage cut to tenths: 0.0153 gives 15, then 1.5, printed as "1.50"
    // after four characters are kept.
    throw ScenarioFailure(what + " shows no " + line.args[colourAt].text + " (" +
                          std::to_string(static_cast<int>(share * 1000) / 10.0).substr(0, 4) +
                          "% within " + std::to_string(tolerance) + "; the closest is " + seen +
                          ")");
  }
}

void RunWindowState(ScenarioContext& ctx, const ScenarioLine& line) {
  ctx.EnsureStarted();
  WindowScenario& drawn = WindowScenario::Of(ctx, "expect window");
  const bool closed = drawn.DrawnHost().QuitRequested();
  drawn.Present();
  // Anything but "closed" counts as open here, so the command's check must admit only those two
  // words.
  if (closed != (line.args[0].text == "closed"))
    throw ScenarioFailure(closed ? "the window has closed" : "the window is still open");
}

void RunBrowsed(ScenarioContext& ctx, const ScenarioLine& line) {
  ctx.EnsureStarted();
  const std::string& browsed = WindowScenario::Of(ctx, "expect browsed").browsed();
  // A substring is enough, so a script can name just the telling part of an address.
  if (browsed.find(line.args[0].text) == std::string::npos)
    throw ScenarioFailure(browsed.empty() ? "no address went to the browser"
                                          : "the browser was given " + browsed);
}

void RunKey(ScenarioContext& ctx, const ScenarioLine& line) {
  ctx.EnsureStarted();
  WindowScenario& drawn = WindowScenario::Of(ctx, "key");
  if (!drawn.KeyPress(line.args[0].text))
    throw ScenarioFailure("no key named " + line.args[0].text + " (SDL's names: Right, Return, a)");
}

}  // namespace

RINGSIDE_SCENARIO_COMMAND(expect_window,
                          {"expect window", "expect window open|closed",
                           [](const ScenarioLine& l) {
                             return l.args.size() == 1 &&
                                            (l.args[0].text == "open" || l.args[0].text == "closed")
                                        ? std::string()
                                        : std::string("expected open or closed");
                           },
                           RunWindowState})
RINGSIDE_SCENARIO_COMMAND(expect_browsed, {"expect browsed", "expect browsed \"TEXT\"",
                                           [](const ScenarioLine& l) {
                                             // Quotes are required because an unquoted # starts a
                                             // comment, which would cut an address short.
                                             return l.args.size() == 1 && l.args[0].quoted
                                                        ? std::string()
                                                        : std::string("expected one quoted text");
                                           },
                                           RunBrowsed})
RINGSIDE_SCENARIO_COMMAND(key, {"key", "key NAME",
                                [](const ScenarioLine& l) { return ExpectArgs(l, 1); }, RunKey})
RINGSIDE_SCENARIO_COMMAND(click, {"click", "click PATH | click X Y | click ad KEY|\"LABEL\"",
                                  CheckClick, RunClick})
RINGSIDE_SCENARIO_COMMAND(screenshot,
                          {"screenshot", "screenshot FILE",
                           [](const ScenarioLine& l) { return ExpectArgs(l, 1); }, RunScreenshot})
RINGSIDE_SCENARIO_COMMAND(expect_colour,
                          {"expect colour",
                           "expect colour PATH|fighter1|fighter2|X Y W H \"#RRGGBB\" [TOLERANCE]",
                           CheckColour, RunColour})

}  // namespace ringside
