#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/TypeRegistry.h"

namespace ringside {

// Typed access to the coin balance and the rewarded-video tier counters.
class GameDataWatchVideoStore : public Component {
 public:
  static void Bind(TypeBuilder<GameDataWatchVideoStore>& b);

  static int GetCoins();
  static void SetCoins(int coins);
  static int GetWatchedVideo(int i);
  static void SetWatchedVideo(int videoNo, int value);
  // For a control: forgets the balance and the keys of the older shop.
  void DeleteData();
};

}  // namespace ringside
