// The sound log keeps the newest entries in fixed room: a long run neither grows it nor
// loses the order of what it kept.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/AudioLog.h"

namespace ringside {
namespace {

// Turns the kept entries into plain strings, oldest first, so a test can compare a whole log in
// one expectation.
std::vector<std::string> Clips(const AudioLog& log) {
  std::vector<std::string> clips;
  for (const AudioLog::Entry& e : log.Entries()) clips.emplace_back(e.clip);
  return clips;
}

TEST(AudioLogTest, KeepsTheNewestEntriesInOrderOnceFull) {
  AudioLog log;
  // Three more than fit: clip0 to clip2 are dropped, so index 0 holds clip3 with time 3.0, while
  // Recorded() still counts all of them.
  const std::size_t total = AudioLog::kCapacity + 3;
  for (std::size_t i = 0; i < total; ++i)
    log.Record(AudioLog::Kind::Sound, "clip" + std::to_string(i), static_cast<double>(i));
  const AudioLog::View entries = log.Entries();
  ASSERT_EQ(entries.size(), AudioLog::kCapacity);
  EXPECT_EQ(log.Recorded(), total);
  EXPECT_EQ(entries[0].clip, "clip3") << "the three oldest made way";
  EXPECT_EQ(entries[0].time, 3.0);
  EXPECT_EQ(entries.back().clip, "clip" + std::to_string(total - 1));
  EXPECT_EQ(entries.end() - entries.begin(), static_cast<std::ptrdiff_t>(AudioLog::kCapacity));
}

TEST(AudioLogTest, NamesOfAnyLengthAndTheCurrentMusicSurviveLaterEntries) {
  AudioLog log;
  // Three times kClipRoom, so the name has to come back whole even when it is longer than that
  // constant.
  const std::string longName(AudioLog::kClipRoom * 3, 'x');
  log.Record(AudioLog::Kind::Music, "music_neon", 1);
  log.Record(AudioLog::Kind::OneShot, longName, 2);
  log.Record(AudioLog::Kind::StopAll, {}, 3);
  log.Record(AudioLog::Kind::Sound, "announcer_first_hit", 4);
  EXPECT_EQ(Clips(log),
            (std::vector<std::string>{"music_neon", longName, "", "announcer_first_hit"}));
  // Neither the one-shot, the StopAll nor the later sound replaces the music name; only a Music
  // entry was recorded for it.
  EXPECT_EQ(log.CurrentMusic(), "music_neon");

  log.Clear();
  EXPECT_TRUE(log.Entries().empty());
  EXPECT_EQ(log.Recorded(), 4u) << "cleared entries still count, so readers keep their place";
  EXPECT_EQ(log.CurrentMusic(), "music_neon");
  // Recording works on after Clear, and the view then starts at the new entry.
  log.Record(AudioLog::Kind::Sound, "after", 5);
  EXPECT_EQ(Clips(log), (std::vector<std::string>{"after"}));
}

}  // namespace
}  // namespace ringside
