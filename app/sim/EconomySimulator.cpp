#include "sim/EconomySimulator.h"

#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <random>
#include <sstream>
#include <thread>

#include "Application.h"
#include "platform/ads/AdBackend.h"
#include "platform/engine/EngineAll.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/fight/FightLoop.h"
#include "platform/prefs/PrefStore.h"
#include "platform/web/WebAnswers.h"
#include "progress/PrefKeys.h"
#include "rewards/WatchVideoStore.h"
#include "screens/storecheck.h"
#include "sim/MenuDriver.h"

namespace ringside {
namespace {

constexpr int kShowroomFighters = 7;

// SplitMix64: spreads the run's seed and an index into unrelated streams.
std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// A temporary data folder for one session, removed with it.
class TempFolder {
 public:
  explicit TempFolder(std::uint64_t seed) {
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    do {
      path_ = (base / fmt::format("ringside-sim-{:016x}-{:08x}", seed, rd())).string();
    } while (std::filesystem::exists(path_));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

GameObject* FindInScene(Engine& engine, std::string_view root, std::string_view child) {
  Scene* scene = engine.ActiveScene();
  if (!scene) return nullptr;
  for (const auto& object : scene->Roots()) {
    if (object->name() != root) continue;
    return child.empty() ? object.get() : object->FindChild(child);
  }
  return nullptr;
}

int RewardsShown(AdBackend* backend) {
  if (!backend) return 0;
  int rewards = 0;
  for (AdNetwork n : {AdNetwork::AdMob, AdNetwork::Mediation, AdNetwork::Video})
    rewards += backend->Stats(n, AdFormat::Rewarded).rewards;
  return rewards;
}

// One player's session: the policy drives the game through the same operations as the
// scenario commands (framework operations, the fight loop's Force commands, buttons).
class Session {
 public:
  Session(Application& app, Device& device, const PlayerPolicy& policy, std::uint64_t seed,
          SessionResult& out)
      : app_(app), device_(device), policy_(policy), rng_(seed), out_(out) {}

  void Play() {
    app_.Start();
    if (!RunToMainMenu(engine(), 60)) throw Problem("the main menu did not show");
    levelLock_ = Prefs().GetInt(keys::LevelLock, 0);
    while (Now() < policy_.sessionSeconds) {
      PlayBattle();
      if (Now() >= policy_.sessionSeconds) break;
      if (Chance(policy_.videoWatchProbability)) WatchVideo();
      if (policy_.showroomEveryBattles > 0 && out_.battles % policy_.showroomEveryBattles == 0 &&
          Prefs().GetInt(keys::Coins, 0) >= policy_.buyWhenCoinsAtLeast)
        VisitShowroom();
    }
    out_.levelReached = Prefs().GetInt(keys::LevelLock, 0);
    out_.coinsAtEnd = Prefs().GetInt(keys::Coins, 0);
    out_.gameSeconds = Now();
  }

 private:
  struct Problem : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  Engine& engine() { return app_.engine(); }
  PrefStore& Prefs() { return app_.prefs(); }
  double Now() { return engine().unscaledTime(); }
  double Uniform() { return static_cast<double>(rng_() >> 11) * 0x1.0p-53; }
  bool Chance(double p) { return Uniform() < p; }
  int Between(int low, int high) {  // inclusive
    return low + static_cast<int>(rng_() % static_cast<std::uint64_t>(high - low + 1));
  }

  FightFramework& Framework() {
    FightFramework* fw = FightFramework::Instance();
    if (!fw) throw Problem("no fight framework");
    return *fw;
  }
  bool MainMenuShown() { return ringside::MainMenuShown(engine()); }

  // Whole frames until the condition holds, at most that much game time.
  template <class Condition>
  bool WaitFor(Condition condition, double seconds) {
    const auto frames = static_cast<int>(seconds * engine().config().frameRate);
    for (int i = 0; i < frames; ++i) {
      if (condition()) return true;
      Step(1);
    }
    return condition();
  }
  void Step(int frames) {
    engine().RunFrames(static_cast<std::uint64_t>(frames));
    NoteUnlocks();
  }
  void Wait(double seconds) {
    Step(std::max(1, static_cast<int>(seconds * engine().config().frameRate + 0.5)));
  }

  void NoteUnlocks() {
    const int lock = Prefs().GetInt(keys::LevelLock, 0);
    for (; levelLock_ < lock; ++levelLock_)
      out_.unlockTimes.emplace(std::make_pair(std::string("level"), levelLock_ + 1), Now());
  }

  // A battle at the newest level, as story mode starts it; the policy decides the alerts
  // player 1 raises and who wins each round.
  void PlayBattle() {
    FightFramework& fw = Framework();
    const int level = Prefs().GetInt(keys::LevelLock, 0);
    Prefs().SetInt(keys::SelectedLevel, level);
    fw.SetGameMode(GameMode::StoryMode);
    fw.SetCPU(1, false);
    fw.SetCPU(2, true);
    const auto fighters = fw.GetSelectableCharacters(GameMode::StoryMode);
    if (fighters.size() < 2) throw Problem("fewer than two fighters");
    fw.SetPlayer1(fighters[0]);
    fw.SetPlayer2(
        fighters[static_cast<std::size_t>(Between(1, static_cast<int>(fighters.size()) - 1))]);
    fw.StartBattle(0);
    if (!WaitFor(
            [&fw] {
              FightLoop* fight = fw.GetFightLoop();
              return fight && fight->IsRunning() && fight->phase() == FightLoop::Phase::Fighting;
            },
            15))
      throw Problem("the battle did not start");
    ++out_.battles;

    int coins = Prefs().GetInt(keys::Coins, 0);
    const int alerts = Between(policy_.alertsMin, policy_.alertsMax);
    for (int i = 0; i < alerts; ++i) {
      if (FightLoop* fight = fw.GetFightLoop()) fight->ForceAlert(1, "Combo");
      Wait(0.5);
    }
    int now = Prefs().GetInt(keys::Coins, 0);
    out_.coinsFromAlerts += now - coins;
    coins = now;

    const bool won = Chance(policy_.WinProbability(level));
    for (int round = 0; round < 16; ++round) {
      FightLoop* fight = fw.GetFightLoop();
      if (!fight || !fight->IsRunning() || fight->phase() == FightLoop::Phase::BattleOver ||
          fight->phase() == FightLoop::Phase::Ended)
        break;
      fight->ForceRoundWin(won ? 1 : 2, false);
      Wait(1);
    }
    Wait(2);
    now = Prefs().GetInt(keys::Coins, 0);
    out_.coinsFromWins += now - coins;
    if (won) ++out_.wins;
    fw.StartMainMenuScreen(0);
    if (!WaitFor([this] { return MainMenuShown(); }, 30))
      throw Problem("the main menu did not come back after a battle");
  }

  // The coin store from the menu, a press on the tier's watch button, the ad, back.
  void WatchVideo() {
    WatchVideoStore* store = engine().FindObjectOfType<WatchVideoStore>(true);
    if (!store) {
      // The game scene carries no store panel yet: place the shipped one in the store.
      GameObject* parent = FindInScene(engine(), "CoinStore", {});
      if (!parent) return;
      engine().Instantiate(*engine().PrefabTemplate("CoinStorePanel"), parent);
      store = engine().FindObjectOfType<WatchVideoStore>(true);
      if (!store) return;
    }
    if (storecheck* sc = engine().FindObjectOfType<storecheck>()) sc->storeOn();
    Step(1);
    GameObject* panel = &store->gameObject();
    if (GameObject* open = panel->FindDescendant("MainPanel/OpenStore"))
      if (auto* button = open->GetComponent<Button>()) button->Click();
    Step(1);
    auto* backend = device_.backends().Get<AdBackend>();
    const int rewardsBefore = RewardsShown(backend);
    const int coins = Prefs().GetInt(keys::Coins, 0);
    if (GameObject* watch =
            panel->FindDescendant(fmt::format("VideoStore/Tier{}/Watch", policy_.videoTier)))
      if (auto* button = watch->GetComponent<Button>()) button->Click();
    Wait(5);
    out_.coinsFromVideos += Prefs().GetInt(keys::Coins, 0) - coins;
    if (RewardsShown(backend) > rewardsBefore) ++out_.videosWatched;
    if (GameObject* cancel = panel->FindDescendant("VideoStore/Cancel"))
      if (auto* button = cancel->GetComponent<Button>()) button->Click();
    if (storecheck* sc = engine().FindObjectOfType<storecheck>(true)) sc->storeOff();
    Step(1);
  }

  // The showroom: step through the fighters, press unlock on each locked one the balance
  // pays for, and go back to the game scene.
  void VisitShowroom() {
    const int coins = Prefs().GetInt(keys::Coins, 0);
    engine().LoadScene("Showroom");
    Wait(1);
    for (int i = 0; i <= kShowroomFighters; ++i) {
      GameObject* unlock = FindInScene(engine(), "Canvas", "Unlock");
      if (unlock && unlock->activeInHierarchy())
        if (auto* button = unlock->GetComponent<Button>()) button->Click();
      Step(1);
      for (int k = 1; k <= kShowroomFighters; ++k) {
        const auto name = std::make_pair(std::string("fighter"), k);
        if (!out_.unlockTimes.count(name) && Prefs().GetInt(keys::CharacterKey(k), 0) != 0) {
          out_.unlockTimes.emplace(name, Now());
          ++out_.fightersBought;
        }
      }
      if (GameObject* right = FindInScene(engine(), "Canvas", "Right"))
        if (auto* button = right->GetComponent<Button>()) button->Click();
      Wait(0.25);
    }
    out_.coinsSpent += coins - Prefs().GetInt(keys::Coins, 0);
    engine().LoadScene("Game");
    if (!RunToMainMenu(engine(), 60))
      throw Problem("the main menu did not come back after the showroom");
  }

  Application& app_;
  Device& device_;
  const PlayerPolicy& policy_;
  std::mt19937_64 rng_;
  SessionResult& out_;
  int levelLock_ = 0;
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

EconomySimulator::EconomySimulator(Settings settings, PlayerPolicy policy)
    : settings_(std::move(settings)),
      policy_(std::move(policy)),
      prototypes_(Application::Prototypes(settings_)) {}

std::uint64_t EconomySimulator::SessionSeed(std::uint64_t seed, int index) {
  return Mix(Mix(seed) ^ static_cast<std::uint64_t>(index));
}

SessionResult EconomySimulator::RunSession(std::uint64_t seed, int index) const {
  const std::uint64_t sessionSeed = SessionSeed(seed, index);
  SessionResult result;
  TempFolder folder(sessionSeed);
  {
    Settings settings = settings_;
    settings.Set("engine.seed", static_cast<std::uint32_t>(sessionSeed >> 32));
    Device device;
    // No network: every address cannot connect, so a session plays the same every time.
    device.backends().Provide<WebAnswers>(std::make_shared<WebAnswers>(false));
    auto log = std::make_shared<Log>();
    log->SetKeepEntries(false);
    try {
      Application app(settings, folder.path(), device, log, prototypes_);
      Session session(app, device, policy_, sessionSeed, result);
      try {
        session.Play();
      } catch (const std::exception& e) {
        result.error = e.what();
      }
      app.Quit();
    } catch (const std::exception& e) {
      result.error = e.what();
    }
  }
  result.report = MakerReport::Read(folder.path());
  return result;
}

SimulationReport EconomySimulator::Run(int sessions, std::uint64_t seed, int jobs,
                                       const std::function<void(int, int)>& progress) const {
  SimulationReport report;
  report.sessions = sessions;
  report.seed = seed;
  std::vector<SessionResult> results(static_cast<std::size_t>(std::max(sessions, 0)));
  std::atomic<int> next{0};
  std::atomic<int> done{0};
  std::mutex mutex;
  std::condition_variable changed;
  const auto start = std::chrono::steady_clock::now();
  auto worker = [&] {
    for (int i = next++; i < sessions; i = next++) {
      results[static_cast<std::size_t>(i)] = RunSession(seed, i);
      {
        std::lock_guard lock(mutex);
        ++done;
      }
      changed.notify_one();
    }
  };
  std::vector<std::thread> threads;
  const int count = std::clamp(jobs, 1, std::max(sessions, 1));
  for (int t = 0; t < count; ++t) threads.emplace_back(worker);
  {
    std::unique_lock lock(mutex);
    int shown = -1;
    while (shown < sessions) {
      changed.wait_for(lock, std::chrono::milliseconds(200), [&] { return done != shown; });
      shown = done;
      if (progress) progress(shown, sessions);
    }
  }
  for (auto& t : threads) t.join();
  report.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (std::size_t i = 0; i < results.size(); ++i) report.Add(results[i], static_cast<int>(i));
  return report;
}

void SimulationReport::Add(const SessionResult& s, int index) {
  gameSeconds += s.gameSeconds;
  ++levelsReached[s.levelReached];
  coinsFromAlerts += s.coinsFromAlerts;
  coinsFromWins += s.coinsFromWins;
  coinsFromVideos += s.coinsFromVideos;
  coinsSpent += s.coinsSpent;
  battles += s.battles;
  wins += s.wins;
  videosWatched += s.videosWatched;
  fightersBought += s.fightersBought;
  for (const auto& [name, time] : s.unlockTimes) unlockTimes[name].push_back(time);
  for (const auto& row : s.report.ads) {
    MakerReport::AdRow& sum = ads[row.network + " " + row.format];
    sum.network = row.network;
    sum.format = row.format;
    sum.loads += row.loads;
    sum.fills += row.fills;
    sum.shows += row.shows;
    sum.rewards += row.rewards;
  }
  for (const auto& [level, row] : s.report.levels) {
    MakerReport::LevelRow& sum = analytics[level];
    sum.started += row.started;
    sum.completed += row.completed;
    sum.failed += row.failed;
  }
  if (!s.error.empty()) errors.push_back(fmt::format("session {}: {}", index, s.error));
}

nlohmann::json SimulationReport::Json() const {
  nlohmann::json j;
  j["sessions"] = sessions;
  j["seed"] = seed;
  j["gameSeconds"] = gameSeconds;
  nlohmann::json levels = nlohmann::json::object();
  for (const auto& [level, n] : levelsReached) levels[std::to_string(level)] = n;
  j["levelsReached"] = levels;
  j["battles"] = battles;
  j["wins"] = wins;
  j["videosWatched"] = videosWatched;
  j["fightersBought"] = fightersBought;
  j["coins"] = {
      {"earned",
       {{"alerts", coinsFromAlerts}, {"wins", coinsFromWins}, {"videos", coinsFromVideos}}},
      {"spent", {{"showroom", coinsSpent}}}};
  nlohmann::json unlocks = nlohmann::json::array();
  for (const auto& [name, times] : unlockTimes)
    unlocks.push_back({{"unlock", name.first},
                       {"number", name.second},
                       {"sessions", times.size()},
                       {"medianSeconds", Median(times)}});
  j["unlocks"] = unlocks;
  nlohmann::json adRows = nlohmann::json::array();
  for (const auto& [key, row] : ads)
    adRows.push_back({{"network", row.network},
                      {"format", row.format},
                      {"loads", row.loads},
                      {"fills", row.fills},
                      {"fill", row.FillRate()},
                      {"impressions", row.shows},
                      {"rewards", row.rewards}});
  j["ads"] = adRows;
  nlohmann::json funnel = nlohmann::json::object();
  int started = 0, completed = 0, failed = 0;
  for (const auto& [level, row] : analytics) {
    funnel[std::to_string(level)] = {
        {"started", row.started}, {"completed", row.completed}, {"failed", row.failed}};
    started += row.started;
    completed += row.completed;
    failed += row.failed;
  }
  j["analytics"] = {
      {"levelStart", started}, {"levelUp", completed}, {"levelEnd", failed}, {"byLevel", funnel}};
  j["errors"] = errors;
  return j;
}

std::string SimulationReport::Table() const {
  std::ostringstream out;
  out << fmt::format("{} sessions, seed {}, {:.0f} game seconds\n", sessions, seed, gameSeconds);
  out << "levels reached (LevelLock at the end):\n";
  for (const auto& [level, n] : levelsReached) out << fmt::format("  {:>3}  {:>7}\n", level, n);
  out << fmt::format("battles {}, won {}; rewarded videos watched {}; fighters bought {}\n",
                     battles, wins, videosWatched, fightersBought);
  out << fmt::format("coins earned: alerts {}, wins {}, videos {}; spent in the showroom {}\n",
                     coinsFromAlerts, coinsFromWins, coinsFromVideos, coinsSpent);
  out << "unlock pacing (median session seconds, sessions reaching it):\n";
  for (const auto& [name, times] : unlockTimes)
    out << fmt::format("  {:<8} {:>3} {:>8.1f}  {:>7}\n", name.first, name.second, Median(times),
                       times.size());
  out << "ads (network format: loads, fill, impressions, rewards):\n";
  for (const auto& [key, row] : ads)
    out << fmt::format("  {:<22} {:>8} {:>6.1f}% {:>8} {:>8}\n", key, row.loads,
                       row.FillRate() * 100, row.shows, row.rewards);
  int started = 0, completed = 0, failed = 0;
  for (const auto& [level, row] : analytics) {
    started += row.started;
    completed += row.completed;
    failed += row.failed;
  }
  out << fmt::format("analytics: level start {}, level up {}, level end {}\n", started, completed,
                     failed);
  for (const std::string& e : errors) out << "error: " << e << '\n';
  return out.str();
}

}  // namespace ringside
