/*
 * Runs two shop components on objects of a real engine and checks what reaches the services. The
 * fixture provides the preference store alone, so a test that needs a difficulty service must add
 * it before the first frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/EngineAll.h"
#include "platform/framework/ComputerDifficulty.h"
#include "platform/prefs/PrefStore.h"
#include "shop/easy.h"
#include "shop/free_money.h"

namespace ringside {
namespace {

struct RecordingDifficulty : ComputerDifficulty {
  int level = -1;
  void SetComputerDifficulty(DifficultyLevel value) override { level = static_cast<int>(value); }
};

class ShopStartWidgets : public ::testing::Test {
 protected:
  Device device;
  Engine engine{EngineConfig{}, Settings{}, device};
  std::shared_ptr<PrefStore> prefs = std::make_shared<PrefStore>();
  void SetUp() override { engine.services().Provide<PrefStore>(prefs); }
};

TEST_F(ShopStartWidgets, EasySetsTheHardestOpponentWhenFirstActive) {
  auto difficulty = std::make_shared<RecordingDifficulty>();
  engine.services().Provide<ComputerDifficulty>(difficulty);
  GameObject* object = engine.CreateObject("Difficulty");
  // Deactivated before the component is added, so the first frame shows that an inactive object
  // leaves the level at -1.
  object->SetActive(false);
  object->AddComponent<easy>();
  engine.RunFrames(1);
  EXPECT_EQ(difficulty->level, -1);
  object->SetActive(true);
  engine.RunFrames(1);
  EXPECT_EQ(difficulty->level, 5);
}

TEST_F(ShopStartWidgets, EasyWithoutTheFrameworkDoesNothing) {
  engine.CreateObject("Difficulty")->AddComponent<easy>();
  engine.RunFrames(1);
  EXPECT_EQ(engine.log().Size(), 0u);
}

TEST_F(ShopStartWidgets, FreeMoneyFillsTheCoinBalance) {
  // Starting from 12 shows that the balance is replaced: adding would give 100012.
  prefs->SetInt("Coins", 12);
  engine.CreateObject("Gift")->AddComponent<free_money>();
  engine.RunFrames(1);
  EXPECT_EQ(prefs->GetInt("Coins", 0), 100000);
}

}  // namespace
}  // namespace ringside
