#include "play/NetworkPilot.h"

#include "platform/engine/EngineAll.h"
#include "platform/framework/BattleHudBase.h"
#include "platform/framework/CharacterSelectionScreen.h"
#include "platform/framework/ConnectionLostScreen.h"
#include "platform/framework/FightFramework.h"
#include "platform/framework/HostGameScreen.h"
#include "platform/framework/IntroScreen.h"
#include "platform/framework/JoinGameScreen.h"
#include "platform/framework/MainMenuScreen.h"
#include "platform/framework/NetworkGameScreen.h"
#include "platform/framework/StageSelectionScreen.h"
#include "platform/framework/VersusModeAfterBattleScreen.h"

namespace ringside {

namespace {

constexpr std::uint64_t kPressGap = 20;      // a third of a second
constexpr std::uint64_t kJoinAgain = 240;    // the host may not listen yet: try again
constexpr std::uint64_t kAgreeWait = 600;    // for the other machine's last checksum
constexpr std::uint64_t kLingerFrames = 60;  // so the other machine hears ours too
constexpr std::uint64_t kNoGameFrames = 600;

Button* ButtonNamed(GameObject& root, const std::string& name) {
  if (!root.activeInHierarchy()) return nullptr;
  if (root.name() == name)
    if (auto* button = root.GetComponent<Button>(); button && button->interactable) return button;
  for (const auto& child : root.Children())
    if (Button* found = ButtonNamed(*child, name)) return found;
  return nullptr;
}

bool Press(FrameworkScreen& screen, const std::string& name) {
  Button* button = ButtonNamed(screen.gameObject(), name);
  return button && button->Click();
}

}  // namespace

NetworkPilot::State NetworkPilot::Act(Engine& engine) {
  ++frame_;
  if (state_ != State::Going) return state_;
  FightFramework* fw = FightFramework::Instance();
  if (!fw) {
    if (frame_ > kNoGameFrames) {
      failure_ = "the game did not start";
      state_ = State::Failed;
    }
    return state_;
  }
  NetPlay& net = fw->GetNetPlay();
  net.SetLocalComputer(true);
  FrameworkScreen* screen = fw->GetCurrentScreen();
  if (!screen || fw->cameraFade().IsFading(engine)) return state_;

  if (!net.lastMatch().empty() && net.lastMatch() != seen_) {
    seen_ = result_ = net.lastMatch();
    endedAt_ = frame_;
    ++played_;
  }
  if (played_ >= matches_) {
    // Over: once the other machine has confirmed the same end (or after a while), done.
    const std::uint64_t since = frame_ - endedAt_;
    if ((net.MatchAgreed() && since >= kLingerFrames) || since > kAgreeWait)
      state_ = State::Finished;
    return state_;
  }
  if (dynamic_cast<ConnectionLostScreen*>(screen)) {
    failure_ = "connection lost: " + fw->GetConnectionLostReason();
    state_ = State::Failed;
    return state_;
  }
  if (frame_ < nextPress_) return state_;
  nextPress_ = frame_ + kPressGap;

  if (dynamic_cast<IntroScreen*>(screen)) {
    fw->QueueInput(1, InputKey::Confirm);
  } else if (dynamic_cast<MainMenuScreen*>(screen)) {
    Press(*screen, "Network");
  } else if (dynamic_cast<NetworkGameScreen*>(screen)) {
    Press(*screen, role_ == Role::Host ? "Host" : "Join");
  } else if (auto* join = dynamic_cast<JoinGameScreen*>(screen)) {
    const bool trying = fw->GetNetworkStatus().starts_with("Connecting") ||
                        fw->GetNetworkStatus().starts_with("Connected");
    if (!trying && (joins_ == 0 || frame_ % kJoinAgain < kPressGap)) {
      ++joins_;
      join->ConnectTo(address_);
    }
  } else if (auto* select = dynamic_cast<CharacterSelectionScreen*>(screen)) {
    // A confirm; if that did not choose (a locked fighter), one to the left and again.
    if (!select->IsClosing() && !fw->GetPlayerCharacter(fw->GetLocalPlayer()))
      fw->QueueInput(1, selectPresses_++ % 2 == 0 ? InputKey::Confirm : InputKey::Left);
  } else if (auto* stage = dynamic_cast<StageSelectionScreen*>(screen)) {
    if (role_ == Role::Host && !stage->IsClosing()) fw->QueueInput(1, InputKey::Confirm);
  } else if (dynamic_cast<BattleHudBase*>(screen)) {
    // The rate prompt after a won match waits for its answer.
    Press(*screen, "NotNow");
  } else if (dynamic_cast<VersusModeAfterBattleScreen*>(screen)) {
    if (!net.RematchRequested()) Press(*screen, "Rematch");
  } else if (dynamic_cast<HostGameScreen*>(screen) && net.role() == NetPlay::Role::None) {
    // Hosting failed (the port is taken): say so rather than wait for ever.
    failure_ = fw->GetNetworkStatus();
    state_ = State::Failed;
  }
  return state_;
}

}  // namespace ringside
