// Arbitrary bytes as the settings file: loading gives checked settings or throws
// std::runtime_error naming the file, and the game starts on whatever loaded and runs a
// second of frames. The content folder stays the shipped one and nothing reaches out of
// the process (remote configuration from a file, no desktop opener).
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "Application.h"
#include "GameSettings.h"
#include "platform/engine/EngineAll.h"

namespace {

struct Fixture {
  std::string folder;
  Fixture() {
    char name[] = "/tmp/ringside-fuzz-settings-XXXXXX";
    if (!mkdtemp(name)) std::abort();
    folder = name;
  }
  ~Fixture() { std::filesystem::remove_all(folder); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Fixture fixture;
  const std::string path = fixture.folder + "/settings.json";
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  ringside::Settings settings;
  try {
    settings = ringside::GameSettings::Load(path);
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).find(path) == std::string::npos) std::abort();  // names the file
    return 0;
  }
  settings.Set("contentDir", RINGSIDE_SOURCE_DIR "/content");
  settings.Set("web.openWithDesktop", false);
  const std::string source = settings.Get<std::string>("services.remoteConfig.source", "");
  if (source.rfind("file:", 0) != 0) settings.Set("services.remoteConfig.source", "file:none.json");
  std::filesystem::remove_all(fixture.folder + "/data");
  ringside::Device device;
  ringside::Application app(settings, fixture.folder + "/data", device);
  app.Start();
  ringside::Engine& engine = app.engine();
  engine.RunFrames(static_cast<std::uint64_t>(engine.config().frameRate));
  app.Quit();
  return 0;
}
