// Scene files at the edges: files and templates nested far too deep are refused with the
// usual one line (not a stack overflow), and references by path find what a walk
// down the tree finds when names repeat.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/engine/EngineAll.h"
#include "platform/engine/JsonReader.h"
#include "platform/engine/SceneFileReader.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

using ringside::testing::TempDir;

// Gives scene files something to point with: target holds a path reference to an object and next
// names another template, which is how the templates below are chained.
struct LimitProbe : Component {
  static void Bind(TypeBuilder<LimitProbe>& b) {
    b.Field("target", &LimitProbe::target);
    b.Field("next", &LimitProbe::next);
  }
  Ref<GameObject> target;
  Prefab next;
};
// Registration is what lets the JSON below name this component by its type.
RINGSIDE_REGISTER_COMPONENT(LimitProbe)

std::string Repeat(const std::string& text, std::size_t times) {
  std::string out;
  for (std::size_t i = 0; i < times; ++i) out += text;
  return out;
}

// Holds the content folder and configuration but no engine, so that each test can write its files
// and construct its own.
class SceneFileLimitsTest : public ::testing::Test {
 protected:
  SceneFileLimitsTest() {
    // The stream in Write does not create folders, so prefabs has to exist before a test writes a
    // template into it.
    std::filesystem::create_directories(content.path() / "prefabs");
    config.contentDir = content.str();
  }
  // Writing a name again replaces the earlier file. The full path is returned because error lines
  // begin with it.
  std::string Write(const std::string& name, const std::string& json) {
    std::ofstream(content / name) << json;
    return content / name;
  }
  // The one error line of loading that file.
  std::string ErrorOf(Engine& engine, const std::string& file) {
    // Lines logged earlier are skipped by position, so one engine can serve several failing loads
    // in a row.
    const std::size_t before = engine.log().Size();
    engine.LoadSceneFile(file);
    auto lines = engine.log().EntriesFrom(before);
    // EXPECT rather than ASSERT, since ASSERT cannot be used in a function that returns a value.
    // The empty result then makes the caller's comparison fail without touching a missing line.
    EXPECT_EQ(lines.size(), 1u);
    return lines.empty() ? "" : lines.front().text;
  }

  TempDir content;
  EngineConfig config;
  Device device;
};

// Refused as the file is read, before any of it is built: one line naming the file.
TEST_F(SceneFileLimitsTest, NestingFarTooDeepIsOneErrorNamingTheFile) {
  Engine engine(config, Settings{}, device);
  const std::string tooDeep =
      ": nested deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels";
  const std::string deepObjects = Write(
      "DeepObjects.json", R"({"objects": [)" + Repeat(R"({"name": "N", "children": [)", 20000) +
                              Repeat("]}", 20000) + "]}");
  EXPECT_EQ(ErrorOf(engine, deepObjects), deepObjects + tooDeep);
  const std::string deepValue = Write(
      "DeepValue.json", R"({"objects": [{"name": "A", "components": [{"type": "Text", "text": )" +
                            Repeat("[", 20000) + Repeat("]", 20000) + "}]}]}");
  EXPECT_EQ(ErrorOf(engine, deepValue), deepValue + tooDeep);
  // Objects as deep as the limit leaves room for (each is an object in a list) load.
  const std::size_t deepest = (JsonReader::kMaxDepth - 1) / 2;
  const std::string atLimit =
      Write("AtLimit.json", R"({"objects": [)" + Repeat(R"({"name": "N", "children": [)", deepest) +
                                Repeat("]}", deepest) + "]}");
  const std::size_t before = engine.log().Size();
  engine.LoadSceneFile(atLimit);
  EXPECT_EQ(engine.log().Size(), before);
  EXPECT_NE(engine.Find(Repeat("/N", deepest)), nullptr);
}

TEST_F(SceneFileLimitsTest, TemplatesPlacedInTemplatesStopAtTheLimit) {
  const std::size_t limit = SceneFileReader::kMaxDepth;
  // The files run from T0 to T(limit + 50), each naming the next and the last naming none.
  // Starting at T(limit) leaves 51 templates to load, which is the shorter chain tried at the end.
  const std::size_t chain = limit + 50;
  for (std::size_t k = 0; k <= chain; ++k) {
    const std::string next =
        k < chain ? R"(, "next": "prefab:T)" + std::to_string(k + 1) + "\"" : "";
    Write("prefabs/T" + std::to_string(k) + ".json",
          R"({"objects": [{"name": "T", "components": [{"type": "LimitProbe")" + next + "}]}]}");
  }
  Engine engine(config, Settings{}, device);
  // PrefabTemplate throws its error to the caller, whereas LoadSceneFile turns it into a log line,
  // so ErrorOf is of no use here.
  try {
    engine.PrefabTemplate("T0");
    ADD_FAILURE() << "a chain of " << chain << " templates loaded";
  } catch (const SceneError& e) {
    // T0 is the first level, so T(limit - 1) is the last one allowed and T(limit) is the one
    // named.
    EXPECT_EQ(std::string(e.what()), "prefab T" + std::to_string(limit) +
                                         ": templates nested deeper than " + std::to_string(limit) +
                                         " levels");
  }
  // A shorter chain (the rest of this one) still loads.
  EXPECT_NE(engine.PrefabTemplate("T" + std::to_string(limit)), nullptr);
}

TEST_F(SceneFileLimitsTest, APathFindsTheFirstOfANameAtEachStep) {
  Engine engine(config, Settings{}, device);
  // Two roots share the name Dup and differ only in their child, so the object a path arrives at
  // shows which of the two was taken.
  auto scene = [&](const std::string& target) {
    return Write("Dup.json", R"({"objects": [
        {"name": "Dup", "children": [{"name": "Other"}]},
        {"name": "Dup", "children": [{"name": "Leaf"}]},
        {"name": "Holder", "components": [{"type": "LimitProbe", "target": ")" +
                                 target + R"("}]}]})");
  };
  engine.LoadSceneFile(scene("@/Dup/Other"));
  auto* holder = engine.Find("/Holder")->GetComponent<LimitProbe>();
  EXPECT_EQ(holder->target.Get(), engine.ActiveScene()->Roots()[0]->Child(0));
  engine.LoadSceneFile(scene("@/Dup"));
  // The holder is looked up again because the earlier pointer belongs to the scene of the previous
  // load.
  holder = engine.Find("/Holder")->GetComponent<LimitProbe>();
  EXPECT_EQ(holder->target.Get(), engine.ActiveScene()->Roots()[0].get());
  // The second Dup's Leaf is not reached by a walk from the first Dup.
  const std::string file = scene("@/Dup/Leaf");
  // Leaf does exist under the second Dup, yet the reference counts as broken: the walk settles on
  // the first match at each step and does not go back to try another.
  EXPECT_EQ(ErrorOf(engine, file).rfind(file + ": /Holder: LimitProbe.target: broken reference", 0),
            0u);
}

}  // namespace
}  // namespace ringside
