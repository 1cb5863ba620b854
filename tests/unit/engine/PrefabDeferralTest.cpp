// Engines that share one read of the content leave a template a scene names to be built on
// first use once an earlier engine has built it cleanly; one whose build may differ (other
// settings for its content values) or fails is built by each load, so its values and errors
// stay the load's.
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

// The settings may change a content value, so only an engine with the same settings
// leaves a template reading them for later.
TEST_F(PrefabDeferralTest, TemplatesReadingContentValuesWaitOnlyWithTheSameSettings) {
  {
    Engine first(config, settings, device);
    Load(first, "Priced");
    Load(first, "Outer");
  }
  Engine same(config, settings, device);
  EXPECT_FALSE(Load(same, "Outer").root);
  const Prefab priced = Load(same, "Priced");
  EXPECT_FALSE(priced.root);
  EXPECT_EQ(priced.Root()->GetComponent<Text>()->text, "5 coins");

  Engine dearer(config, Settings{nlohmann::json{{"economy", {{"price", 9}}}}}, device);
  for (const char* name : {"Priced", "Outer"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(Load(dearer, name).root);
  }
  EXPECT_EQ(dearer.PrefabTemplate("Priced")->GetComponent<Text>()->text, "9 coins");
  // The values file is read once for all engines; each one's settings change only its copy.
  std::filesystem::remove(content / "economy.json");
  Engine after(config, settings, device);
  EXPECT_EQ(after.PrefabTemplate("Priced")->GetComponent<Text>()->text, "5 coins");
}

TEST_F(PrefabDeferralTest, ATemplateThatFailsIsTheErrorOfEveryLoad) {
  for (int engines = 0; engines < 2; ++engines) {
    Engine engine(config, settings, device);
    const std::size_t before = engine.log().Size();
    Load(engine, "Broken");
    ASSERT_EQ(engine.log().Size(), before + 1);
    EXPECT_NE(engine.log().EntriesFrom(before).front().text.find("Broken.json"), std::string::npos);
  }
}

}  // namespace
}  // namespace ringside
