// Arbitrary bytes as the remote configuration document, and as the client's cache file
// at start-up: the client starts, fetches, activates and serves every value; reading a
// value as a type it cannot be read as throws RemoteValueError and nothing else escapes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/JsonReader.h"
#include "platform/services/CompletionThread.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServicesBackend.h"

namespace {

struct Fixture {
  std::string folder;
  Fixture() {
    // mkdtemp overwrites the six X's in place, so the name has to be a writable array, not a
    // pointer to a literal.
    char name[] = "/tmp/ringside-fuzz-remote-XXXXXX";
    if (!mkdtemp(name)) std::abort();
    folder = name;
  }
  ~Fixture() { std::filesystem::remove_all(folder); }
};

// Truncates because the paths are reused: without it, a 4-byte input after a 10-byte one would
// keep 6 old bytes. The stream closes on return, so the bytes are written out before the client
// opens the file.
void Write(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Each type has its own try block, so a failed read as a number still leaves the boolean and
// string reads to run. An exception of another type passes through and ends the run.
void ReadEveryWay(const ringside::RemoteConfig& client, const std::string& key) {
  ringside::ConfigValue value = client.GetValue(key);
  try {
    (void)value.DoubleValue();
  } catch (const ringside::RemoteValueError&) {
  }
  try {
    (void)value.BooleanValue();
  } catch (const ringside::RemoteValueError&) {
  }
  try {
    (void)value.StringValue();
  } catch (const ringside::RemoteValueError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so one folder serves the inputs of the whole process and is removed at normal exit.
  static Fixture fixture;
  const std::string source = fixture.folder + "/remote.json";
  const std::string cache = fixture.folder + "/cache.json";
  Write(source, data, size);
  // This also replaces whatever an earlier input left in the cache, and must come before the
  // client is built.
  Write(cache, data, size);

  ringside::RemoteConfigOptions options;
  options.source = "file:" + source;
  options.cachePath = cache;
  auto completions = std::make_shared<ringside::CompletionThread>();
  auto backend = std::make_shared<ringside::ServicesBackend>();
  auto client = std::make_shared<ringside::RemoteConfig>(
      options, completions, backend, [] { return 0.0; }, [](const std::string&) {});
  client->SetDefaults({{"ad_priority_zero", 1}, {"show_ads_flag", true}});
  ringside::ServiceTask<void> fetch = client->FetchAsync(0);
  completions->Pump(0, true);
  client->Activate();
  (void)client->Info();

  const auto document =
      ringside::JsonReader::TryParse(std::string_view(reinterpret_cast<const char*>(data), size));
  // For an array, items() would yield index keys, so only an object supplies its own; the fixed
  // keys below are read whatever the input parsed to.
  if (document && document->is_object())
    for (const auto& item : document->items()) ReadEveryWay(*client, item.key());
  for (const char* key :
       {"ad_priority_zero", "ad_priority_one", "ad_priority_two", "rewarded_ad_priority_zero",
        "rewarded_ad_priority_one", "rewarded_ad_priority_two", "banner_ad_priority_zero",
        "banner_ad_priority_one", "show_ads_flag", "missing"})
    ReadEveryWay(*client, key);
  completions->Stop();
  return 0;
}
