// Story cases of the human side: the field beyond the barrier (18), the first
// village (201, and 251 at night) and its houses (301, 302), the temple
// (501..534), the long road with the keeper of the pass (22), the fields
// beyond it (23, 24), the second village (211) and its head's house (311),
// the gate (402: its south half and the gate itself) and the trial cave
// (602..610). Slots follow docs/world-plan.md.
//
// Every turn of a speaker is written as name「text…」 over one to four lines,
// at most 40 bytes a line; "stop" ends a page.
#include <cstring>
#include <iterator>

#include "field/player_state.h"
#include "story/story_script.h"

namespace {

// Runs the story scenes of the human side: RunHumanScript picks a per-map handler by map id, and
// that handler picks a scene by slot, showing lines and changing state only when the slot belongs
// to it. Every handler reads one shared counter, progress(), through P(), and chooses its dialogue
// by comparing it with fixed stages. Those stages are only ever raised, in this order: 101 key
// given, 130 orb taken, 131 orb returned, 132 and 133 letter sought and written, 134 pass opened,
// 135 and 136 favour asked and pendant returned, 150/151 trial or 160 shrine, 170 gate key, 171
// gate open, 200 gate shut behind her. Flags 106 and 107 and held items steer the branches.
int P() { return progress(); }

// ---- the head of the first village (map 301, slot 1) ----------------------------------

const char* const kHeadKey[] = {
    "村長「・・・・猫が、しゃべっておる。",
    "おまえさん、結界の向こうから",
    "来たというのは本当か。」",
    "stop",
    "rir「うん。にゃんこの町から来たの。",
    "わたし、rir。よろしくね！」",
    "stop",
    "村長「ふむ・・・・。村の者が",
    "無礼をしたようだな。許してくれ。",
    "皆、よそ者には慣れておらんのだ。」",
    "stop",
    "村長「結界が張られてから何十年、",
    "向こうから来た者はおらん。",
    "わしも猫と話すのは初めてだ。」",
    "stop",
    "rir「猫爺が言ってたの。",
    "星くずは結界のこっちから",
    "降ってきてるって。」",
    "stop",
    "村長「・・・・その通りだ。",
    "空が陰ってから、夜ごとに",
    "星くずが降るようになった。」",
    "stop",
    "村長「星くずが降ると魔物が増え、",
    "畑の作物はしおれてしまう。",
    "この村もすっかりさびれた。」",
    "stop",
    "村長「昔は北の神殿に",
    "【紅の玉】がまつられておってな。",
    "その光が村を守っておった。」",
    "stop",
    "rir「今はないの？」",
    "村長「一年前、神殿の奥に",
    "幻のような魔物が住みついた。」",
    "stop",
    "村長「玉を取り戻しに行った若い衆は",
    "皆、逃げ帰ってきおった。」",
    "stop",
    "村長「ふっと消えては、",
    "別の場所にあらわれる魔物だそうだ。",
    "誰も指一本ふれられなんだ。」",
    "stop",
    "rir「・・・・わたし、行ってみる。",
    "星くずのこと、知りたいの。」",
    "stop",
    "村長「猫のおまえさんが、か？",
    "・・・・いや、あの結界を越えて",
    "来たのだ。ただの猫ではあるまい。」",
    "stop",
    "村長「玉を持ち帰ってくれたなら、",
    "村の者もおまえさんを信じよう。",
    "これを持って行きなさい。」",
    "stop",
    "村長「神殿の入口の扉の鍵だ。",
    "長いこと誰も使っておらんがな。」",
    "stop",
};
// The assert pins the first speech at 56 entries, so the Gain that follows it runs right after the
// 56th line.
static_assert(std::size(kHeadKey) == 56, "the silver key is given at line 56");

// This array starts with "stop", so after the item is given the next speech opens on a fresh page.
const char* const kHeadKeyAfter[] = {
    "stop",
    "村長「神殿は村を出て西、",
    "十字路を北へ行った先だ。",
    "鍵は手に持って扉にぶつかるのだぞ。」",
    "stop",
    "村長「・・・・無理はするなよ。」",
};
// 56 + 1 + 6 = 63; the added one is the single line counted at the Gain step between the two Say
// calls.
static_assert(std::size(kHeadKey) + 1 + std::size(kHeadKeyAfter) == 63, "63 lines in all");

const char* const kHeadOrbRed[] = {
    "村長「おお・・・・！",
    "その光は、まさしく【紅の玉】！",
    "神殿の魔物を倒したのか！」",
    "stop",
    "rir「うん！ちょっと大変だったけど、",
    "取り戻してきたよ！」",
    "stop",
};
const char* const kHeadOrbCrimson[] = {
    "村長「おお・・・・！これは",
    "【紅の玉】・・・・いや、なんと",
    "深い色だ。こんな色だったか・・・・？」",
    "stop",
    "rir「神殿で拾った杖が光って、",
    "玉の色が変わっちゃったの。」",
    "stop",
};
// Both openings must be the same length so that the 29-line count checked below holds on either
// branch.
static_assert(std::size(kHeadOrbRed) == std::size(kHeadOrbCrimson), "both orbs take one count");

const char* const kHeadOrbThanks[] = {
    "stop",
    "村長「・・・・あたたかい光だ。",
    "これで村にも作物が戻ろう。」",
    "stop",
    "村長「rir、疑ってすまなかった。",
    "おまえさんは村の恩人だ。",
    "村の者にもよく言っておこう。」",
    "stop",
    "rir「えへへ。よかった！",
    "でも、星くずはまだ降ってるよね。」",
    "stop",
    "村長「うむ。星くずの出どころは",
    "東の峠の向こうだと聞く。",
    "峠には番人がおる。」",
    "stop",
    "村長「番人は頑固な男でな、",
    "誰も峠を通そうとせん。",
    "まずは会って話してみるといい。」",
    "stop",
    "村長「峠へは村の東の道から行ける。",
    "気をつけてな、rir。」",
};
// 7 + 1 + 21 = 29, where the one is counted at the HandOver step between the opening and
// kHeadOrbThanks.
static_assert(std::size(kHeadOrbRed) + 1 + std::size(kHeadOrbThanks) == 29,
              "29 lines with the orb handed over");

const char* const kHeadPass[] = {
    "村長「番人に追い返されたか。",
    "あやつらしいな。」",
    "stop",
    "村長「よし、わしが一筆書こう。",
    "村の恩人を通してやれ、とな。",
    "さあ、もう一度峠へ行きなさい。」",
};
// Six lines are shown before the stage moves to 133, which is the stage where the keeper lets her
// through.
static_assert(std::size(kHeadPass) == 6, "six lines before the keeper lets her pass");

// Picks the head's dialogue from the stage. The ordered if-chain makes each branch cover a range:
// p = 120 falls to the second branch and p = 140 to the last. Only the 100, 130 and 132 stages
// move the story on.
void VillageHead() {
  const int p = P();
  // The first talk gives item 8 and jumps to 101, so this speech plays only once.
  if (p < 101) {
    Say(kHeadKey);
    Gain(THING_ITEM, 8);
    Say(kHeadKeyAfter);
    progress() = 101;
  } else if (p < 130) {
    Line("村長「神殿は十字路を北だ。");
    Line("奥へ進むには金の鍵がいるそうだ。」");
    Page();
    Line("村長「神殿の魔物は、姿をあらわした");
    Line("ときにしか触れられぬと聞く。");
    Line("消えているうちは近づいて待つのだ。」");
  } else if (p == 130) {
    // Flag 106 is set only in Orb() on the branch where item 6 was owned, so it tells which of the
    // two orbs she carries.
    const bool crimson = Flag(106) == 1;
    if (crimson)
      Say(kHeadOrbCrimson);
    else
      Say(kHeadOrbRed);
    // The orb handed over matches the one Orb() gave: 11 after the crimson scene, 10 otherwise.
    const int orb = crimson ? 11 : 10;
    HandOver(THING_ITEM, orb);
    // After HandOver the owned count is also set to 0 here, so Orb()'s Has check no longer sees an
    // orb.
    Owned(THING_ITEM, orb) = 0;
    Say(kHeadOrbThanks);
    // Moving to 131 sends her to the keeper, and in Village201 it turns every villager thankful.
    progress() = 131;
  } else if (p == 131) {
    Line("村長「峠の番人には会ったか？");
    Line("村の東の道から峠へ行けるぞ。」");
  } else if (p == 132) {
    Say(kHeadPass);
    progress() = 133;
  } else {
    Line("村長「村のことは心配いらん。");
    Line("おまえさんは星くずの謎を追いなさい。」");
  }
}

// ---- the orb (map 534, slot 2) ---------------------------------------------------------

const char* const kOrbDarkened[] = {
    "stop",
    "・・・・！？",
    "rir「暗黒の杖が・・・・光ってる！」",
    "stop",
    "杖からあふれた闇が",
    "紅の玉に吸いこまれてゆく・・・・",
    "玉の色が深く、濃く変わってゆく。",
    "stop",
};
static_assert(1 + std::size(kOrbDarkened) == 9, "the crimson orb is given at line 9");

// Handles the orb's resting place. While she holds either orb, or has handed it over after the
// owned count was cleared, nothing more is given out.
void Orb() {
  // This check comes first, so touching the place again while carrying an orb shows only the empty
  // message.
  if (Has(THING_ITEM, 10) || Has(THING_ITEM, 11)) {
    Line("rir「もう何も入ってないみたい」");
    return;
  }
  // Owning item 6 (a chest in map 532) turns the scene dark, gives orb 11 instead of 10 and sets
  // flag 106, which later routes the gatekeeper to the trial.
  if (Owned(THING_ITEM, 6) == 1) {
    Line("【紅の玉】を手に入れた");
    Say(kOrbDarkened);
    Gain(THING_ITEM, 11);
    Flag(106) = 1;
  } else {
    Gain(THING_ITEM, 10);
  }
  // Both branches end at stage 130, where VillageHead takes the orb.
  progress() = 130;
}

// ---- the field beyond the barrier ----------------------------------------------------

bool Field18(int slot) {
  // The traveller's lines follow the stage: before 101, up to 130, and from 131 on.
  const int p = P();
  switch (slot) {
    case 4:
      Line("↑神殿　→一つ目の村");
      Line("←迷いの森");
      return true;
    case 5:
      Line("↑一つ目の村・神殿");
      Line("↓結界　その先、猫の国");
      return true;
    case 6:
      if (p < 101) {
        Line("旅人「うわっ、猫がしゃべった！？");
        Line("・・・・結界の向こうから来たって？」");
        Page();
        Line("旅人「村なら東だよ。でもあそこの");
        Line("連中はよそ者に冷たいからなあ。」");
      } else if (p < 131) {
        Line("旅人「神殿に行くのかい？");
        Line("十字路をまっすぐ北だよ。」");
        Page();
        Line("旅人「西の迷いの森はやめときな。");
        Line("入った者は、いつのまにか");
        Line("入口に戻されちまうんだ。」");
      } else {
        Line("旅人「村に玉が戻ったんだって？");
        Line("たいした猫だ！");
        Line("迷いの森も、方位磁石があればなあ。」");
      }
      return true;
  }
  return false;
}

// ---- the first village ------------------------------------------------------------------

bool Village201(int slot) {
  // From 131 on, villagers in slots 3 to 7 switch to grateful lines; slot 6 also looks at p to
  // tell apart the time before the key.
  const bool thankful = P() >= 131;
  const int p = P();
  switch (slot) {
    case 2:
      Line("■一つ目の村■");
      Line("↑村長の家　→峠道");
      return true;
    case 3:
      if (!thankful) {
        Line("村人「・・・・猫が何の用だ。");
        Line("この村に余計なものはないぞ。」");
      } else {
        Line("村人「あんたが玉を取り戻して");
        Line("くれたんだってな。");
        Line("・・・・冷たくして悪かった。」");
      }
      return true;
    case 4:
      if (!thankful) {
        Line("女の人「あら、いやだ。猫が歩いて");
        Line("しゃべってるわ・・・・");
        Line("近寄らないでちょうだい。」");
      } else {
        Line("女の人「池の水が澄んできたの。");
        Line("紅の玉のおかげね。");
        Line("ありがとう、猫さん。」");
      }
      return true;
    case 5:
      if (!thankful) {
        Line("子ども「ねこ！ねこだ！");
        Line("・・・・でも、母ちゃんが");
        Line("よそ者としゃべるなって。」");
      } else {
        Line("子ども「ねこのおねえちゃん！");
        Line("魔物をやっつけたんでしょ？");
        Line("ぼくもつよくなりたい！」");
      }
      return true;
    case 6:
      if (p < 101) {
        Line("じいさん「ふん、結界の向こうの猫か。");
        Line("村長の家はこの奥じゃ。");
        Line("話があるなら村長にしな。」");
      } else if (!thankful) {
        Line("じいさん「神殿の奥に行くには");
        Line("金の鍵がいると聞いたことがある。");
        Line("どこかの部屋にあるはずじゃ。」");
      } else {
        Line("じいさん「わしの若い頃は、");
        Line("神殿に毎日お参りしたもんじゃ。");
        Line("また行けるようになるかのう。」");
      }
      return true;
    case 7:
      if (!thankful) {
        Line("神官「神殿の奥の魔物は、");
        Line("消えては別の場所にあらわれる。");
        Line("姿が透けているうちは触れられぬ。」");
        Page();
        Line("神官「はっきり姿を見せた時が");
        Line("ただ一度の好機。");
        Line("弾をよけつつ、そばで待つのです。」");
      } else {
        Line("神官「紅の玉の光が戻りました。");
        Line("神殿もいずれ清められましょう。");
        Line("あなたに星の導きがありますように。」");
      }
      return true;
    case 8:
      Line("村の井戸だ。");
      Line("水は少し濁っている。");
      return true;
    case 9:
      Line("→峠道");
      if (p < 131) {
        Line("魔物が多いため通行止め。");
        Line("村長の許しある者のみ通す。");
      } else {
        Line("この先、峠の番所。");
      }
      return true;
    case 10:
    case 11:
      // The barricade across the road east: the watchman moves it aside for
      // her once the head has sent her to the pass.
      if (p < 131) {
        Line("見張り「おっと、この先は峠道だ。");
        Line("魔物が多くて危ないから、");
        Line("村長の許しがないと通せないんだ。」");
      } else {
        Line("見張り「村長から聞いてるよ。");
        Line("さあ、通りな！」");
        // Both slots of the barricade are switched off together, so neither half stays on the
        // road.
        EventOff(10);
        EventOff(11);
      }
      return true;
    case 12:
      if (p < 131) {
        Line("見張り「峠道は魔物だらけだ。");
        Line("村長の許しがなきゃ通せないよ。」");
      } else {
        Line("見張り「峠へ行くのかい？");
        Line("柵のところまで来れば、どけてやるよ。」");
      }
      return true;
  }
  return false;
}

// Slot 1 hands over to VillageHead; the wife's lines use the same 101 and 131 stages.
bool House301(int slot) {
  const int p = P();
  switch (slot) {
    case 1:
      VillageHead();
      return true;
    case 2:
      if (p < 101) {
        Line("奥さん「まあ、猫のお客さん？");
        Line("主人ならそこにおりますよ。」");
      } else if (p < 131) {
        Line("奥さん「神殿へ行くんですって？");
        Line("主人ったら、ずっと落ち着かないの。」");
      } else {
        Line("奥さん「主人があんなに笑うの、");
        Line("何年ぶりかしら。");
        Line("本当にありがとうね。」");
      }
      return true;
    case 3:
      Line("『星の神殿の由来』『村の記録』");
      Line("『紅の玉と星の光』・・・・");
      Line("古い本がぎっしり並んでいる。");
      return true;
  }
  return false;
}

// ---- the temple ----------------------------------------------------------------------------

const char* const kDecoyMisses[10] = {
    "はずれ！",
    "これもはずれ！",
    "またまたはずれ！",
    "残念、はずれ！",
    "空っぽだ・・・・はずれ！",
    "ほこりしか入ってない。はずれ！",
    "はずれ！・・・・見ればわかるのに。",
    "底に『はずれ』と彫ってある。",
    "rir「もう、どれもはずれじゃない！」",
    "最後の一つもはずれ！",
};

// Folds map and slot into one key as map_id * 100 + slot; for example map 534 slot 2 becomes
// 53402. This holds only while slot stays below 100.
bool Temple(int map_id, int slot) {
  switch (map_id * 100 + slot) {
    case 50101:
      UseHeldItem(1, 8, "神殿の鍵（銀）を使って扉が開いた！", 104, 15, "扉が邪魔で先に進めない",
                  "rir「村長さんの鍵が使えるのかな？」");
      return true;
    case 50103:
      Line("【星の神殿】");
      Line("星の光をまつる所。");
      Line("心清き者のみ奥へ進むべし。");
      return true;
    case 50301:
      Chest(THING_WEAPON, 3);
      return true;
    case 51301:
      Chest(THING_CLOTHES, 3);
      return true;
    case 52201:
      Chest(THING_ITEM, 9);
      return true;
    case 53102:
      Chest(THING_ACCESSORY, 3);
      return true;
    case 53103:
      UseHeldItem(3, 9, "神殿の鍵（金）を使って扉が開いた！", 105, 15, "扉が邪魔で先に進めない",
                  "rir「金の鍵が使えるのかな？」");
      return true;
    case 53201:
      Line("『奥の間の守り手は幻なり。");
      Line("　消え、また現れ、星の雨を降らす』");
      Page();
      Line("『姿のさだかなる時のみ、");
      Line("　その身に触れることかなう』");
      return true;
    case 53204:
      Chest(THING_ITEM, 6);
      return true;
    case 53402:
      Orb();
      return true;
    case 53404:
      Line("『紅の玉、ここに眠る。");
      Line("　玉に触れる者、守り手の試しを受けよ』");
      return true;
  }
  // The decoy boxes in map 512 take slots 2 to 11 and map to indexes 0 to 9. Slot 11 shows
  // kDecoyMisses[9], and other slots in that map return false.
  if (map_id == 512 && slot >= 2 && slot <= 11) {
    Line(kDecoyMisses[slot - 2]);
    return true;
  }
  return false;
}

// ---- the keeper of the pass (map 22, slot 8) -------------------------------------------

const char* const kKeeperStops[] = {
    "番人「止まれ！ここは峠の番所だ。",
    "・・・・なんだ、猫か？」",
    "stop",
    "rir「一つ目の村の村長さんに言われて",
    "来たの。峠を通してください！」",
    "stop",
    "番人「口では何とでも言える。",
    "村長の一筆を持ってこい。",
    "それまでは猫の子一匹通さん。」",
    "rir「もう、がんこなんだから！」",
};
// Ten lines are shown before the stage moves to 132, where VillageHead writes the letter.
static_assert(std::size(kKeeperStops) == 10, "the keeper stops her in ten lines");

// His waiting words: the line after the page mark (line 4) is one of his
// mutterings, chosen afresh at every talk.
const char* const kKeeperMutters[9] = {
    "番人「・・・・腹が減ったな。」",
    "番人「今夜も星くずが降りそうだ。」",
    "（番人は大きなあくびをした）",
    "番人「この峠を守って二十年だ。」",
    "番人「にらめっこなら負けんぞ。」",
    "番人「・・・・猫は好きだがな。」",
    "番人「村長の字は汚くて読めんのだ。」",
    "番人「しつこい猫だな・・・・。」",
    "（番人の腹がぐうと鳴った）",
};

// Chooses the keeper's words by stage. He turns her away before 131, asks for the letter at 131
// (moving to 132), lets her pass at 133, and gives travel hints afterwards.
void Keeper() {
  const int p = P();
  if (p < 131) {
    Line("番人「ここは峠の番所だ。");
    Line("よそ者は通さん。帰れ帰れ。」");
  } else if (p == 131) {
    Say(kKeeperStops);
    progress() = 132;
  } else if (p == 132) {
    Line("番人「村長の一筆はどうした。");
    Line("それがなければ通さんぞ。」");
    Page();
    Line("（番人は腕を組んで動かない）");
    // Each call adds one line picked from kKeeperMutters after the fixed line, giving the waiting
    // scene of stage 132 some variety.
    RandomLine("番人「決まりは決まりだ。」", kKeeperMutters);
  } else if (p == 133) {
    Line("番人「ふむ、たしかに村長の字だ。");
    Line("・・・・通れ。峠の先は気をつけろよ。」");
    // Moves slot 8, the keeper himself, aside; the stage then becomes 134 so later talks fall to
    // the p < 150 hint.
    WalkTo(8, 2336, 496);
    progress() = 134;
  } else if (p < 150) {
    Line("番人「峠の先には二つ目の村がある。");
    Line("あそこの村長は話のわかる人だ。」");
  } else {
    Line("番人「北の門へ行ったそうだな。");
    Line("・・・・無事を祈っているぞ。」");
  }
}

bool Road22(int slot) {
  const int p = P();
  switch (slot) {
    case 2:
      Line("→峠道　この先、峠の番所");
      Line("←一つ目の村");
      return true;
    case 3:
      Line("↑峠道　橋を渡って東へ");
      Line("←一つ目の村");
      return true;
    case 4:
      Line("この先、川の向こうは魔物が多い。");
      Line("旅の者は気をつけられたし。");
      return true;
    case 5:
      // The traveller's remark changes once the keeper has stepped aside at 134.
      if (p < 134) {
        Line("旅人「峠の番人に追い返された口かい？");
        Line("おれもさ。あいつ、村長の一筆が");
        Line("ないと絶対に通さないんだ。」");
      } else {
        Line("旅人「番人が道をあけたって？");
        Line("あんた、何者なんだい・・・・」");
      }
      return true;
    case 6:
      Line("→峠の番所");
      Line("←一つ目の村");
      return true;
    case 7:
      Line("峠の番所");
      Line("これより先、番人の許しなく");
      Line("通ることを禁ず。");
      return true;
    case 8:
      Keeper();
      return true;
    case 9:
      Line("→二つ目の村");
      Line("←峠の番所");
      return true;
  }
  return false;
}

// ---- the field before the second village (map 23) -----------------------------------------

bool Field23(int slot) {
  const int p = P();
  switch (slot) {
    case 2:
      Line("←峠の番所");
      Line("→二つ目の村");
      return true;
    case 3:
      Line("→■二つ目の村■");
      Line("←峠の番所");
      return true;
    case 4:
      // The woodcutter has three lines: before the favour is asked, while she is on the errand
      // (135), and after the pendant is returned.
      if (p < 135) {
        Line("きこり「二つ目の村の村長さんは、");
        Line("娘さんがいなくなってから元気がない。");
        Line("・・・・いい人なんだがなあ。」");
      } else if (p == 135) {
        Line("きこり「丘の記念碑へ行くのかい？");
        Line("村の東の道をずっと行った先だよ。");
        Line("魔物が出るから気をつけな。」");
      } else {
        Line("きこり「村長さん、少し元気になったって");
        Line("聞いたよ。あんたのおかげかな。」");
      }
      return true;
  }
  return false;
}

// ---- the second village (map 211) ------------------------------------------------------------

bool Village211(int slot) {
  const int p = P();
  switch (slot) {
    case 4:
      Line("■二つ目の村■");
      Line("↑北の門　→丘の記念碑");
      return true;
    case 5:
      if (p < 135) {
        Line("村人「おや、猫のお客さんだ。");
        Line("峠を越えてきたのかい？");
        Line("村長の家は村の北東だよ。」");
      } else if (p < 150) {
        Line("村人「北の門の門番はかたい男でね。");
        Line("村長の依頼書がないと門を開けないよ。」");
      } else {
        Line("村人「門の向こうか・・・・");
        Line("あっちから帰ってきた者はいないよ。」");
      }
      return true;
    case 6:
      if (p < 136) {
        Line("女の人「この村にも星くずが降るの。");
        Line("夜になると、北の空がぼうっと光るわ。」");
      } else {
        Line("女の人「村長さん、久しぶりに笑ってたわ。");
        Line("ありがとうね、猫さん。」");
      }
      return true;
    case 7:
      Line("子ども「ねこだ！しゃべるねこだ！");
      Line("・・・・北の門の向こうにはね、");
      Line("こわい塔があるんだって。」");
      return true;
    case 8:
      Line("農夫「星くずが降るようになってから、");
      Line("畑の作物がさっぱり育たなくてなあ。」");
      return true;
    case 9:
      if (p < 135) {
        Line("おばあさん「村長さんの娘さんはね、");
        Line("丘の花が大好きな子だったよ。");
        Line("・・・・門の向こうへ行ったきりさ。」");
      } else if (!Has(THING_ITEM, 12)) {
        Line("おばあさん「丘の記念碑は、村の東の");
        Line("道をずっと行った先さ。");
        Line("花がいっぱい咲いてる所だよ。」");
      } else {
        Line("おばあさん「ペンダントを見つけて");
        Line("くれたのかい。・・・・よかったねえ。」");
      }
      return true;
    case 10:
      Line("村の井戸だ。");
      Line("冷たい水がなみなみとたたえられている。");
      return true;
    case 11:
      Line("↑北の門");
      Line("門番の許しなき者の通行を禁ず。");
      return true;
    case 12:
      Line("→丘の記念碑");
      Line("←村の広場");
      return true;
  }
  return false;
}

// ---- the head of the second village (map 311, slot 1) ----------------------------------------

const char* const kHead2Favour[] = {
    "村長「おお、峠の番人から知らせが来て",
    "おったよ。猫のお客さんとはな。」",
    "stop",
    "rir「rirです！星くずがどこから",
    "降ってくるのか、調べてるの。」",
    "stop",
    "村長「星くずか・・・・。北の門の向こう、",
    "荒れ地の塔のほうから来ると聞く。」",
    "stop",
    "村長「門を開けられるのは門番だけじゃ。",
    "それも、わしの依頼書があればこそ。」",
    "stop",
    "村長「書いてやりたいが・・・・ひとつ、",
    "この年寄りの頼みを聞いてくれんか。」",
    "stop",
    "村長「村の東の丘に、娘の記念碑がある。",
    "娘のペンダントを供えておるのじゃが、",
    "近ごろ魔物が出て、わしは近づけん。」",
    "stop",
    "村長「あれを持ってきてほしいのじゃ。",
    "娘の形見なんじゃよ。」",
    "stop",
    "rir「わかった、まかせて！」",
};
// 23 lines are shown before the stage moves to 135, the errand for the pendant.
static_assert(std::size(kHead2Favour) == 23, "the favour is asked in 23 lines");

const char* const kHead2Story[] = {
    "stop",
    "村長「・・・・娘のサラはな、十年前、",
    "北の門の向こうへ行ったきり、",
    "戻らなかったのじゃ。」",
    "stop",
    "村長「あの頃から星くずが降りはじめた。",
    "サラはそれを確かめに行くと言うてな。",
    "わしは止められなんだ。」",
    "stop",
    "rir「サラさん、帰ってこないの？」",
    "stop",
    "村長「門の向こうから戻った者はおらん。",
    "だから村の者が、丘に記念碑を",
    "建ててくれたのじゃ。」",
    "stop",
    "村長「丘の花はサラが好きでな。",
    "よく花かんむりを作ってくれた。」",
    "stop",
    "村長「このペンダントは、わしがあの子の",
    "誕生日に贈ったものじゃ。」",
    "stop",
    "村長「すまんな、年寄りの昔話じゃ。",
    "さて、約束の依頼書を書こう。」",
    "stop",
    "（村長は机に向かい、",
    "ていねいに筆を走らせた）",
    "stop",
    "村長「門番には、わしが頼んだと",
    "言えばよい。これを渡しなさい。」",
    "stop",
    "rir「ありがとう、村長さん！」",
    "stop",
    "村長「それからな、rir。」",
    "村長「・・・・いや、今はいい。",
    "まずは受け取ってくれ。」",
    "stop",
};
static_assert(2 + std::size(kHead2Story) == 38, "the request is given at line 39");

const char* const kHead2Pendant[] = {
    "stop",
    "村長「このペンダントも持って行きなさい。",
    "門の向こうで、もしも・・・・もしもサラに",
    "会うことがあったら、見せてやってくれ。」",
    "stop",
    "rir「うん！きっと、届けるね。」",
    "stop",
    "村長「・・・・ありがとう。",
    "門は村の北じゃ。娘のぶんまで、",
    "気をつけて行くのじゃぞ。」",
    "rir「うん、行ってきます！」",
};
// 39 + 1 + 11 = 51, the one being counted at the Gain of item 13 before kHead2Pendant.
static_assert(39 + 1 + std::size(kHead2Pendant) == 51, "51 lines with the pendant");

// Runs the favour. The first talk asks for it (stage 135), and talking at 135 while holding item
// 12 takes it back, tells the story, gives item 13 and moves to 136. At 135 without the pendant
// she gets only a hint.
void SecondHead() {
  const int p = P();
  if (p < 135) {
    Say(kHead2Favour);
    progress() = 135;
  } else if (p == 135 && Has(THING_ITEM, 12)) {
    Line("村長「おお・・・・それじゃ、それじゃ。」");
    // The pendant is handed over before the story, which tells about it.
    HandOver(THING_ITEM, 12);
    Say(kHead2Story);
    Line("（村長は依頼書を差し出した）");
    Gain(THING_ITEM, 13);
    Say(kHead2Pendant);
    progress() = 136;
  } else if (p == 135) {
    Line("村長「丘の記念碑は、村の東の道の先じゃ。");
    Line("魔物に気をつけるのじゃぞ。」");
  } else if (p < 150) {
    Line("村長「門は村の北じゃ。");
    Line("門番に依頼書を見せなさい。」");
  } else {
    Line("村長「門番から聞いたぞ。");
    Line("・・・・体に気をつけてな、rir。」");
  }
}

bool House311(int slot) {
  const int p = P();
  switch (slot) {
    case 1:
      SecondHead();
      return true;
    case 2:
      if (p < 136) {
        Line("家政婦「だんな様は毎朝、丘のほうを");
        Line("じっと見つめておいでです。」");
      } else {
        Line("家政婦「だんな様が、久しぶりに");
        Line("お嬢さまのお話をなさいました。」");
      }
      return true;
    case 3:
      Line("丘の花が花びんに生けてある。");
      Line("少ししおれている・・・・");
      return true;
    case 5:
      Line("『花かんむりの作り方』");
      Line("『星のしずく』『北の荒れ地の伝説』");
      Line("娘さんの本が大切に並べてある。");
      return true;
  }
  return false;
}

// ---- the hill of the memorial stone (map 24) -------------------------------------------------

bool Field24(int slot) {
  switch (slot) {
    case 1:
      Chest(THING_ITEM, 12);
      return true;
    case 2:
      Line("↑丘の記念碑");
      Line("←二つ目の村");
      return true;
    case 3:
      Line("『北の門の向こうへ旅立った");
      Line("　サラの無事を祈って』");
      Line("丘の花がそなえられている。");
      return true;
  }
  return false;
}

// ---- the gate (map 402) --------------------------------------------------------------------

const char* const kGateKeyAway[] = {
    "門番「ここは北の門である。",
    "・・・・その紙は？」",
    "stop",
    "rir「二つ目の村の村長さんの依頼書！",
    "門を開けてください！」",
    "stop",
    "（門番は依頼書に目を通した）",
    "stop",
    "門番「・・・・たしかに村長の字だ。",
    "だが、門を開けるには門の鍵が要る。」",
    "stop",
    "門番「鍵はここにはない。門を閉じた時、",
    "一つ目の村の星の祠に納められたのだ。」",
    "stop",
    "rir「えーっ、一つ目の村に戻るの？」",
    "stop",
};
// With the dark staff's shadow on her (flag 106) the shrine will not give
// her the key: the old gatekeeper must try her first.
const char* const kGateTrial[] = {
    "門番「・・・・待て。お前から何か",
    "暗い気配がする。その杖は何だ？」",
    "stop",
    "門番「闇を帯びた者に、祠は鍵を渡さぬ。",
    "一つ目の村の元門番を訪ねよ。",
    "お前を試してくれよう。」",
    "stop",
    "rir「試す・・・・？」",
    "門番「村の北西の家だ。",
    "鍵を手にしたら、また来るがいい。」",
};
const char* const kGateShrine[] = {
    "門番「祠は、心に闇のない者にだけ",
    "夜、鍵をさずけるという。」",
    "stop",
    "門番「夜になったら祠を訪ねてみよ。",
    "村の南の森の奥だ。」",
    "stop",
    "rir「夜の祠・・・・なんだかこわいな。」",
    "stop",
    "門番「鍵を手にしたら、また来るがいい。",
    "門を開けてやろう。」",
};
// Both follow-ups are 10 lines, so either branch shows 26 lines before the stage changes.
static_assert(std::size(kGateKeyAway) + std::size(kGateTrial) == 26, "26 lines to the trial");
static_assert(std::size(kGateKeyAway) + std::size(kGateShrine) == 26, "26 lines to the shrine");

const char* const kGateOpens[] = {
    "門番「おお、それは門の鍵！",
    "まさか本当に手に入れるとは。」",
    "stop",
    "rir「これで門を開けてくれる？」",
    "stop",
    "門番「うむ。約束だ。」",
    "stop",
    "（門番は鍵をまわした）",
    "ギギギ・・・・",
    "stop",
    "門番「門の向こうは北の荒れ地だ。",
    "一度閉じた門は、向こうからは開かん。」",
    "stop",
    "門番「覚悟して行け、猫の娘よ。」",
};
static_assert(std::size(kGateOpens) == 14, "the gate opens in 14 lines");

// Turns item 13 into one of two routes to the gate key. With flag 106 the route is the trial at
// 150, through House302; without it the route is the night shrine at 160, through Village251. Both
// meet at 170, when the gate opens.
void Gatekeeper() {
  const int p = P();
  // Before 150 only item 13 matters. Stages 136 to 149 without it, and any stage below 150 with
  // it, are handled by the first two branches.
  if (p < 150 && Has(THING_ITEM, 13)) {
    Say(kGateKeyAway);
    if (Flag(106) == 1) {
      Say(kGateTrial);
      progress() = 150;
    } else {
      Say(kGateShrine);
      progress() = 160;
    }
  } else if (p < 150) {
    Line("門番「ここは北の門である。");
    Line("村長の依頼書なき者は通せぬ。」");
  } else if (p == 150 || p == 151) {
    Line("門番「一つ目の村の元門番を訪ねよ。");
    Line("村の北西の家だ。」");
  } else if (p == 160) {
    Line("門番「星の祠は一つ目の村の南の森だ。");
    Line("夜にならねば道は見えぬという。」");
  } else if (p == 170) {
    Say(kGateOpens);
    // Event 3 is the shut gate; switching it off at 171 lets her walk through.
    EventOff(3);
    progress() = 171;
  } else {
    Line("門番「門は開いている。");
    Line("行くがいい。」");
  }
}

bool Gate402(int slot) {
  const int p = P();
  switch (slot) {
    case 1:
      Line("↑森の小道");
      Line("この先、門の向こうの地。");
      return true;
    case 2:
      Gatekeeper();
      return true;
    case 3:
      if (p < 200) {
        Line("大きな門が固く閉ざされている。");
      } else {
        Line("門は固く閉ざされている。");
        Line("rir「・・・・もう、戻れないんだ。」");
      }
      return true;
    case 4:
      Line("後ろの方で何か音がした");
      Page();
      Line("rir「門が・・・・閉まっちゃった！」");
      Line("rir「・・・・前に進むしかないね。」");
      // Passing slot 4 puts the gate back (event 3) and removes this trigger, so the scene plays
      // once and the gate stays shut.
      EventOn(3);
      EventOff(4);
      // Stage 200 changes the gate's text in slot 3 to the line about no way back.
      progress() = 200;
      return true;
    case 5:
      Line("北の門");
      Line("門番の許しなき者の通行を禁ず。");
      return true;
    case 6:
      if (p < 171) {
        Line("兵士「門の向こうには、魔物の巣くう");
        Line("荒れ地が広がっている。」");
      } else {
        Line("兵士「本当に行くのか・・・・？");
        Line("猫のくせに、たいした度胸だ。」");
      }
      return true;
  }
  return false;
}

// ---- the old gatekeeper (map 302) ------------------------------------------------------------

const char* const kOldKeeperTrial[] = {
    "元門番「ほう、門番の使いかね。",
    "・・・・なるほど、闇の気配じゃな。」",
    "stop",
    "元門番「鍵を渡す前に、お前さんを",
    "試さねばならん。試練の洞窟へ行け。」",
    "stop",
    "元門番「迷いの森の奥に洞窟がある。",
    "その一番奥に【試練の像】がある。",
    "それを持ち帰ってくるのじゃ。」",
    "stop",
    "元門番「洞窟の主は溶岩の岩棚から",
    "動かぬが、しもべを呼び出す。",
    "岩棚へ渡り、横からぶつかるのじゃ。」",
    "stop",
    "元門番「森で迷わぬよう、これを持て。」",
    "（元門番は古びた磁石を取り出した）",
};
// Sixteen lines are shown before Gain(THING_ITEM, 14) hands over the compass.
static_assert(std::size(kOldKeeperTrial) == 16, "the compass is given at line 16");

const char* const kOldKeeperKey[] = {
    "元門番「おお、それは【試練の像】！",
    "よくぞ試練を越えた。」",
    "stop",
    "rir「洞窟の主、強かったよ・・・・」",
    "stop",
    "元門番「お前さんの心は闇に負けなんだ。",
    "祠の鍵を、お前さんにたくそう。」",
    "stop",
    "（元門番は祠から鍵を持ってきた）",
};

// The old keeper leads the trial branch. At 150 he gives item 14 and moves to 151; at 151 with
// item 17, the statue from the chest in map 610, he gives item 18 and moves to 170.
bool House302(int slot) {
  const int p = P();
  switch (slot) {
    case 1:
      if (p == 150) {
        Say(kOldKeeperTrial);
        Gain(THING_ITEM, 14);
        progress() = 151;
      } else if (p == 151 && Owned(THING_ITEM, 17) == 1) {
        Say(kOldKeeperKey);
        Gain(THING_ITEM, 18);
        Page();
        Line("元門番「像はお守りに持っておきなさい。」");
        // Stage 170 is also where the shrine route ends, so the gatekeeper opens the gate the same
        // way after either route.
        progress() = 170;
      } else if (p == 151) {
        Line("「洞窟の奥にはたどり着けたかい？」");
      } else if (p == 160) {
        Line("元門番「ん・・・・こんな夜ふけに誰じゃ？");
        Line("祠の鍵なら、祠に聞くことじゃ。");
        Line("南の森の奥、星の光をたどってな。」");
      } else if (p < 150) {
        Line("元門番「わしは昔、北の門の番を");
        Line("しておった。今はただの隠居じゃよ。」");
      } else {
        Line("元門番「門の向こうは厳しい所じゃ。");
        Line("気をつけてな。」");
      }
      return true;
    case 2:
      Line("古びたよろいと槍が飾ってある。");
      Line("元門番が使っていたものらしい。");
      return true;
  }
  return false;
}

// ---- the first village at night (map 251) ---------------------------------------------------

const char* const kShrineVision[] = {
    "星明かりの道の先に、小さな祠がある。",
    "祠の上で、光がまたたいている・・・・",
    "stop",
    "rir「ホシクズ・・・・？」",
    "stop",
    "光の中から、かすかな声がする。",
    "『・・・・rir・・・・』",
    "stop",
    "rir「だれ？わたしを呼ぶのは・・・・」",
    "stop",
    "『門の・・・・向こうへ・・・・",
    "　わたしたちは、待っている・・・・』",
    "stop",
    "光はすうっと北の空へ消えていった。",
    "stop",
    "rir「・・・・今の声、どこかで・・・・」",
    "stop",
    "祠の前の箱が、かすかに光っている。",
};

bool Village251(int slot) {
  const int p = P();
  switch (slot) {
    case 3:
      // The offering box at the star shrine: the gate key (branch without
      // the dark staff).
      if (Owned(THING_ITEM, 18) == 0) {
        Gain(THING_ITEM, 18);
        EventOff(3);
        progress() = 170;
      } else {
        Line("rir「もう何も入ってないみたい」");
      }
      return true;
    case 4:
      Say(kShrineVision);
      // Flag 107 marks that the vision has been seen; removing event 4 keeps the vision from
      // replaying.
      Flag(107) = 1;
      EventOff(4);
      return true;
    case 6:
      Line("■一つ目の村■");
      Line("↑村長の家　→峠道");
      return true;
    case 7:
      Line("星の祠");
      Line("星の光を受け止める所と伝えられる。");
      return true;
    case 8:
      if (p < 170) {
        Line("見張り「こんな夜ふけにどうした？");
        Line("・・・・南の森の奥が光ってる？");
        Line("あそこには古い祠があるんだ。」");
      } else {
        Line("見張り「夜の見回りも楽じゃないよ。");
        Line("峠へ行くなら、道は開けてあるぞ。」");
      }
      return true;
    case 9:
      if (p < 170) {
        Line("神官「星の祠へは、夜にだけ道が開くと");
        Line("言い伝えられています。");
        Line("心に闇なき者を、星が導くのだとか。」");
      } else {
        Line("神官「星があなたを選んだのですね。");
        Line("どうかご無事で。」");
      }
      return true;
    case 10:
      if (p < 170) {
        Line("子ども「ねむれないの。");
        Line("南の森がね、きらきらしてるんだよ！」");
      } else {
        Line("子ども「ねこのおねえちゃん、");
        Line("まだ起きてるの？ぼくもだよ！」");
      }
      return true;
    case 11:
      Line("夜の井戸に、星が映っている。");
      return true;
    case 12:
      Line("→峠道");
      Line("この先、峠の番所。");
      return true;
  }
  return false;
}

// ---- the trial cave (maps 602..610) ---------------------------------------------------------

bool TrialCave(int map_id, int slot) {
  // Uses the same map_id * 100 + slot key as Temple. For example map 608 slot 3 becomes 60803, the
  // spring.
  switch (map_id * 100 + slot) {
    case 60202:
      Chest(THING_ACCESSORY, 6);
      return true;
    case 60203:
      Line("『試練の洞窟』");
      Line("『力ある者のみ、奥へ進むべし』");
      return true;
    case 60402:
      Chest(THING_ITEM, 15);
      return true;
    case 60502:
      Chest(THING_CLOTHES, 6);
      return true;
    case 60503:
      UseHeldItem(3, 15, "試練の洞窟の鍵（銀）で扉が開いた！", 112, 15, "扉が邪魔で先に進めない",
                  "rir「銀の鍵が使えるのかな？」");
      return true;
    case 60504:
      Line("『銀の扉をくぐる者は、");
      Line("　炎の衣をまとうべし』");
      return true;
    case 60602:
      Chest(THING_WEAPON, 6);
      return true;
    case 60701:
      Chest(THING_ITEM, 16);
      return true;
    case 60802:
      UseHeldItem(2, 16, "試練の洞窟の鍵（金）で扉が開いた！", 113, 15, "扉が邪魔で先に進めない",
                  "rir「金の鍵が使えるのかな？」");
      return true;
    case 60803:
      Spring();
      return true;
    case 60804:
      Line("『試練の主は、溶岩の岩棚に立つ。");
      Line("　主の呼ぶしもべは溶岩を越えられぬ』");
      Page();
      Line("『岩棚へ渡り、主を横より打て。");
      Line("　前に立ちつくす者は、主に打たれん』");
      return true;
    case 60902:
      Line("・・・・どこからか気配を感じる！！！");
      // Event 2 of this map is switched off once the warning is shown, so it triggers only once.
      EventOff(2);
      return true;
    case 60903:
      Line("『この先、試練の主の間』");
      Line("『入りし者の背で、門は閉ざされる』");
      return true;
    case 61001:
      Chest(THING_ITEM, 17);
      return true;
    case 61003:
      Line("『試練の像　試練を越えし者の証』");
      Line("『光の輪より、洞窟の外へ出でよ』");
      return true;
  }
  return false;
}

}  // namespace

// Entry point by map id. Each handler returns true only when it ran a scene for the slot; unknown
// maps and slots return false.
bool RunHumanScript(int map_id, int slot) {
  switch (map_id) {
    case 18: return Field18(slot);
    case 22: return Road22(slot);
    case 23: return Field23(slot);
    case 24: return Field24(slot);
    case 201: return Village201(slot);
    case 211: return Village211(slot);
    case 251: return Village251(slot);
    case 301: return House301(slot);
    case 302: return House302(slot);
    case 311: return House311(slot);
    case 402: return Gate402(slot);
    // Only these temple and cave maps are routed; other map ids in the 500 and 600 ranges fall
    // through to false.
    case 501: case 503: case 512: case 513: case 522: case 531: case 532: case 534:
      return Temple(map_id, slot);
    case 602: case 604: case 605: case 606: case 607: case 608: case 609: case 610:
      return TrialCave(map_id, slot);
  }
  return false;
}
