// Sound requests and the music switch, on the fixture's sounds (0.1 s each,
// the jingle 14 lasting 1.5 s) and tracks.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "shell/audio.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"

namespace {

// Builds the path the headless backend records for a sound, so an expected log entry can be
// compared by value.
std::string Wav(int n) { return "data/wav/" + std::to_string(n) + ".wav"; }
std::string Mp3(int n) { return "data/music/" + std::to_string(n) + ".mp3"; }

// Reduces each recorded event to its path and mode and drops the timestamp, so whole entries
// compare with make_pair.
std::vector<std::pair<std::string, int>> Log() {
  std::vector<std::pair<std::string, int>> out;
  for (const HeadlessSoundEvent& e : Sounds()) out.push_back({e.path, e.mode});
  return out;
}

class shell_Audio : public ::testing::Test {
 protected:
  // Boots the fixture, then clears the log, so each test starts with the title music playing but
  // with none of its start-up events recorded.
  void SetUp() override {
    ASSERT_TRUE(BootGame(FixtureData("field")));
    ClearSounds();
  }
  // Raises the flags for a single UpdateAudio call and lowers them again, as one frame would;
  // Request({3, 14}) plays both sounds in the same update.
  void Request(std::initializer_list<int> sounds) {
    for (int n : sounds) sound_request[n] = 1;
    UpdateAudio();
    for (int n : sounds) sound_request[n] = 0;
  }
};

}  // namespace

TEST_F(shell_Audio, TitleMusicStartsWithTheTitle) {
  ASSERT_TRUE(BootGame(FixtureData("field")));
  ASSERT_FALSE(Sounds().empty());
  EXPECT_EQ(Sounds().back().path, Mp3(0));
  EXPECT_EQ(Sounds().back().mode, 3);
  EXPECT_EQ(music_current, 0);
  EXPECT_EQ(music_loop_ms, 58);
  EXPECT_EQ(IsSoundPlaying(music_handle), 1);
}

TEST_F(shell_Audio, OnePlayPerFrameAndARepeatRestarts) {
  sound_request[3] = 1;
  // Setting the flag twice before one update still gives one play, while a request in a later
  // update restarts the sound and raises the count to 2.
  sound_request[3] = 1;
  UpdateAudio();
  sound_request[3] = 0;
  EXPECT_EQ(SoundPlayCount(3), 1);
  Request({3});
  EXPECT_EQ(SoundPlayCount(3), 2);
  EXPECT_EQ(IsSoundPlaying(sound_handles[3]), 1);
}

TEST_F(shell_Audio, JingleHoldsTheGameThenTheMusicStartsAgain) {
  SoundHandle music = music_handle;
  Request({3, 14});
  auto log = Log();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], std::make_pair(Wav(3), 1));
  EXPECT_EQ(log[1], std::make_pair(Wav(14), 0));
  EXPECT_EQ(log[2], std::make_pair(Mp3(0), 3));
  // The music resumes at least 1500 ms after the jingle, its full 1.5 s length.
  EXPECT_GE(Sounds()[2].at_ms - Sounds()[1].at_ms, 1500u);
  EXPECT_EQ(music_handle, music);
  EXPECT_EQ(IsSoundPlaying(music), 1);
}

TEST_F(shell_Audio, BossDefeatReleasesTheMusicUntilTheTrackChanges) {
  SoundHandle music = music_handle;
  Request({12});
  EXPECT_EQ(IsSoundPlaying(music), -1);  // released
  ClearSounds();
  // After the boss-defeat sound 12, the jingle no longer brings the music back; only a new
  // music_request starts a track.
  Request({14});
  auto log = Log();
  ASSERT_EQ(log.size(), 1u);  // the jingle, and no music after it
  EXPECT_EQ(log[0].first, Wav(14));
  ClearSounds();
  music_request = 2;
  UpdateAudio();
  log = Log();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], std::make_pair(Mp3(2), 3));
  EXPECT_EQ(IsSoundPlaying(music_handle), 1);
}

TEST_F(shell_Audio, SameTrackIsNotRestarted) {
  SoundHandle music = music_handle;
  // Track 0 is already current after boot, so three updates log nothing and keep the same handle.
  music_request = 0;
  for (int i = 0; i < 3; i++) UpdateAudio();
  EXPECT_TRUE(Sounds().empty());
  EXPECT_EQ(music_handle, music);
}

TEST_F(shell_Audio, LoopPointsByTrack) {
  struct Case {
    int track, loop_ms;
  } cases[] = {{4, 2010}, {5, 58}, {6, 9910}, {20, 9910}, {4, 2010}, {-1, 2010}, {14, 58}};
  for (const Case& c : cases) {
    music_request = c.track;
    UpdateAudio();
    EXPECT_EQ(music_current, c.track);
    EXPECT_EQ(music_loop_ms, c.loop_ms) << c.track;
  }
}

TEST_F(shell_Audio, DeferredJinglePlaysInTheNextFrame) {
  sound_request[99] = 1;  // written during the frame that just ended
  sound_request[95] = 1;  // entries 90..98 are never cleared by the loop
  // One frame consumes entry 99 and plays jingle 14 once, and the next frame does not play it
  // again.
  Step();
  EXPECT_EQ(sound_request[99], 0);
  EXPECT_EQ(sound_request[95], 1);
  EXPECT_EQ(SoundPlayCount(14), 1);
  Step();
  EXPECT_EQ(SoundPlayCount(14), 1);
  EXPECT_EQ(sound_request[95], 1);
}
