// The type registry and the scene files that go through it.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/engine/EngineAll.h"
#include "support/TempDir.h"

namespace ringside {
namespace {

using ringside::testing::TempDir;

// The base half of a pair of registered types, there to show what a derived type's TypeInfo finds
// through its base.
struct RegistryBase : Component {
  static void Bind(TypeBuilder<RegistryBase>& b) {
    b.Field("count", &RegistryBase::count);
    // Both operations share a name and differ in their number of arguments, 0 and 1, which is what
    // a lookup has to go by.
    b.Operation("Add", &RegistryBase::Add);
    b.Operation("Add", &RegistryBase::AddSome);
  }
  int count = 0;
  void Add() { ++count; }
  int AddSome(int n) { return count += n; }
};
RINGSIDE_REGISTER_COMPONENT(RegistryBase)

struct RegistryDerived : RegistryBase {
  static void Bind(TypeBuilder<RegistryDerived>& b) {
    // Links the two types, so that count and both forms of Add are found from the derived type
    // without being bound again.
    b.Base<RegistryBase>();
    b.Field("target", &RegistryDerived::target);
    b.Field("probe", &RegistryDerived::probe);
    b.Field("label", &RegistryDerived::label);
    // A property is bound as a getter and a setter, so values from JSON pass through the clamp in
    // SetVolume instead of being stored directly.
    b.Property("volume", &RegistryDerived::volume, &RegistryDerived::SetVolume);
    b.StaticField("shared", &RegistryDerived::shared);
    b.StaticOperation("Twice", &RegistryDerived::Twice);
  }
  Ref<GameObject> target;
  Ref<RegistryBase> probe;
  std::string label;
  float volume() const { return volume_; }
  void SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }
  // Returning a reference lets the binding both read and write the value. It is kept per thread
  // and outlives a single test, so a test should set it before checking it.
  static int& shared() {
    thread_local int value = 0;
    return value;
  }
  static int Twice(int n) { return 2 * n; }
  // Counts wake-ups, so a test can tell one Awake from none or several.
  void Awake() override { ++awakened; }
  int awakened = 0;

 private:
  float volume_ = 0.5f;
};
RINGSIDE_REGISTER_COMPONENT(RegistryDerived)

const TypeInfo& Info(const char* name) {
  // Find gives null for an unknown name. Throwing here names the missing type in the test's output
  // instead of dereferencing null.
  const TypeInfo* info = TypeRegistry::Instance().Find(name);
  if (!info) throw std::logic_error(std::string("not registered: ") + name);
  return *info;
}

TEST(TypeRegistryTest, FieldsPropertiesAndStaticFieldsAreFoundThroughTheBase) {
  const TypeInfo& derived = Info("RegistryDerived");
  const TypeInfo& base = Info("RegistryBase");
  EXPECT_EQ(derived.Base(), &base);
  EXPECT_TRUE(derived.IsA(base));
  EXPECT_FALSE(base.IsA(derived));
  // Lookup by C++ type and lookup by name must lead to the very same TypeInfo, hence the
  // comparison of addresses.
  EXPECT_EQ(TypeRegistry::Instance().Find(std::type_index(typeid(RegistryDerived))), &derived);

  // A bare component, with no game object or engine behind it, is enough for reading and writing
  // fields.
  RegistryDerived component;
  const FieldInfo* count = derived.FindField("count");  // the base's
  ASSERT_NE(count, nullptr);
  // read takes the JSON value into the component, and write gives the component's value back as
  // JSON.
  count->read(&component, 7, nullptr);
  EXPECT_EQ(component.count, 7);
  const FieldInfo* volume = derived.FindField("volume");
  ASSERT_NE(volume, nullptr);
  // 3.0 is above the range, so the setter stores 1.0, and write then reports that clamped value.
  volume->read(&component, 3.0, nullptr);  // through the setter, as code's value goes
  EXPECT_EQ(component.volume(), 1.0f);
  EXPECT_EQ(volume->write(&component), 1.0);
  // A value of the wrong type throws FieldError rather than being converted.
  EXPECT_THROW(count->read(&component, "seven", nullptr), FieldError);
  // Static fields are kept apart from instance fields, so the ordinary lookup does not find them.
  // The next check shows that a base does not see what its derived type adds.
  EXPECT_EQ(derived.FindField("shared"), nullptr);
  EXPECT_EQ(base.FindField("label"), nullptr);

  const FieldInfo* shared = derived.FindStaticField("shared");
  ASSERT_NE(shared, nullptr);
  // A static field belongs to no instance, so null is passed for the object.
  shared->read(nullptr, 12, nullptr);
  EXPECT_EQ(RegistryDerived::shared(), 12);
  // Changing the value from code and reading it through the registry shows that both use the same
  // storage, not a copy.
  RegistryDerived::shared() = 13;
  EXPECT_EQ(shared->write(nullptr), 13);
}

TEST(TypeRegistryTest, OperationsAreTellApartByArityAndCalledWithJsonArguments) {
  const TypeInfo& derived = Info("RegistryDerived");
  RegistryDerived component;
  // The second argument is the number of parameters. Both lookups go through the derived type
  // although the base bound the operations.
  const OperationInfo* add = derived.FindOperation("Add", 0);
  const OperationInfo* addSome = derived.FindOperation("Add", 1);
  ASSERT_TRUE(add && addSome);
  EXPECT_NE(add, addSome);
  EXPECT_EQ(derived.FindOperation("Add", 2), nullptr);
  EXPECT_TRUE(derived.HasOperation("Add"));
  EXPECT_FALSE(derived.HasOperation("Remove"));
  add->call(&component, {}, nullptr);
  // Add has already raised count from 0 to 1, so adding 4 returns 5. The two calls depend on
  // running in this order.
  EXPECT_EQ(addSome->call(&component, {nlohmann::json(4)}, nullptr), 5);
  const OperationInfo* twice = derived.FindOperation("Twice", 1);
  ASSERT_NE(twice, nullptr);
  EXPECT_TRUE(twice->isStatic);
  // A static operation is found like the others, and its isStatic flag tells a caller that no
  // object is needed.
  EXPECT_EQ(twice->call(nullptr, {nlohmann::json(21)}, nullptr), 42);
  EXPECT_THROW(addSome->call(&component, {nlohmann::json("x")}, nullptr), FieldError);
}

TEST(TypeRegistryTest, ANameIsRegisteredOnce) {
  // The registration macro above has already taken this name, so a second attempt throws, even for
  // the same type.
  EXPECT_THROW(TypeRegistry::Instance().Register<RegistryBase>("RegistryBase"), std::logic_error);
}

TEST(TypeRegistryTest, AnInstanceIsFoundByItsBaseTypeTheActiveOneFirst) {
  Device device;
  Engine engine(EngineConfig{}, Settings{}, device);
  // The object that will be inactive is created first, so creation order alone would choose it
  // over the active one.
  GameObject* sleeping = engine.CreateObject("Sleeping");
  auto* inactive = sleeping->AddComponent<RegistryDerived>();
  sleeping->SetActive(false);
  // With no active instance, FindByType falls back to the inactive one. It is asked for the base
  // type and finds a derived component.
  EXPECT_EQ(engine.FindByType(Info("RegistryBase")), inactive);
  auto* active = engine.CreateObject("Awake")->AddComponent<RegistryDerived>();
  EXPECT_EQ(engine.FindByType(Info("RegistryBase")), active);
  EXPECT_EQ(engine.FindObjectOfType<RegistryBase>(), active);
  engine.Destroy(&active->gameObject());
  // No frame has run since Destroy, yet the component is no longer found. Without the extra
  // argument this search leaves out inactive ones, so the result is null; passing true brings the
  // sleeping one back in.
  EXPECT_EQ(engine.FindObjectOfType<RegistryBase>(), nullptr);
  EXPECT_EQ(engine.FindObjectOfType<RegistryBase>(true), inactive);
}

// Keeps one engine for the whole test, so scenes loaded in turn meet the state the earlier ones
// left behind.
class SceneFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& json) {
    std::string path = folder / name;
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before the path is handed to a load.
    std::ofstream(path) << json;
    return path;
  }
  // Returns the lines logged since the previous call and moves the mark forward. Calling it and
  // ignoring the result discards what is there, so that the next call shows only the lines of one
  // load.
  std::vector<LogEntry> NewLines() {
    auto lines = engine.log().EntriesFrom(seen_);
    seen_ = engine.log().Size();
    return lines;
  }

  TempDir folder;
  Device device;
  Engine engine{EngineConfig{}, Settings{}, device};

 private:
  std::size_t seen_ = 0;
};

TEST_F(SceneFileTest, ASceneSetsFieldsAndResolvesReferencesForwardAndBack) {
  // Holder comes before Later in the file, so both of its references name objects that have not
  // been read yet and can only be resolved once the whole tree is known. The part after # picks a
  // component by type on the object at that path.
  engine.LoadSceneFile(Write("Good.json", R"({"name": "Good", "objects": [
    {"name": "Holder", "position": [1, 2, 3], "components": [
      {"type": "RegistryDerived", "count": 4, "label": "hi", "volume": 0.25,
       "target": "@/Later/Inner", "probe": "@/Later#RegistryBase"}]},
    {"name": "Later", "active": false, "components": [{"type": "RegistryBase", "enabled": false}],
     "children": [{"name": "Inner"}]}]})"));
  EXPECT_TRUE(NewLines().empty());
  GameObject* holder = engine.Find("/Holder");
  ASSERT_NE(holder, nullptr);
  auto* c = holder->GetComponent<RegistryDerived>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->count, 4);
  EXPECT_EQ(c->label, "hi");
  EXPECT_EQ(c->volume(), 0.25f);
  EXPECT_EQ(c->awakened, 1);
  EXPECT_EQ(holder->position.z, 3);
  EXPECT_EQ(c->target.Get(), engine.Find("/Later/Inner"));
  // The reference resolves although its object is inactive and its component disabled: neither
  // state hides a target from a path.
  EXPECT_EQ(c->probe.Get(), engine.Find("/Later")->GetComponent<RegistryBase>());
  EXPECT_FALSE(c->probe->enabled());
  EXPECT_FALSE(engine.Find("/Later")->activeSelf());
  EXPECT_EQ(engine.ActiveScene()->name(), "Good");
}

TEST_F(SceneFileTest, AFaultyFileIsRefusedWithOneLineNamingFileObjectAndField) {
  // A sound scene is loaded first, so that there is a running one which each refused file must
  // leave alone.
  engine.LoadSceneFile(Write("Current.json", R"({"objects": [{"name": "Current"}]})"));
  struct Case {
    const char* name;
    const char* component;  // on /Root/Child, after a component that would wake
    const char* field;      // expected in the line
  };
  // The faults cover the type name, the field name, the value's type and the reference. For
  // @/Root#Text the object exists but carries no Text, and plain Root lacks the leading @/ of the
  // other paths.
  const Case cases[] = {
      {"unknown type", R"({"type": "NoSuchType"})", "type"},
      {"unknown field", R"({"type": "RegistryDerived", "colour": 1})", "RegistryDerived.colour"},
      {"wrong value type", R"({"type": "RegistryDerived", "count": "three"})",
       "RegistryDerived.count"},
      {"integer for a text", R"({"type": "RegistryDerived", "label": 5})", "RegistryDerived.label"},
      {"broken reference", R"({"type": "RegistryDerived", "target": "@/Root/Nowhere"})",
       "RegistryDerived.target"},
      {"reference to a missing component", R"({"type": "RegistryDerived", "probe": "@/Root#Text"})",
       "RegistryDerived.probe"},
      {"not a reference", R"({"type": "RegistryDerived", "target": "Root"})",
       "RegistryDerived.target"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Root and its component are valid and come before the fault in Child, so the load has already
    // met good content when it fails.
    const std::string file = Write("Broken.json", std::string(R"({"objects": [
      {"name": "Root", "components": [{"type": "RegistryDerived"}],
       "children": [{"name": "Child", "components": [)") +
                                                      c.component + "]}]}]}");
    // Drops earlier lines, so that the count below covers this load alone.
    NewLines();
    engine.LoadSceneFile(file);
    auto lines = NewLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    const std::string prefix = file + ": /Root/Child: " + c.field + ": ";
    EXPECT_EQ(lines[0].text.rfind(prefix, 0), 0u) << lines[0].text;
    // Nothing of it is kept and nothing of it woke; the running scene stays.
    EXPECT_EQ(engine.Find("/Root"), nullptr);
    // Passing true includes inactive components, so a half-built leftover would show up as well.
    EXPECT_EQ(engine.FindObjectOfType<RegistryDerived>(true), nullptr);
    EXPECT_NE(engine.Find("/Current"), nullptr);
    EXPECT_EQ(engine.ActiveScene()->name(), "Current");
  }
}

TEST_F(SceneFileTest, MembersOfObjectsAndFilesAreCheckedToo) {
  // Each row pairs a file's text with what must follow the file name in its error. Faults of the
  // file itself, and of a root object without a name, are reported at the path /. The last text
  // lacks its closing brace.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"objects": [{"name": "A", "activ": true}]})", ": /A: activ: unknown member"},
      {R"({"objects": [{"name": "A", "active": 1}]})", ": /A: active: expected a boolean"},
      {R"({"objects": [{"name": "A", "position": [1, 2]}]})", ": /A: position: expected [x, y, z]"},
      {R"({"objects": [{"components": []}]})", ": /: name: every object needs a non-empty name"},
      {R"({"scene": "X", "objects": []})", ": /: scene: unknown member"},
      {R"({"objects": [{"name": "A"}])", ": not valid JSON"},
  };
  for (const auto& [json, expected] : cases) {
    SCOPED_TRACE(json);
    const std::string file = Write("Members.json", json);
    NewLines();
    engine.LoadSceneFile(file);
    auto lines = NewLines();
    ASSERT_EQ(lines.size(), 1u);
    // Only the start of the line is compared, so a message may go on with further detail.
    EXPECT_EQ(lines[0].text.rfind(file + expected, 0), 0u) << lines[0].text;
  }
  NewLines();
  // This file is never written, so opening it is what fails, and that too is reported as one log
  // line rather than thrown.
  engine.LoadSceneFile(folder / "Absent.json");
  auto lines = NewLines();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, folder / "Absent.json" + ": cannot open the file");
}

}  // namespace
}  // namespace ringside
