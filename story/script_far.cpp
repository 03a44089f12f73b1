// Story cases of the far side: the hidden shop in the wood beyond the gate
// (261), the approach to the towers (81), the code door's hall (411) and the
// fields and the lake (30..35). The gate itself (402) is the human side's.
// Slots follow docs/world-plan.md.
//
// Every turn of a speaker is written as name「text…」 over one to three lines,
// at most 40 bytes a line; "stop" ends a page.
#include <cstring>
#include <iterator>

#include "field/player_state.h"
#include "shell/frame_loop.h"
#include "story/story_script.h"

namespace {

int P() { return progress(); }

// ---- the hidden shop (map 261) ------------------------------------------------------

const char* const kMerchantFirst[] = {
    "商人「おや・・・・こんな森の奥に",
    "お客さんとは、めずらしい。」",
    "stop",
    "rir「こんにちは！",
    "こんなところでお店をしてるの？」",
    "stop",
    "商人「ああ。門のこちら側には",
    "村も町もないからね。",
    "旅の者は、ここで支度をするのさ。」",
    "stop",
    "rir「門の向こうから来たんじゃないの？」",
    "stop",
    "商人「わしは門ができる前から",
    "ここにおる。門が閉じてからは、",
    "客もめっきり減ってしまったがね。」",
    "stop",
    "商人「この先は塔へ向かう石の道だ。",
    "塔の手前には数字で開く扉がある。」",
    "stop",
    "rir「数字の扉・・・・？」",
    "stop",
    "商人「番号を知らねば開かぬ扉さ。",
    "番号を書いたメモが、",
    "あの道のどこかに残っているという。」",
    "stop",
    "商人「それと、東の草原の先には",
    "想い出の湖がある。",
    "湖には古い封印があるそうだ。」",
    "stop",
    "rir「いろいろ教えてくれてありがとう！」",
    "stop",
    "商人「なに、礼はいらん。",
    "品物を見ていっておくれ。",
    "どれも一つ１００００Gだよ。」",
    "stop",
    "rir「い、１００００G・・・・！？」",
    "商人「いい品は高いものさ。」",
};
static_assert(std::size(kMerchantFirst) == 37, "the merchant's first talk is 37 lines");

struct Good {
  int slot;
  ThingClass cls;
  const char* price;
};
const Good kGoods[] = {{4, THING_WEAPON, "実戦用ナイフ：10000G"},
                       {5, THING_CLOTHES, "ライトプレート：10000G"},
                       {6, THING_ACCESSORY, "髪飾り：10000G"}};

void Merchant() {
  if (Flag(108) == 0) {
    Say(kMerchantFirst);
    Flag(108) = 1;
    return;
  }
  int shown = 0;
  for (const Good& g : kGoods)
    if (!Has(g.cls, 4)) {
      Line(g.price);
      ++shown;
    }
  if (shown == 0) Line("商人「もう売るものは無いな。」");
}

const char* const kLookBack[] = {
    "rir「・・・・」",
    "（ふり返っても、もう門は見えない）",
    "stop",
    "rir「お父さん、お母さん・・・・",
    "きっと、帰るからね。」",
};
static_assert(std::size(kLookBack) == 5, "the look back is 5 lines");

bool Shop261(int slot) {
  switch (slot) {
    case 2:
      Line("↓北の門");
      Line("↑塔への道");
      return true;
    case 3:
      Merchant();
      return true;
    case 4:
    case 5:
    case 6:
      BuyGood(slot, kGoods[slot - 4].cls, 4);
      return true;
    case 7:
      Say(kLookBack);
      EventOff(7);
      progress() = 201;
      return true;
  }
  return false;
}

// ---- the approach to the towers (map 81) -----------------------------------------------

const char* const kApproach[] = {
    "rir「わあ・・・・石の広場だ。」",
    "stop",
    "（遠くに、二つの塔の影が見える）",
    "stop",
    "rir「あれが塔・・・・。行ってみよう。」",
};
static_assert(std::size(kApproach) == 5, "the approach is 5 lines");

// Told only when the past has been seen (flag 109): the memo is written in
// her father's hand.
const char* const kTrueMemo[] = {
    "stop",
    "rir「あれ？　この字・・・・",
    "お父さんの字だ！」",
    "stop",
    "（メモの裏に、もう一つの番号が",
    "書きそえられている）",
    "stop",
    "rir「お父さん・・・・ありがとう。」",
    "真の【暗証番号メモ】を手に入れた",
};
static_assert(std::size(kTrueMemo) == 9, "the true memo is 9 more lines");

void Memo() {
  if (Flag(109) == 1) {
    Line("【暗証番号メモ】を手に入れた");
    for (size_t k = 0; k + 1 < std::size(kTrueMemo); ++k) {
      if (std::strcmp(kTrueMemo[k], "stop") == 0)
        Page();
      else
        Line(kTrueMemo[k]);
    }
    GainWithLine(THING_ITEM, 26, kTrueMemo[std::size(kTrueMemo) - 1]);
  } else {
    GainWithLine(THING_ITEM, 25, "【暗証番号メモ】を手に入れた");
  }
  EventOff(1);
  progress() = 230;
}

bool Approach81(int slot) {
  switch (slot) {
    case 1:
      Memo();
      return true;
    case 2:
      Say(kApproach);
      EventOff(2);
      progress() = 202;
      return true;
    case 3:
      Chest(THING_ITEM, 35);
      return true;
    case 5:
      Line("↑塔の門");
      Line("←台座");
      return true;
  }
  return false;
}

// ---- the code door's hall (map 411) ----------------------------------------------------

const char* const kCodeDoor[] = {
    "rirは【暗証番号メモ】を取り出し、",
    "扉の数字を押していった。",
    "stop",
    "ピッ・・・・ピッ・・・・ピッ・・・・",
    "stop",
    "rir「これで・・・・どうかな？」",
    "stop",
    "（扉の中で、何かが回る音がする）",
    "stop",
    "rir「・・・・あっ！」",
    "扉が開いた！",
};
static_assert(std::size(kCodeDoor) == 11, "the code door opens in 11 lines");
const char* const kCodeDoorTrue[] = {
    "stop",
    "（試練の像が、かすかに光った）",
    "rir「道が・・・・変わった？」",
};
static_assert(std::size(kCodeDoorTrue) == 3, "the true way is 3 more lines");

void CodeDoor() {
  if (!Has(THING_ITEM, 25) && !Has(THING_ITEM, 26)) {
    Line("数字の並んだ扉が道をふさいでいる。");
    Page();
    Line("rir「番号がわからないと開かないね。」");
    return;
  }
  Say(kCodeDoor);
  SoundAtLine(10, 16);
  progress() = 231;
  if (Owned(THING_ITEM, 26) == 1 && Owned(THING_ITEM, 17) == 1) {
    Say(kCodeDoorTrue);
    SetWarpTarget(1, 801);
  }
}

bool Hall411(int slot) {
  switch (slot) {
    case 2:
      CodeDoor();
      return true;
    case 3:
      Line("塔の扉は固く閉ざされている。");
      Line("rir「びくともしない・・・・。」");
      return true;
    case 4:
      Line("『この扉、番号を知る者のみ通す』");
      return true;
  }
  return false;
}

// ---- the fields (30..35) -------------------------------------------------------------

// Map 31, slot 4: the high wall. With the jump shoes held the heroine simply
// jumps it: the wall is gone for this visit and no window opens at all.
void HighWall() {
  if (GameState.held_item == 19) {
    EventOff(4);
    SetScene(SCENE_FIELD_PLAY);
    return;
  }
  Line("高い壁が行く手をふさいでいる");
  if (Owned(THING_ITEM, 19) > 0) {
    Page();
    Line("rir「あのシューズで跳べるかも」");
  }
}

}  // namespace

bool RunFarScript(int map_id, int slot) {
  switch (map_id) {
    case 81: return Approach81(slot);
    case 261: return Shop261(slot);
    case 411: return Hall411(slot);
    case 31:
      if (slot == 4) {
        HighWall();
        return true;
      }
      return false;
  }
  return false;
}
