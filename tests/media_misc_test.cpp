// Data files, random numbers, the screen console, input and the window.
#include <sys/wait.h>
#include <unistd.h>

#include "media/core.h"
#include "media_fixture.h"

namespace {

class MediaMiscTest : public MediaTest {};

TEST_F(MediaMiscTest, DataFileReadsEveryByteThenEnds) {
  std::string path = WriteBytes("d.bin", std::string("a\0\xff\n", 4));
  int h = OpenDataFile(path.c_str());
  ASSERT_GT(h, 0);
  for (int want : {97, 0, 255, 10, -1, -1}) EXPECT_EQ(ReadDataFileChar(h), want);
  EXPECT_EQ(CloseDataFile(h), 0);
  EXPECT_EQ(CloseDataFile(h), -1);
  EXPECT_EQ(ReadDataFileChar(h), -1);
  for (int bad : {0, -1, h + 100}) {
    EXPECT_EQ(ReadDataFileChar(bad), -1);
    EXPECT_EQ(CloseDataFile(bad), -1);
  }
  EXPECT_EQ(OpenDataFile(TempPath("none.txt").c_str()), 0);
  EXPECT_EQ(OpenDataFile(nullptr), 0);
  int again = OpenDataFile(path.c_str());
  EXPECT_NE(again, h);  // a closed handle is not handed out again
  CloseDataFile(again);
}

TEST_F(MediaMiscTest, AtMost512DataFilesOpen) {
  std::string path = WriteBytes("many.bin", "x");
  std::vector<int> open;
  for (int i = 0; i < 512; ++i) {
    open.push_back(OpenDataFile(path.c_str()));
    ASSERT_GT(open.back(), 0) << i;
  }
  EXPECT_EQ(OpenDataFile(path.c_str()), 0);
  EXPECT_EQ(HeadlessLayerLog().back(), u8"同時に開けるファイルの数が限界を超えました\n");
  EXPECT_EQ(ReadDataFileChar(open[511]), 'x');
  CloseDataFile(open[0]);
  int h = OpenDataFile(path.c_str());
  EXPECT_GT(h, 0);
  EXPECT_EQ(ReadDataFileChar(h), 'x');
  // MediaEnd closes whatever is still open.
  MediaEnd();
  MediaInit();
  EXPECT_EQ(ReadDataFileChar(h), -1);
}

// What the layer holds, as long runs count it: each kind goes up with what is
// made and down with what is released, and MediaEnd lets go of everything.
TEST_F(MediaMiscTest, LiveHandlesCountWhatTheLayerHolds) {
  auto counts = [] {
    HeadlessLiveCounts c = HeadlessLiveHandles();
    return std::vector<size_t>{c.images, c.sounds, c.fonts, c.files};
  };
  const std::vector<size_t> start = counts();
  auto plus = [&](size_t images, size_t sounds, size_t fonts, size_t files) {
    return std::vector<size_t>{start[0] + images, start[1] + sounds, start[2] + fonts,
                               start[3] + files};
  };
  GraphHandle drawable = CreateDrawable(8, 8, 0);
  EXPECT_EQ(counts(), plus(1, 0, 0, 0));
  std::string png = WritePng("cells.png", 16, 8, std::vector<uint32_t>(16 * 8, 0xFF336699u), false);
  GraphHandle cells[2] = {-1, -1};
  ASSERT_EQ(LoadImageCells(png.c_str(), 2, 2, 1, 8, 8, cells, 0), 0);
  EXPECT_EQ(counts(), plus(3, 0, 0, 0));
  DeleteImage(cells[0]);
  DeleteImage(drawable);
  EXPECT_EQ(counts(), plus(1, 0, 0, 0));
  std::string wav = std::string("RIFF\x28\0\0\0WAVEfmt \x10\0\0\0\x01\0\x01\0\x44\xac\0\0\x88\x58\x01\0\x02\0\x10\0data\x04\0\0\0\x10\0\x20\0", 48);
  SoundHandle sound = LoadSound(WriteBytes("s.wav", wav).c_str(), 3, -1);
  ASSERT_GT(sound, 0);
  FontHandle font = CreateFontToHandle("HGP\x83\x53\x83\x56\x83\x62\x83\x4e" "E", 12, 2, 3, -1, -1, 0, -1, -1);
  ASSERT_GT(font, 0);
  int file = OpenDataFile(WriteBytes("d.txt", "x").c_str());
  ASSERT_GT(file, 0);
  EXPECT_EQ(counts(), plus(1, 1, 1, 1));
  CloseDataFile(file);
  DeleteSound(sound, 0);
  EXPECT_EQ(counts(), plus(1, 0, 1, 0));
  MediaEnd();
  MediaInit();
  EXPECT_EQ(counts(), (std::vector<size_t>{0, 0, 0, 0}));
}

TEST_F(MediaMiscTest, GeneratorReferenceSequenceForDefaultSeed) {
  media::UnseedRandom();
  const uint32_t want[] = {3510405877u, 4290933890u, 2191955339u, 564929546u,
                           152112058u,  4262624192u, 2687398418u, 268830360u,
                           1763988213u, 578848526u,  4212814465u, 3596577449u};
  for (uint32_t w : want) EXPECT_EQ(media::RandomWord(), w);
}

TEST_F(MediaMiscTest, ClockSeedOfZeroStillGivesRandomNumbers) {
  // A clock that reads 0 when the layer starts must not leave every state
  // word 0 (the generator would then return 0 for ever).
  media::SeedRandom(0);
  int distinct[4] = {};
  for (int i = 0; i < 400; ++i) ++distinct[GetRandom(3)];
  for (int c : distinct) EXPECT_GT(c, 50);
}

TEST_F(MediaMiscTest, GetRandomRange) {
  media::SeedRandom(4357);
  // Upper half of r * (n + 1): the first word 3510405877 with n = 9 gives 8.
  EXPECT_EQ(GetRandom(9), 8);
  int counts[8] = {};
  for (int i = 0; i < 8000; ++i) {
    int r = GetRandom(7);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 7);
    ++counts[r];
  }
  for (int c : counts) EXPECT_NEAR(c, 1000, 150);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(GetRandom(0), 0);
    EXPECT_EQ(GetRandom(-5), 0);
    int big = GetRandom(INT32_MAX);
    EXPECT_GE(big, 0);
  }
}

TEST_F(MediaMiscTest, ConsoleWrapsAndScrolls) {
  EXPECT_TRUE(HeadlessConsoleLog().empty());
  PrintScreenConsole("map read error\n");
  PrintScreenConsole("a\tb%d\x01\n", 7);
  ASSERT_EQ(HeadlessConsoleLog().size(), 2u);
  EXPECT_EQ(HeadlessConsoleLog()[0], "map read error");
  EXPECT_EQ(HeadlessConsoleLog()[1], "a    b7");
  // 100 wide characters (2 bytes, 16 px each): 40 fit in 640 px.
  std::string wide;
  for (int i = 0; i < 100; ++i) wide += "\x82\xa0";
  PrintScreenConsole("%s\n", wide.c_str());
  ASSERT_EQ(HeadlessConsoleLog().size(), 5u);
  EXPECT_EQ(HeadlessConsoleLog()[2].size(), 80u);
  EXPECT_EQ(HeadlessConsoleLog()[4].size(), 40u);
  // A lead byte at the very end is kept as one byte, not read past the text.
  PrintScreenConsole("\x82");
  EXPECT_EQ(HeadlessConsoleLog().back(), "\x82");
  // The screen holds 30 lines of 16 px; more scroll the first ones away.
  for (int i = 0; i < 40; ++i) PrintScreenConsole("\nline %d", i);
  EXPECT_EQ(HeadlessConsoleLog().back(), "line 39");
  // An overlong formatted text is cut at the buffer, not overrun.
  std::string huge(5000, 'x');
  EXPECT_EQ(PrintScreenConsole("%s", huge.c_str()), 0);
  EXPECT_EQ(PrintScreenConsole(nullptr), 0);
}

TEST_F(MediaMiscTest, KeysAndPadAsSet) {
  char keys[256];
  HeadlessSetKey(KEY_Z, true);
  HeadlessSetKey(999, true);
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_EQ(GetKeyStates(keys), 0);
    EXPECT_EQ(keys[KEY_Z], 1);
    EXPECT_EQ(keys[KEY_X], 0);
  }
  HeadlessReleaseAllKeys();
  GetKeyStates(keys);
  EXPECT_EQ(keys[KEY_Z], 0);
  HeadlessSetPad(0x9);
  EXPECT_EQ(GetPadInput(1), 0x9u);
  EXPECT_EQ(GetPadInput(2), 0u);
}

TEST_F(MediaMiscTest, WindowCloseAndSecondCopy) {
  EXPECT_EQ(ProcessMessage(), 0);
  HeadlessCloseWindow();
  EXPECT_EQ(ProcessMessage(), -1);
  EXPECT_EQ(ProcessMessage(), -1);
  MediaEnd();
  HeadlessReset();
  HeadlessSimulateSecondCopy(true);
  EXPECT_EQ(MediaInit(), -1);
  EXPECT_EQ(HeadlessLayerLog().back(), u8"二重起動されています、ソフトを終了します\n");
  HeadlessSimulateSecondCopy(false);
  EXPECT_EQ(MediaInit(), 0);
}

TEST_F(MediaMiscTest, SecondCopyLockHeldUntilTheHolderEnds) {
  std::string title = "media lock test " + std::to_string(getpid());
  int first = media::TakeInstanceLock(title.c_str());
  ASSERT_GE(first, 0);
  EXPECT_EQ(media::TakeInstanceLock(title.c_str()), media::kInstanceLockHeld);
  int other = media::TakeInstanceLock((title + " other").c_str());  // another title
  EXPECT_GE(other, 0);
  media::ReleaseInstanceLock(other);
  media::ReleaseInstanceLock(first);
  // A holder that dies without letting go (abort) frees the lock all the same.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (media::TakeInstanceLock(title.c_str()) < 0) _exit(3);
    abort();
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  int again = media::TakeInstanceLock(title.c_str());
  EXPECT_GE(again, 0);
  media::ReleaseInstanceLock(again);
  remove(media::InstanceLockPath(title.c_str()).c_str());
  remove(media::InstanceLockPath((title + " other").c_str()).c_str());
}

}  // namespace
