/*
 * Sends level events to the analytics service from one surviving component, which Awake picks: the
 * first copy claims the shared reference and the rest remove themselves. Without an analytics
 * service the events are dropped silently.
 */
#include "services/FireBaseAnalytics.h"

#include "platform/engine/Engine.h"
#include "platform/services/Analytics.h"

namespace ringside {

void FireBaseAnalytics::Bind(TypeBuilder<FireBaseAnalytics>& b) {
  b.Operation("LevelStarted", &FireBaseAnalytics::LevelStarted);
  b.Operation("LevelCompleted", &FireBaseAnalytics::LevelCompleted);
  b.Operation("LevelFailed", &FireBaseAnalytics::LevelFailed);
}

Ref<FireBaseAnalytics>& FireBaseAnalytics::instance() {
  // Each thread has its own reference, so a call from another thread finds an empty one rather
  // than the live front.
  thread_local Ref<FireBaseAnalytics> live;
  return live;
}

void FireBaseAnalytics::Awake() {
  if (!instance()) {
    instance() = this;
    engine().DontDestroyOnLoad(&gameObject());
  } else if (instance() != this) {
    engine().Destroy(&gameObject());
  }
}

void FireBaseAnalytics::LevelStarted(int levelNo) {
  if (auto* analytics = engine().services().Get<Analytics>())
    analytics->LogEvent(Analytics::kEventLevelStart, Analytics::kParameterScore, levelNo);
}

void FireBaseAnalytics::LevelCompleted(int levelNo) {
  if (auto* analytics = engine().services().Get<Analytics>())
    analytics->LogEvent(Analytics::kEventLevelUp, Analytics::kParameterScore, levelNo);
}

// Failures go out as the level-end event and completions as level-up, so a level-end event here
// means a failed level.
void FireBaseAnalytics::LevelFailed(int levelNo) {
  if (auto* analytics = engine().services().Get<Analytics>())
    analytics->LogEvent(Analytics::kEventLevelEnd, Analytics::kParameterScore, levelNo);
}

RINGSIDE_REGISTER_COMPONENT(FireBaseAnalytics)

}  // namespace ringside
