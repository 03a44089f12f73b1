// Story cases of the human side's first stretch: the field beyond the barrier
// (18), the first village (201) and its head's house (301), and the temple
// (501..534). Slots follow docs/world-plan.md.
//
// Every turn of a speaker is written as name「text…」 over one to four lines,
// at most 40 bytes a line; "stop" ends a page.
#include <cstring>
#include <iterator>

#include "field/player_state.h"
#include "story/story_script.h"

namespace {

int P() { return progress(); }

template <size_t N>
void Say(const char* const (&lines)[N]) {
  for (const char* line : lines) {
    if (std::strcmp(line, "stop") == 0)
      Page();
    else
      Line(line);
  }
}

bool Has(ThingClass cls, int index) { return Owned(cls, index) > 0; }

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
static_assert(std::size(kHeadKey) == 56, "the silver key is given at line 56");

const char* const kHeadKeyAfter[] = {
    "stop",
    "村長「神殿は村を出て西、",
    "十字路を北へ行った先だ。",
    "鍵は手に持って扉にぶつかるのだぞ。」",
    "stop",
    "村長「・・・・無理はするなよ。」",
};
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
static_assert(std::size(kHeadPass) == 6, "six lines before the keeper lets her pass");

void VillageHead() {
  const int p = P();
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
    const bool crimson = Flag(106) == 1;
    if (crimson)
      Say(kHeadOrbCrimson);
    else
      Say(kHeadOrbRed);
    const int orb = crimson ? 11 : 10;
    HandOver(THING_ITEM, orb);
    Owned(THING_ITEM, orb) = 0;
    Say(kHeadOrbThanks);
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

void Orb() {
  if (Has(THING_ITEM, 10) || Has(THING_ITEM, 11)) {
    Line("rir「もう何も入ってないみたい」");
    return;
  }
  if (Owned(THING_ITEM, 6) == 1) {
    Line("【紅の玉】を手に入れた");
    Say(kOrbDarkened);
    Gain(THING_ITEM, 11);
    Flag(106) = 1;
  } else {
    Gain(THING_ITEM, 10);
  }
  progress() = 130;
}

// ---- the field beyond the barrier ----------------------------------------------------

bool Field18(int slot) {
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
      Line("がけ崩れのため通行止め。");
      Line("修理が済むまで待たれよ。　村長");
      return true;
  }
  return false;
}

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
  if (map_id == 512 && slot >= 2 && slot <= 11) {
    Line(kDecoyMisses[slot - 2]);
    return true;
  }
  return false;
}

}  // namespace

bool RunHumanScript(int map_id, int slot) {
  switch (map_id) {
    case 18: return Field18(slot);
    case 201: return Village201(slot);
    case 301: return House301(slot);
    case 501: case 503: case 512: case 513: case 522: case 531: case 532: case 534:
      return Temple(map_id, slot);
  }
  return false;
}
