// Every clip the shipped content plays has its file in content/sounds/, and every file
// there is played by something: a name without a file is a sound never heard, a file
// without a name is weight the game carries for nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace ringside {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path ContentDir() {
  const char* content = std::getenv("RINGSIDE_CONTENT");
  return content ? content : "content";
}

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A field names a clip when its name says sound, music or clip (`music`, `victoryMusic`,
// `selectionSound`, `btnSoundClip`, the fight's `sounds`...), and every value under such
// a field (the announcer's lines) does too; references to objects ("@/...", "/...") and
// to content values ("$fight.sounds") are not clips.
bool NamesClips(const std::string& field) {
  const std::string name = Lower(field);
  return name.find("sound") != std::string::npos || name.find("music") != std::string::npos ||
         name.find("clip") != std::string::npos || name == "announcer";
}

void Collect(const json& value, bool clips, std::set<std::string>& out) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (clips && !text.empty() && text[0] != '@' && text[0] != '/' && text[0] != '$')
      out.insert(text);
  } else if (value.is_object()) {
    for (const auto& [field, member] : value.items())
      Collect(member, clips || NamesClips(field), out);
  } else if (value.is_array()) {
    for (const json& element : value) Collect(element, clips, out);
  }
}

// Every content file: scenes, templates and the files their values come from.
std::set<std::string> PlayedClips() {
  std::set<std::string> clips;
  for (const auto& entry : fs::recursive_directory_iterator(ContentDir())) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream file(entry.path());
    Collect(json::parse(file), false, clips);
  }
  return clips;
}

std::set<std::string> SoundFiles() {
  std::set<std::string> files;
  for (const auto& entry : fs::directory_iterator(ContentDir() / "sounds"))
    if (entry.path().extension() == ".ogg" || entry.path().extension() == ".wav")
      files.insert(entry.path().stem().string());
  return files;
}

TEST(SoundFilesTest, EveryClipPlayedHasAFileAndEveryFileIsPlayed) {
  const std::set<std::string> played = PlayedClips();
  const std::set<std::string> files = SoundFiles();
  // The content's own names, so that a change in how fields are named cannot empty the
  // list unnoticed.
  for (const char* known :
       {"menu_music", "music_neon", "music_victory", "ui_move", "click", "voice_kaito",
        "announcer_fight", "announcer_combo", "sfx_hit_light", "announcer_round_1"})
    EXPECT_TRUE(played.count(known)) << known << " is no longer found among the clips played";
  for (const std::string& clip : played)
    EXPECT_TRUE(files.count(clip))
        << "no file content/sounds/" << clip << ".ogg (scripts/make-sounds makes them)";
  for (const std::string& file : files)
    EXPECT_TRUE(played.count(file)) << "content/sounds/" << file << " is never played";
}

}  // namespace
}  // namespace ringside
