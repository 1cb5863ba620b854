// Frames skip started components whose type has no Update or FixedUpdate of its own; the
// hooks a type does have, its own or a base's, still run, and Start still comes first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/EngineAll.h"

namespace ringside {
namespace {

std::vector<std::string>& Calls() {
  thread_local std::vector<std::string> calls;
  return calls;
}

struct StartOnly : Component {
  static void Bind(TypeBuilder<StartOnly>&) {}
  void Start() override { Calls().push_back("StartOnly:Start"); }
};
RINGSIDE_REGISTER_COMPONENT(StartOnly)

struct UpdatingBase : Component {
  static void Bind(TypeBuilder<UpdatingBase>&) {}
  void Update() override { Calls().push_back(name + ":Update"); }
  std::string name = "base";
};
RINGSIDE_REGISTER_COMPONENT(UpdatingBase)

// Inherits Update, adds FixedUpdate.
struct SteppingDerived : UpdatingBase {
  static void Bind(TypeBuilder<SteppingDerived>& b) { b.Base<UpdatingBase>(); }
  SteppingDerived() { name = "derived"; }
  void FixedUpdate() override { Calls().push_back("derived:FixedUpdate"); }
};
RINGSIDE_REGISTER_COMPONENT(SteppingDerived)

TEST(FrameHookSkipTest, OwnAndInheritedHooksRunOnAddedAndCopiedComponents) {
  Device device;
  Engine engine{EngineConfig{}, Settings{}, device};
  Calls().clear();
  GameObject* original = engine.CreateObject("A");
  original->AddComponent<StartOnly>();
  original->AddComponent<SteppingDerived>();
  engine.RunFrames(2);
  const std::vector<std::string> twoFrames{"StartOnly:Start", "derived:FixedUpdate",
                                           "derived:Update", "derived:FixedUpdate",
                                           "derived:Update"};
  EXPECT_EQ(Calls(), twoFrames);
  Calls().clear();
  engine.Instantiate(*original);  // copies are made through the registry
  engine.Destroy(original);
  engine.RunFrames(2);
  EXPECT_EQ(Calls(), twoFrames);
}

}  // namespace
}  // namespace ringside
