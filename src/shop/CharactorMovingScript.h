#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/widgets/Text.h"
#include "progress/FighterUnlocks.h"

namespace ringside {

// The fighter showroom: one fighter model at a time, the coin balance, and either the
// play button (fighter available) or the price tag with the unlock button (locked). With
// an `answer` label it also says on screen what came of an unlock press (too few coins,
// or the fighter bought); moving to another fighter clears it.
class CharactorMovingScript : public Component {
 public:
  static void Bind(TypeBuilder<CharactorMovingScript>& b);

  void Start() override;

  void MoveRight();
  void MoveLeft();
  void unlockCharactor();
  // 1 when every fighter key from "character1" on holds a non-zero value, else 0.
  int charactorCheckFlag();

  // The showroom's copy of the coin balance (one per engine thread).
  static int& coins();

  Ref<GameObject> RotationObj;

 private:
  int num = 0;
  int CharactorConter = 0;

 public:
  Ref<GameObject> playButton;
  std::vector<int> CharactorCoins;

 private:
  int CharactorCoinsCont = 0;

 public:
  Ref<GameObject> unlockButton;
  Ref<Text> coinsText;
  Ref<GameObject> DontEnoughCoins;
  Ref<GameObject> pricetage;
  std::vector<Ref<GameObject>> Charactors;
  Ref<GameObject> BuyVehiclesButton;
  Ref<Text> answer;  // optional (scene)

 private:
  static constexpr int kLastFighter = FighterUnlocks::kShowroomFighters;

  int shown() const { return num; }
  void SetShown(int i);
  GameObject* Model(int i) const;
  // Steps from the shown model to model `to`; false (one warning) when it does not exist.
  bool StepTo(int to);
  void ShowFighterState(int i);
  void ShowCoins();
  void Answer(const std::string& text);
  // What the player reads as fighter i's name (its model's label).
  std::string NameOf(int i) const;
  static void Show(const Ref<GameObject>& object, bool visible);
};

}  // namespace ringside
