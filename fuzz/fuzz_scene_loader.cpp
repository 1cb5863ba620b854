// Arbitrary bytes as a scene file: the loader builds the objects or throws SceneError,
// and whatever it built can be copied into a running engine and run for a few frames.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Application.h"
#include "platform/engine/EngineAll.h"
#include "platform/engine/SceneBuilder.h"
#include "platform/engine/SceneFileReader.h"

namespace {

struct Fixture {
  ringside::Settings settings;
  std::string dataDir;
  std::string scenePath;

  Fixture() {
    settings = ringside::Settings::LoadFile(RINGSIDE_SOURCE_DIR "/content/settings.json");
    char folder[] = "/tmp/ringside-fuzz-scene-XXXXXX";
    if (!mkdtemp(folder)) std::abort();
    dataDir = std::string(folder) + "/data";
    scenePath = std::string(folder) + "/Fuzzed.json";
  }
  ~Fixture() { std::filesystem::remove_all(std::filesystem::path(scenePath).parent_path()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  {
    std::ofstream out(fixture.scenePath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ringside::Device device;
  auto log = std::make_shared<ringside::Log>();
  ringside::Application app(fixture.settings, fixture.dataDir, device, log);
  app.Begin();
  ringside::Engine& engine = app.engine();
  std::vector<std::unique_ptr<ringside::GameObject>> roots;
  try {
    roots =
        ringside::SceneBuilder(engine).Build(*ringside::SceneFileReader::Read(fixture.scenePath));
  } catch (const ringside::SceneError&) {
    return 0;
  }
  for (const auto& root : roots) {
    try {
      engine.Instantiate(*root);
    } catch (const std::logic_error& e) {
      // A tree with a component that has no copy (a scene-wide one such as the
      // framework) is refused before anything of it is made live; nothing else may fail.
      if (std::string_view(e.what()).rfind("cannot copy component", 0) != 0) throw;
    }
  }
  engine.RunFrames(3);
  return 0;
}
