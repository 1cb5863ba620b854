// Scenario commands of the simulated ad backend.
#include <cmath>
#include <limits>

#include "platform/ads/AdBackend.h"
#include "platform/ads/AdSimulator.h"
#include "platform/engine/Engine.h"
#include "scenario/ScenarioCommands.h"
#include "scenario/ScenarioContext.h"

namespace ringside {
namespace {

// Turns a missing backend into a scenario failure, so the commands below can use the reference
// without a null test.
AdBackend& Backend(ScenarioContext& ctx) {
  AdBackend* backend = ctx.device().backends().Get<AdBackend>();
  if (!backend) throw ScenarioFailure("no simulated ad backend installed");
  return *backend;
}

// Like the other checks here, returns an empty string for good input and the problem otherwise.
// The commands dereference AdNetworkNamed without a test, so they rely on this check having
// passed.
std::string CheckNetwork(const std::string& text) {
  return AdNetworkNamed(text) ? "" : "the network must be admob, mediation or video";
}

// ad NETWORK FORMAT|PLACEMENT fill|nofill [after SECONDS]
std::string CheckAnswer(const ScenarioLine& l) {
  // The delay is two words, "after" and a number, so the count is 3 or 5 and a lone "after" is
  // refused. The second argument may be a format or a placement name, so its text is not checked.
  if (l.args.size() != 3 && l.args.size() != 5) return "expected NETWORK FORMAT fill|nofill";
  if (auto problem = CheckNetwork(l.args[0].text); !problem.empty()) return problem;
  if (l.args[2].text != "fill" && l.args[2].text != "nofill") return "expected fill or nofill";
  double seconds;
  // The order of the tests matters: ParseNumber has to fill seconds before it is compared with 0.
  // A delay of 0 is accepted.
  if (l.args.size() == 5 &&
      (l.args[3].text != "after" || !ParseNumber(l.args[4].text, seconds) || seconds < 0))
    return "expected 'after SECONDS'";
  return {};
}

// Shared by "ad viewer" and "ad decide", which both dereference ViewerActionNamed on this argument
// afterwards.
std::string CheckViewer(const ScenarioLine& l) {
  if (l.args.size() != 1 || !ViewerActionNamed(l.args[0].text))
    return "expected finish, skip, fail, tap or leave";
  return {};
}

// ad banner admob|mediation tap|leave
std::string CheckBannerTap(const ScenarioLine& l) {
  if (l.args.size() != 2) return "expected admob|mediation tap|leave";
  if (l.args[0].text != "admob" && l.args[0].text != "mediation")
    return "the network must be admob or mediation (the video network shows no banner here)";
  // Narrower than CheckViewer: finish, skip and fail are refused for a banner.
  if (l.args[1].text != "tap" && l.args[1].text != "leave") return "expected tap or leave";
  return {};
}

// ad reward-item admob|mediation "ITEM" AMOUNT
std::string CheckRewardItem(const ScenarioLine& l) {
  double amount;
  // The item has to be in quotes, so a bare word in its place is refused even when the count is
  // right.
  if (l.args.size() != 3 || !l.args[1].quoted || !ParseNumber(l.args[2].text, amount))
    return "expected admob|mediation \"ITEM\" AMOUNT";
  if (l.args[0].text != "admob" && l.args[0].text != "mediation")
    return "the network must be admob or mediation";
  // For admob this is the only limit on the number, so 2.5 is accepted there.
  if (!std::isfinite(amount)) return "the amount must be a number";
  // A mediation amount has to be whole and fit an int: 2.5 and 2147483648 are refused, -3 is
  // accepted. The test on the absolute value also refuses -2147483648, although an int could hold
  // it.
  if (l.args[0].text == "mediation" &&
      (amount != std::trunc(amount) || std::fabs(amount) > std::numeric_limits<int>::max()))
    return "a mediation placement's amount is a whole number";
  return {};
}

// ad throw NETWORK CALL "MESSAGE"|off
std::string CheckThrow(const ScenarioLine& l) {
  // The quotes tell a message from the keyword: "off" in quotes is a message to throw, while a
  // bare off clears the failure. The name of the call is not checked.
  if (l.args.size() != 3 || (!l.args[2].quoted && l.args[2].text != "off"))
    return "expected NETWORK CALL \"MESSAGE\" or NETWORK CALL off";
  return CheckNetwork(l.args[0].text);
}

// For commands with exactly one argument and two possible words. The commands then compare with
// only one of the words and take anything else as the other.
std::string CheckChoice(const ScenarioLine& l, const char* a, const char* b) {
  if (l.args.size() != 1 || (l.args[0].text != a && l.args[0].text != b))
    return std::string("expected ") + a + " or " + b;
  return {};
}

// Only the wording of the error message. The accepted names are in the list inside CheckStat, and
// StatValue maps them to counters, so a new field has to be added in all three places.
const char* const kStatFields = "loads, filled, nofill, shows, rewards, clicks or live";

std::string CheckStat(const ScenarioLine& l) {
  long long n;
  if (l.args.size() != 4) return "expected NETWORK FORMAT FIELD COUNT";
  if (auto problem = CheckNetwork(l.args[0].text); !problem.empty()) return problem;
  if (!AdFormatNamed(l.args[1].text)) return "the format must be banner, interstitial or rewarded";
  static const std::vector<std::string> fields = {"loads",   "filled", "nofill", "shows",
                                                  "rewards", "clicks", "live"};
  if (std::find(fields.begin(), fields.end(), l.args[2].text) == fields.end())
    return std::string("the field must be ") + kStatFields;
  // The number is parsed only to validate it; expect ads compares the text itself.
  if (!ParseInt(l.args[3].text, n)) return "the count must be an integer";
  return {};
}

// The live count comes from its own query, and the other fields are read from one AdStats value.
// The last return serves "rewards" but would also catch an unknown name, so it depends on
// CheckStat having refused those.
int StatValue(const AdBackend& backend, AdNetwork network, AdFormat format,
              const std::string& field) {
  if (field == "live") return backend.Live(network, format);
  AdStats s = backend.Stats(network, format);
  if (field == "loads") return s.loadsRequested;
  if (field == "filled") return s.filled;
  if (field == "nofill") return s.notFilled;
  if (field == "shows") return s.shows;
  if (field == "clicks") return s.clicks;
  return s.rewards;
}

}  // namespace

RINGSIDE_SCENARIO_COMMAND(
    ad_answer, {"ad", "ad admob|mediation|video FORMAT|PLACEMENT fill|nofill [after SECONDS]",
                CheckAnswer, [](ScenarioContext& ctx, const ScenarioLine& line) {
                  std::optional<double> latency;
                  // Without "after SECONDS" the latency stays empty, which is different from
                  // passing a delay of 0. The argument count alone decides, since CheckAnswer has
                  // already verified the two extra words.
                  if (line.args.size() == 5) latency = std::stod(line.args[4].text);
                  Backend(ctx).SetAnswer(*AdNetworkNamed(line.args[0].text), line.args[1].text,
                                         line.args[2].text == "fill", latency);
                }})

RINGSIDE_SCENARIO_COMMAND(ad_viewer,
                          {"ad viewer", "ad viewer finish|skip|fail|tap|leave", CheckViewer,
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             Backend(ctx).SetNextViewer(*ViewerActionNamed(line.args[0].text));
                           }})

// The player decides every full-screen ad from now on (on) or the settings do (off).
RINGSIDE_SCENARIO_COMMAND(ad_player,
                          {"ad player", "ad player on|off",
                           [](const ScenarioLine& l) { return CheckChoice(l, "on", "off"); },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             // "on" passes an empty optional, meaning no default action, and "off"
                             // makes Finish the default. Finish is wrapped in std::optional
                             // because nullopt and a bare ViewerAction have no common type for the
                             // conditional.
                             Backend(ctx).SetDefaultViewer(
                                 line.args[0].text == "on" ? std::nullopt
                                                           : std::optional(ViewerAction::Finish));
                           }})

// What the player does with the ad waiting for them.
RINGSIDE_SCENARIO_COMMAND(ad_decide,
                          {"ad decide", "ad decide finish|skip|fail|tap|leave", CheckViewer,
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             // A false result means that no show was pending. Failing here stops a
                             // scenario from going on as if its decision had taken effect.
                             if (!Backend(ctx).AnswerPendingShow(
                                     *ViewerActionNamed(line.args[0].text)))
                               throw ScenarioFailure("no ad is waiting for the player");
                           }})

RINGSIDE_SCENARIO_COMMAND(ad_reward,
                          {"ad reward", "ad reward before-close|after-close",
                           [](const ScenarioLine& l) {
                             return CheckChoice(l, "before-close", "after-close");
                           },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             // CheckChoice admits only the two words, so a false value here means
                             // before-close.
                             Backend(ctx).SetRewardAfterClose(line.args[0].text == "after-close");
                           }})

RINGSIDE_SCENARIO_COMMAND(ad_thread,
                          {"ad admob-thread", "ad admob-thread on|off",
                           [](const ScenarioLine& l) { return CheckChoice(l, "on", "off"); },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             Backend(ctx).SetAdMobEventThread(line.args[0].text == "on");
                           }})

// The viewer taps the banner that network shows now (leave: and leaves the app from it).
RINGSIDE_SCENARIO_COMMAND(ad_banner,
                          {"ad banner", "ad banner admob|mediation tap|leave", CheckBannerTap,
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             // The simulator is looked up among the engine's services, unlike the
                             // backend, which comes from the device, so starting comes before the
                             // lookup.
                             ctx.EnsureStarted();
                             auto* simulator = ctx.engine().services().Get<AdSimulator>();
                             const ViewerAction action = *ViewerActionNamed(line.args[1].text);
                             // A missing simulator and a tap that TapBanner turns down end in the
                             // same failure message.
                             if (!simulator ||
                                 !simulator->TapBanner(*AdNetworkNamed(line.args[0].text), action))
                               throw ScenarioFailure("no " + line.args[0].text +
                                                     " banner is on screen");
                           }})

// What a network's rewarded videos pay from now on.
RINGSIDE_SCENARIO_COMMAND(ad_reward_item,
                          {"ad reward-item", "ad reward-item admob|mediation \"ITEM\" AMOUNT",
                           CheckRewardItem, [](ScenarioContext& ctx, const ScenarioLine& line) {
                             // stod yields a double for both networks. For mediation,
                             // CheckRewardItem has already made sure that it is a whole number
                             // within the range of int.
                             Backend(ctx).SetReward(
                                 *AdNetworkNamed(line.args[0].text),
                                 {line.args[1].text, std::stod(line.args[2].text)});
                           }})

// An SDK call that throws MESSAGE from now on (off: it works again).
RINGSIDE_SCENARIO_COMMAND(ad_throw,
                          {"ad throw", "ad throw NETWORK CALL \"MESSAGE\"|off", CheckThrow,
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             // Left empty for off, which removes the failure. Testing the quoted
                             // flag and not the text keeps a quoted "off" usable as a message.
                             std::optional<std::string> message;
                             if (line.args[2].quoted) message = line.args[2].text;
                             Backend(ctx).SetFailingCall(*AdNetworkNamed(line.args[0].text),
                                                         line.args[1].text, message);
                           }})

RINGSIDE_SCENARIO_COMMAND(ad_interstitial_reward,
                          {"ad mediation-interstitial-reward",
                           "ad mediation-interstitial-reward on|off",
                           [](const ScenarioLine& l) { return CheckChoice(l, "on", "off"); },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             Backend(ctx).SetMediationInterstitialRewarded(line.args[0].text ==
                                                                           "on");
                           }})

RINGSIDE_SCENARIO_COMMAND(
    expect_ads,
    {"expect ads", "expect ads NETWORK FORMAT loads|filled|nofill|shows|rewards|clicks|live N",
     CheckStat, [](ScenarioContext& ctx, const ScenarioLine& line) {
       int seen = StatValue(Backend(ctx), *AdNetworkNamed(line.args[0].text),
                            *AdFormatNamed(line.args[1].text), line.args[2].text);
       // The count is compared as text, so it has to be written the way to_string prints it: 3
       // matches a count of three, 03 does not.
       if (std::to_string(seen) != line.args[3].text)
         throw ScenarioFailure("expected " + line.args[0].text + " " + line.args[1].text + " " +
                               line.args[2].text + " " + line.args[3].text + ", saw " +
                               std::to_string(seen));
     }})

// expect adcall NETWORK "CALL" N: the SDK received that call N times so far.
RINGSIDE_SCENARIO_COMMAND(
    expect_adcall, {"expect adcall", "expect adcall NETWORK \"CALL\" N",
                    [](const ScenarioLine& l) {
                      // n is needed only as the output of ParseInt; the comparison later uses the
                      // text of the argument.
                      long long n;
                      if (l.args.size() != 3 || !l.args[1].quoted || !ParseInt(l.args[2].text, n))
                        return std::string("expected NETWORK \"CALL\" COUNT");
                      return CheckNetwork(l.args[0].text);
                    },
                    [](ScenarioContext& ctx, const ScenarioLine& line) {
                      AdNetwork network = *AdNetworkNamed(line.args[0].text);
                      int seen = Backend(ctx).CallCount(network, line.args[1].text);
                      if (std::to_string(seen) != line.args[2].text) {
                        // The list of calls is gathered only on a mismatch. It goes into the
                        // message one call per line, so a misspelt call name can be compared with
                        // what was really received.
                        std::string calls;
                        for (const std::string& c : Backend(ctx).Calls(network))
                          calls += "\n    " + c;
                        throw ScenarioFailure("expected " + line.args[2].text + " calls \"" +
                                              line.args[1].text + "\", saw " +
                                              std::to_string(seen) + "; calls so far:" + calls);
                      }
                    }})

}  // namespace ringside

namespace ringside {

// The store stops game time while it is open.
RINGSIDE_SCENARIO_COMMAND(expect_timescale,
                          {"expect timescale", "expect timescale NUMBER",
                           [](const ScenarioLine& l) {
                             double v;
                             if (l.args.size() != 1 || !ParseNumber(l.args[0].text, v))
                               return std::string("expected a number");
                             // An empty std::string reports no problem, and its type matches the
                             // other return, as the deduced return type requires.
                             return std::string();
                           },
                           [](ScenarioContext& ctx, const ScenarioLine& line) {
                             double seen = ctx.engine().timeScale();
                             // The comparison is exact, with no tolerance. A value such as 0.5
                             // matches only if the engine holds that same double, and since
                             // to_string prints six decimals, two values that differ by less can
                             // look equal in the message.
                             if (seen != std::stod(line.args[0].text))
                               throw ScenarioFailure("expected time scale " + line.args[0].text +
                                                     ", saw " + std::to_string(seen));
                           }})

}  // namespace ringside
