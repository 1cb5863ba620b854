// Engines that share one read of the content leave a template a scene names to be built on
// first use once an earlier engine has built it cleanly; one that reads content values or
// fails to build is still built by each load, so its values and errors stay the load's.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/EngineAll.h"
#include "platform/engine/PrototypeLibrary.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

using ringside::testing::TempDir;

struct DeferralProbe : Component {
  static void Bind(TypeBuilder<DeferralProbe>& b) { b.Field("screen", &DeferralProbe::screen); }
  Prefab screen;
};
RINGSIDE_REGISTER_COMPONENT(DeferralProbe)

class PrefabDeferralTest : public ::testing::Test {
 protected:
  PrefabDeferralTest() {
    std::filesystem::create_directories(content.path() / "prefabs");
    Write("prefabs/Plain.json", R"({"objects": [{"name": "Plain", "children": [
        {"name": "Label", "components": [{"type": "Text", "text": "Play"}]}]}]})");
    Write("prefabs/Priced.json", R"({"objects": [{"name": "Priced", "components": [
        {"type": "Text", "text": "${economy.price} coins"}]}]})");
    // Names a template that reads content values: the outer one reads them too.
    Write("prefabs/Outer.json", R"({"objects": [{"name": "Outer", "components": [
        {"type": "DeferralProbe", "screen": "prefab:Priced"}]}]})");
    Write("prefabs/Broken.json", R"({"objects": [{"name": "Broken", "components": [
        {"type": "Text", "nope": 1}]}]})");
    Write("economy.json", R"({"price": 5})");
    config.contentDir = content.str();
    config.prototypes = std::make_shared<PrototypeLibrary>(content.str());
  }
  void Write(const std::string& name, const std::string& json) {
    std::ofstream(content / name) << json;
  }
  // A scene of one holder naming `prefab`; its field as the load left it.
  Prefab Load(Engine& engine, const std::string& prefab) {
    Write("Holder.json", R"({"objects": [{"name": "Holder", "components": [
        {"type": "DeferralProbe", "screen": "prefab:)" +
                             prefab + R"("}]}]})");
    engine.LoadSceneFile(content / "Holder.json");
    GameObject* holder = engine.Find("/Holder");
    auto* probe = holder ? holder->GetComponent<DeferralProbe>() : nullptr;
    return probe ? probe->screen : Prefab{};
  }

  TempDir content;
  EngineConfig config;
  Device device;
  Settings settings;
};

TEST_F(PrefabDeferralTest, ACleanTemplateIsBuiltOnFirstUseByLaterEngines) {
  Engine first(config, settings, device);
  EXPECT_TRUE(Load(first, "Plain").root) << "the first engine builds it with the load";

  Engine later(config, settings, device);
  const Prefab deferred = Load(later, "Plain");
  ASSERT_TRUE(deferred);
  EXPECT_FALSE(deferred.root);
  EXPECT_EQ(deferred.name, "Plain");
  GameObject* root = deferred.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root, later.PrefabTemplate("Plain"));
  EXPECT_EQ(root->Child(0)->GetComponent<Text>()->text, "Play");
  EXPECT_EQ(later.log().Size(), 0u);
}

TEST_F(PrefabDeferralTest, TemplatesReadingContentValuesOrFailingAreBuiltByEveryLoad) {
  {
    Engine first(config, settings, device);
    Load(first, "Priced");
    Load(first, "Outer");
    Load(first, "Broken");
  }
  // Each engine's settings may change a content value.
  Settings dearer{nlohmann::json{{"economy", {{"price", 9}}}}};
  Engine later(config, dearer, device);
  for (const char* name : {"Priced", "Outer"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Load(later, name).root);
  }
  EXPECT_EQ(later.PrefabTemplate("Priced")->GetComponent<Text>()->text, "9 coins");
  const std::size_t before = later.log().Size();
  Load(later, "Broken");
  ASSERT_EQ(later.log().Size(), before + 1);
  EXPECT_NE(later.log().EntriesFrom(before).front().text.find("Broken"), std::string::npos);
}

}  // namespace
}  // namespace ringside
