// The endings: the check after a message closes, the staff roll and its input.
#include "shell/ending.h"

#include <cstring>

#include "field/player_state.h"
#include "shell/buttons.h"
#include "shell/frame_loop.h"
#include "shell/resources.h"
#include "story/message.h"
#include "story/save_file.h"

float roll_scroll;

// Copies at most MESSAGE_LINE_BYTES - 1 bytes and always ends the line with a NUL.
void CopyLine(char* line, const char* text) {
  size_t n = strnlen(text, MESSAGE_LINE_BYTES - 1);
  memcpy(line, text, n);
  line[n] = '\0';
}

// line indexes MessageBuffer.lines; indices no entry names stay empty and show as gaps in the
// roll.
struct RollLine {
  int line;
  const char* text;
};

static const RollLine kTrueRoll[] = {
    {0, "災いをこの手で振り払ったrir"},
    {3, "そこには"},
    {4, "充実と"},
    {5, "両親への感謝の想いがあった"},
    {8, "外で応援してくれていた"},
    {9, "仲間達は"},
    {10, "最後までrirを信じて"},
    {11, "祈ってくれていた"},
    {14, "仲間や親の大切さを"},
    {15, "改めて感じながら"},
    {16, "今一度この出来事について"},
    {17, "振り返る"},
    {21, "何一つ欠けていても"},
    {22, "ここまでたどり着くことは"},
    {23, "出来なかった"},
    {26, "楽しかった事や"},
    {27, "つらかった事"},
    {28, "どの出来事一つ取っても"},
    {29, "無駄な事など"},
    {30, "何一つ無い"},
    {33, "それがどんなに辛い事でも"},
    {36, "犠牲になった人や物や"},
    {37, "心"},
    {39, "それぞれが元に戻り"},
    {40, "癒えていく為には"},
    {41, "膨大な時間が必要"},
    {44, "そんな大切な時間を"},
    {45, "無駄にしないように"},
    {46, "無駄にさせないように"},
    {47, "rir達はこれからも"},
    {48, "手と手を取り合い"},
    {49, "力を合わせて"},
    {50, "生きていくのであった・・・・・"},
    {66, "Presented by ぽるかどっと"},
};

static const RollLine kBadRoll[] = {
    {0, "【まやかしの塔】"},
    {2, "何者かの手によって"},
    {3, "真実の扉を隠された塔は"},
    {4, "幻でしか無かった"},
    {7, "勇敢な者達による努力も"},
    {8, "まやかしの存在の前では"},
    {9, "あまりにも無力であった"},
    {12, "語り継がれるべき真実は"},
    {13, "この物語の中では"},
    {14, "完全に隠蔽され"},
    {15, "誰も真実を知ること無く"},
    {16, "葬り去られた"},
    {19, "やがて世界は闇につつまれ"},
    {20, "今まで平和に過ごしてきた"},
    {21, "人間や生物たちが"},
    {22, "生きることの出来ない"},
    {23, "世界へ・・・・・"},
    {26, "閉ざされた扉は"},
    {27, "決して開くことが"},
    {28, "出来なかった訳では無い"},
    {31, "閉ざされた扉を"},
    {32, "開くためには"},
    {33, "何が必要だったのか・・・・・"},
    {36, "たとえ駄目だと分かっていても"},
    {37, "挑まなければいけない"},
    {38, "道がある"},
    {41, "最初は駄目でも"},
    {42, "あきらめなければ"},
    {43, "道が開ける事もある"},
    {47, "明日を信じて"},
    {48, "生きていく者に"},
    {49, "救われない道が"},
    {50, "あってはいけない"},
    {55, "そう"},
    {57, "明日を信じて・・・・・"},
    {64, "Presented by ぽるかどっと"},
    {66, "To Be Continued.........."},
};

template <size_t N>
static void WriteRoll(const RollLine (&roll)[N]) {
  for (const RollLine& entry : roll) CopyLine(MessageBuffer.lines[entry.line], entry.text);
}

// Every line is cleared first so the gaps stay blank; a non-zero flag 98 picks the true roll and
// track 14, zero picks the bad roll and track 13.
void BuildEndingRoll() {
  for (int i = 0; i < MESSAGE_LINES; i++) MessageBuffer.lines[i][0] = '\0';
  int32_t kind = GameState.story_flags[98];
  roll_scroll = 244.0f;
  if (kind != 0) {
    music_request = 14;
    WriteRoll(kTrueRoll);
  } else {
    music_request = 13;
    WriteRoll(kBadRoll);
  }
  // Flag 98 is held in kind across the read and the write and set again afterwards, so the roll
  // drawn keeps the value from before the read; flag 99 is set after the read and so goes into the
  // save.
  ReadSaveFile();
  GameState.story_flags[99] = 1;
  WriteSaveFile();
  GameState.story_flags[98] = kind;
}

// When both flags are 1, the roll is built twice and the later white fade is the state left
// behind.
void EndingCheck() {
  if (GameState.story_flags[96] == 1) {
    CaptureDrawTarget(0, 0, 320, 240, transition_image, 1);
    BuildEndingRoll();
    func_state = SCENE_ENDING_FADE_BLACK;
  }
  if (GameState.story_flags[95] == 1) {
    CaptureDrawTarget(0, 0, 320, 240, transition_image, 1);
    BuildEndingRoll();
    func_state = SCENE_ENDING_FADE_WHITE;
  }
}

void DrawEndingRoll() {
  int32_t kind = GameState.story_flags[98];
  // Only kinds 0 and 1 have a background picture; any other non-zero kind draws the true roll's
  // text with no picture behind it.
  if (kind == 0 || kind == 1) DrawImage(0, 0, ending_images[kind], 0);
  int y0 = static_cast<int>(roll_scroll);
  bool reached_end = false;
  for (int i = 0; i < MESSAGE_LINES; i++) {
    // Lines are 15 pixels apart, and a line is skipped while its y is below -31 or above 239.
    int y = y0 + 15 * i;
    if (y < -31 || y > 239) continue;
    // The black copy, drawn 2 pixels right and down, sits beneath the white one as a shadow.
    DrawTextWithFont(26, y + 2, MessageBuffer.lines[i], color_black, font_main, 0, 0);
    DrawTextWithFont(24, y, MessageBuffer.lines[i], color_white, font_main, 0, 0);
    if (i >= 68) {
      GameState.story_flags[97] = 1;
      reached_end = true;
    }
  }
  if (!reached_end) roll_scroll = roll_scroll - 0.3f;
}

void RollInput() {
  // Only a fresh OK press after the roll has reached its end requests sound 1 and moves to the
  // fade-out.
  if (ButtonPressed(button_ok) && GameState.story_flags[97] == 1) {
    sound_request[1] = 1;
    func_state = SCENE_STAFF_ROLL_FADE_OUT;
  }
}
