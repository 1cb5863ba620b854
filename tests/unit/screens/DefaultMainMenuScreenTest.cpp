/*
 * Checks the order of sounds when the main menu opens and the state of its network button.
 * Settings are changed on the template, and the framework is then told to start the menu, which
 * shows a copy carrying them. Results are read from the audio log and from that copy, so template
 * changes must come before the start call.
 */
#include <gtest/gtest.h>

#include "../framework/FrameworkFixture.h"
#include "screens/DefaultMainMenuScreen.h"

namespace ringside::testing {
namespace {

class DefaultMainMenuScreenTest : public FrameworkFixture {
 protected:
  // The framework is pointed at the menu template by hand, after the base set-up has made the
  // engine and framework.
  void SetUp() override {
    FrameworkFixture::SetUp();
    GameObject* menu = engine->PrefabTemplate("DefaultMainMenuScreen");
    ASSERT_NE(menu, nullptr);
    framework->screens.mainMenuScreen = Prefab{Ref<GameObject>(menu), "DefaultMainMenuScreen"};
    menuTemplate = menu->GetComponent<DefaultMainMenuScreen>();
    ASSERT_NE(menuTemplate, nullptr);
    engine->RunFrames(2);  // application start: the intro
  }

  // What the audio log gained since `from`, as "kind:clip".
  std::vector<std::string> PlayedSince(std::size_t from) const {
    std::vector<std::string> out;
    const auto& entries = engine->audio().Entries();
    for (std::size_t i = from; i < entries.size(); ++i) {
      // A StopAll entry is expected to have no clip, so it reads "stop:" with nothing after the
      // colon.
      const char* kind = entries[i].kind == AudioLog::Kind::Music     ? "music"
                         : entries[i].kind == AudioLog::Kind::StopAll ? "stop"
                                                                      : "sound";
      out.push_back(std::string(kind) + ":" + std::string(entries[i].clip));
    }
    return out;
  }

  DefaultMainMenuScreen* menuTemplate = nullptr;
};

// The stop comes first and at once; music and load sound wait for the delay, so the stop cannot
// cut them off.
TEST_F(DefaultMainMenuScreenTest, StopsSoundsAtOnceThenMusicAndLoadSoundAfterTheDelay) {
  struct Case {
    std::string music;
    std::vector<std::string> afterDelay;
  } cases[] = {
      {"menu_music", {"stop:", "music:menu_music", "sound:menu_load"}},
      {"", {"stop:", "sound:menu_load"}},  // only the load sound, still after the delay
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.music);
    menuTemplate->music = c.music;
    menuTemplate->delayBeforePlayingMusic = 0.5f;
    // The log is not cleared between cases; remembering its length keeps the previous case's
    // sounds out of the comparison.
    std::size_t from = engine->audio().Entries().size();
    framework->StartMainMenuScreen(0);
    engine->RunFrames(2);
    ASSERT_NE(dynamic_cast<DefaultMainMenuScreen*>(framework->GetCurrentScreen()), nullptr);
    EXPECT_EQ(PlayedSince(from), std::vector<std::string>{"stop:"});
    engine->Advance(0.5);
    EXPECT_EQ(PlayedSince(from), c.afterDelay);
  }
}

// The flag is set before the menu starts, and both values are tried in one run, so the button has
// to follow the flag at every opening.
TEST_F(DefaultMainMenuScreenTest, NetworkButtonFollowsTheAddOn) {
  for (bool installed : {false, true}) {
    framework->networkAddonInstalled = installed;
    framework->StartMainMenuScreen(0);
    engine->RunFrames(2);
    auto* menu = dynamic_cast<DefaultMainMenuScreen*>(framework->GetCurrentScreen());
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->buttonNetwork);
    EXPECT_EQ(menu->buttonNetwork->interactable, installed);
    // A copied component must refer to the button inside its own copy; sharing the template's
    // button would let one menu change the state of later ones.
    EXPECT_NE(menu->buttonNetwork.Get(), menuTemplate->buttonNetwork.Get()) << "the copy's own";
  }
}

}  // namespace
}  // namespace ringside::testing
