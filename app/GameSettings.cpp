#include "GameSettings.h"

#include <nlohmann/json.hpp>

namespace ringside {

namespace {

using Kind = SettingsSchema::Kind;
using nlohmann::json;

// Seconds and byte counts: nothing below zero.
constexpr double kNone = 0;

SettingsSchema MakeSchema() {
  SettingsSchema s;
  s.Add({"applicationIdentifier", Kind::Text, ""});
  s.Add({"contentDir", Kind::Text, "."});
  // Frames run as fast as they can: a higher rate is more frames per second of game time.
  s.Add({"engine.frameRate", Kind::Integer, 60, 1, 1000});
  s.Add({"engine.fixedStepRate", Kind::Integer, 60, 1, 1000});
  s.Add({"engine.seed", Kind::Integer, 1, 0, 4294967295.0});
  s.Add({"display.width", Kind::Number, 1280, 1, 100000});
  s.Add({"display.height", Kind::Number, 720, 1, 100000});
  s.Add({"scenes", Kind::TextList, json::array(), std::nullopt, std::nullopt, true});
  // Values of content/economy.json by path ({"videoTiers.coins.2": 400}); ContentValues
  // checks each against the file.
  s.Add({"economy", Kind::Object, json::object()});

  for (const char* id : {"appId", "bannerId", "interstitialId", "rewardedId", "testDeviceId"})
    s.Add({std::string("ads.admob.") + id, Kind::Text, ""});
  s.Add({"ads.mediation.appKey", Kind::Text, ""});
  s.Add({"ads.video.gameId", Kind::Text, ""});
  s.Add({"ads.video.defaultPlacement", Kind::Text, "video"});
  s.Add({"ads.video.placements",
         Kind::TextMap,
         {{"video", "interstitial"},
          {"rewardedVideo", "rewarded"},
          {"interstitial", "interstitial"},
          {"banner", "banner"}}});
  s.Add({"ads.video.autoLoad", Kind::TextList, {"video", "rewardedVideo"}});
  s.Add({"ads.video.autoRefill", Kind::Boolean, true});
  s.Add({"ads.backend.fill", Kind::Boolean, true});
  s.Add({"ads.backend.latency", Kind::Number, 0.5, kNone});
  s.Add({"ads.backend.showSeconds", Kind::Number, 1.0, kNone});
  s.Add({"ads.backend.viewer", Kind::Text, "finish"});
  s.Add({"ads.backend.rewardAfterClose", Kind::Boolean, false});
  s.Add({"ads.backend.admobEventThread", Kind::Boolean, false});
  s.Add({"ads.backend.admobEventThreadFree", Kind::Boolean, false});
  s.Add({"ads.backend.mediationRetrySeconds", Kind::Number, 10.0, kNone});
  s.Add({"ads.backend.videoRetrySeconds", Kind::Number, 10.0, kNone});
  s.Add({"ads.backend.mediationInterstitialRewarded", Kind::Boolean, false});
  s.Add({"ads.backend.advertiserId", Kind::Text, "sim-advertiser-0001"});
  s.Add({"ads.backend.pluginVersion", Kind::Text, "7.2.1-sim"});
  s.Add({"ads.backend.answers", Kind::Object, json::object()});
  s.Add({"ads.backend.rewards", Kind::Object, json::object()});
  s.Add({"ads.backend.throwing", Kind::Object, json::object()});

  s.Add({"web.connectTimeoutSeconds", Kind::Number, 5, kNone});
  s.Add({"web.readTimeoutSeconds", Kind::Number, 10, kNone});
  s.Add({"web.deadlineSeconds", Kind::Number, 30, kNone});
  s.Add({"web.maxHeaderBytes", Kind::Number, 65536, kNone});
  s.Add({"web.maxRedirects", Kind::Integer, 5, 0, 100});
  s.Add({"web.maxBodyBytes", Kind::Number, 4194304, kNone});
  s.Add({"web.workers", Kind::Integer, 4, 1, 16});
  s.Add({"web.openWithDesktop", Kind::Boolean, false});
  s.Add({"web.desktopOpener", Kind::Text, "xdg-open"});
  s.Add({"serve.port", Kind::Integer, 8765, 0, 65535});  // 0: any free port

  s.Add({"store.detailsPage", Kind::Text, ""});
  s.Add({"store.developerPage", Kind::Text, ""});
  s.Add({"store.privacyPolicy", Kind::Text, ""});
  // What only a maker sees: the log on the player's screen (also `play --log`), the
  // options screen's developer controls. The log file is in the data folder.
  s.Add({"maker.showLog", Kind::Boolean, false});
  s.Add({"maker.logFile", Kind::Text, "ringside.log"});
  s.Add({"maker.options", Kind::Boolean, false});
  s.Add({"promo.popupRetry.firstDelaySeconds", Kind::Number, 1.0, kNone});
  s.Add({"promo.popupRetry.maxDelaySeconds", Kind::Number, 60.0, kNone});
  s.Add({"promo.popupRetry.maxAttempts", Kind::Integer, 10, 0, 1000000});

  // The window (play --window, run --window).
  s.Add({"window.width", Kind::Integer, 1280, 320, 16384});
  s.Add({"window.height", Kind::Integer, 720, 180, 16384});
  s.Add({"window.title", Kind::Text, "Ringside"});
  s.Add({"window.renderer", Kind::Text, "software"});  // or "accelerated"
  s.Add({"window.vsync", Kind::Boolean, true});
  s.Add({"window.font", Kind::Text, "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
  s.Add({"window.boldFont", Kind::Text, "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});

  s.Add({"framework.networkAddon", Kind::Boolean, true});
  // Empty: the address of this machine's network interfaces.
  s.Add({"framework.localIP", Kind::Text, ""});
  s.Add({"framework.networkPort", Kind::Integer, 7777, 1, 65535});
  s.Add({"framework.networkTimeout", Kind::Number, 3.0, 0.1, 3600});
  s.Add({"framework.inputDelay", Kind::Integer, 2, 0, 10});
  s.Add({"framework.saveLocalReplays", Kind::Boolean, false});
  // Set by `play --host` and `play --join HOST[:PORT]`: the game opens that screen.
  s.Add({"framework.networkStart", Kind::Text, ""});
  s.Add({"framework.joinAddress", Kind::Text, ""});
  // Set by `ringside replay FILE`: the game plays that replay at once.
  s.Add({"framework.replay", Kind::Text, ""});
  // 0: as the game scene says.
  s.Add({"framework.battleRounds", Kind::Integer, 0, 0, 99});
  s.Add({"framework.battleRoundTime", Kind::Number, 0, 0, 3600});

  s.Add({"services.remoteConfig.source", Kind::Text, "file:remote_config.json"});
  s.Add({"services.remoteConfig.cacheFile", Kind::Text, "remote_config_cache.json"});
  s.Add({"services.remoteConfig.cacheExpirySeconds", Kind::Number, 43200.0, kNone});
  s.Add({"services.remoteConfig.throttleWindowSeconds", Kind::Number, 3600.0, kNone});
  s.Add({"services.remoteConfig.throttleCount", Kind::Integer, 5, 0, 1000000});
  s.Add({"services.remoteConfig.httpTimeoutSeconds", Kind::Number, 10.0, kNone});
  s.Add({"services.remoteConfig.maxBytes", Kind::Integer, 1048576, kNone, 1073741824.0});
  // A status name or its number.
  s.Add({"services.dependencyStatus", Kind::Any, "Available"});
  s.Add({"services.dependencyDelaySeconds", Kind::Number, 0.0, kNone});
  s.Add({"services.synchronizeCompletions", Kind::Boolean, true});
  s.Add({"services.analytics.file", Kind::Text, "analytics.jsonl"});
  return s;
}

}  // namespace

// The local static is built on the first call, and the language makes that initialization happen
// once even with several threads. It lives until the program ends, so the pointer that Load passes
// on stays valid.
const SettingsSchema& GameSettings::Schema() {
  static const SettingsSchema schema = MakeSchema();
  return schema;
}

Settings GameSettings::Load(const std::string& path) { return Settings::LoadFile(path, &Schema()); }

}  // namespace ringside
