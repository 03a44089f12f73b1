// Story cases of the home side: the cats' town and its houses (0, 3..10), the
// fields (1, 2, 11, 15, 16), the neighbouring village (12), the dogs' village
// (14) and the caves (104..126). Slots follow docs/world-plan.md.
//
// Every turn of a speaker is written as name「text…」 over one to four lines,
// at most 40 bytes a line; "stop" ends a page.
#include <cstring>
#include <iterator>

#include "field/player_state.h"
#include "story/story_script.h"

namespace {

// Shorthand for reading progress(). Each caller copies it once into a const p, so a progress()
// assignment later in the same call cannot change which branch has already been chosen.
int P() { return progress(); }

// ---- 猫爺 (map 8, slot 1) -----------------------------------------------------------

const char* const kNekojiiLetter[] = {
    "猫爺「おお、rir。よく来てくれたのう。",
    "ちと頼みがあるんじゃ。」",
    "rir「なあに、猫爺？また肩たたき？」",
    "stop",
    "猫爺「ほっほっ、それも頼みたいが、",
    "今日は別の用事じゃ。この手紙を",
    "隣村の村長さんに届けてほしいんじゃよ。」",
    "stop",
    "猫爺「近ごろ北の結界の様子がおかしい。",
    "夜空から星くずが降るたびに",
    "魔物が増えておるようでな。」",
    "stop",
    "猫爺「隣村へは町を出て南へ行き、",
    "十字路を東じゃ。",
    "町の外では気をつけるんじゃぞ。」",
    "stop",
    "rir「まかせて！",
    "すぐに届けてくるね！」",
    "stop",
};
// Pins the letter talk at 19 entries. The trailing "stop" closes the page, so the line
// GainWithLine writes in Nekojii starts a fresh one. Adding or cutting a line means changing this
// count too.
static_assert(std::size(kNekojiiLetter) == 19, "the letter is handed over at line 19");

// Played at progress 2, after the neighbouring head has read the letter. No item changes hands
// here: Guard lets her through on progress 3 alone.
const char* const kNekojiiPass[] = {
    "rir「猫爺、大変なの！",
    "メイとワン太郎が洞窟に",
    "閉じこめられちゃったって！」",
    "stop",
    "猫爺「なんと・・・・！",
    "また星くずの仕業か。",
    "わしの手紙は遅かったか。」",
    "stop",
    "rir「わんこの村へ行きたいの。",
    "でも見張り所が通してくれないって。」",
    "stop",
    "猫爺「うむ、街道に大イノシシが",
    "出おってな。町の若い衆でも",
    "歯が立たんのじゃ。」",
    "stop",
    "猫爺「・・・・じゃが、おぬしなら",
    "やれるかもしれん。rirは足が速いし、",
    "何よりあきらめの悪い子じゃからな。」",
    "stop",
    "rir「それ、ほめてるの？」",
    "猫爺「ほっほっ、もちろんじゃよ。」",
    "stop",
    "猫爺「よし、見張りへの書状を",
    "書いてやろう。ちょっと待っておれ。」",
    "stop",
    "猫爺「・・・・・・カリカリ・・・・・・」",
    "stop",
    "猫爺「できたぞ。見張りの者に",
    "これを見せれば通してくれる。",
    "見張り所は十字路を西じゃ。」",
    "stop",
    "猫爺「それから、わんこの村の村長は",
    "わしの古い友じゃ。岩のことなら",
    "あやつが力になってくれるはずじゃ。」",
    "stop",
    "猫爺「大イノシシは突進してくる。",
    "正面からぶつかってはいかん。",
    "横か後ろから体当たりするんじゃぞ。」",
    "stop",
    "rir「わかった。横か後ろからだね。",
    "行ってくるね！」",
    "stop",
    "猫爺「メイたちを頼んだぞ、rir。",
    "みんな無事に戻ってくるんじゃ。",
    "わしはここで待っておるからの。」",
};
// Keeps the count honest; like the other checks, it breaks the build if a line is added or dropped
// without updating the number.
static_assert(std::size(kNekojiiPass) == 45, "the talk after the letter is 45 lines");

// Shared by progress 3 and 4, before and after the guard lets her pass, until DogHead moves
// progress to 5.
const char* const kNekojiiWaitRoad[] = {
    "猫爺「わんこの村へは見張り所を抜け、",
    "草原をまっすぐ北じゃ。」",
    "stop",
    "猫爺「大イノシシには横か後ろから",
    "ぶつかるんじゃぞ。気をつけてな。」",
};
static_assert(std::size(kNekojiiWaitRoad) == 5, "five lines while on the road");

// Only progress 5 reaches this, the stretch between DogHead giving item 2 and MeiFound setting 6.
const char* const kNekojiiWaitRock[] = {
    "猫爺「おお、わんこの村のハンマーか。",
    "あやつめ、家宝を貸すとはのう。」",
    "stop",
    "猫爺「岩はわんこの村の東じゃな。",
    "ハンマーを手に持って、",
    "岩にぶつかってみるんじゃ。」",
};
static_assert(std::size(kNekojiiWaitRock) == 6, "six lines while the rock stands");

// Played once, at progress 6. Nekojii then gives item 5 and moves progress to 100, so it cannot
// repeat.
const char* const kNekojiiStaff[] = {
    "猫爺「rir！メイたちから聞いたぞ。",
    "よくぞ二人を助けてくれた。」",
    "rir「えへへ。みんな無事でよかった！」",
    "stop",
    "猫爺「・・・・じゃが、メイが",
    "妙なことを言っておったな。",
    "結界の向こうから呼ぶ声、と。」",
    "stop",
    "rir「うん。星くずが光ってて、",
    "誰かに呼ばれてるみたいだって。」",
    "stop",
    "猫爺「・・・・そろそろ話さねば",
    "ならんようじゃな。」",
    "stop",
    "猫爺「北の結界の向こうには",
    "人間界という世界がある。",
    "人間たちが暮らす土地じゃ。」",
    "stop",
    "rir「人間界・・・・！？",
    "おとぎ話だと思ってた！」",
    "stop",
    "猫爺「昔、人間界とこの地は",
    "自由に行き来できたのじゃ。」",
    "stop",
    "猫爺「じゃが、ある時から空が陰り、",
    "あちらに災いが広がった。」",
    "stop",
    "猫爺「災いがこちらに及ばぬよう、",
    "わしが結界を張ったのじゃ。",
    "もう何十年も前のことになる。」",
    "stop",
    "猫爺「近ごろ降る星くずは、",
    "結界の向こうから来ておる。",
    "あちらで何かが起きておるのじゃ。」",
    "stop",
    "rir「じゃあ、メイが聞いた声も・・・・」",
    "猫爺「うむ。助けを求める声かもしれん。」",
    "stop",
    "猫爺「わしはもう年じゃ。",
    "結界を越えて旅はできん。",
    "そこでじゃ、rir。」",
    "stop",
    "猫爺「これを持って行きなさい。",
    "わしが結界を張るのに使った杖じゃ。",
    "この杖なら結界を消せる。」",
    "stop",
    "rir「猫爺・・・・。",
    "うん、わたし行ってみる！",
    "星くずの秘密、確かめてくるよ！」",
    "stop",
    "猫爺「受け取るがよい。」",
};
// Holds the staff talk at 51 lines so the Gain call in Nekojii follows straight after its last
// line.
static_assert(std::size(kNekojiiStaff) == 51, "the staff is given at line 51");

// Opens with "stop" so the farewell starts a new page after whatever Gain writes. It has no size
// check.
const char* const kNekojiiFarewell[] = {
    "stop",
    "猫爺「結界はわんこの村の東、",
    "岩のあった所から北へ行った先じゃ。",
    "杖を手に持ってぶつかるのじゃぞ。",
    "・・・・気をつけて行くんじゃ、rir。」",
};

// Chooses by stored progress. 0 gives item 1 and sets 1; 2 sets 3; 6 gives item 5 and sets 100. 1,
// 3, 4 and 5 only repeat hints and leave progress alone. Every other value, 100 included, falls to
// the last branch.
void Nekojii() {
  const int p = P();
  if (p == 0) {
    Say(kNekojiiLetter);
    // Item 1 is the same item NeighbourHead takes back with HandOver at progress 1.
    GainWithLine(THING_ITEM, 1, "【猫爺の手紙】を受け取った");
    progress() = 1;
  } else if (p == 1) {
    Line("猫爺「隣村の村長さんに早く手紙を届けて");
    Line("おくれ。十字路を東じゃよ。」");
  } else if (p == 2) {
    Say(kNekojiiPass);
    progress() = 3;
  } else if (p == 3 || p == 4) {
    Say(kNekojiiWaitRoad);
  } else if (p == 5) {
    Say(kNekojiiWaitRock);
  } else if (p == 6) {
    Say(kNekojiiStaff);
    Gain(THING_ITEM, 5);
    Say(kNekojiiFarewell);
    // Progress jumps from 6 straight to 100, so every later test in this file written as "p < 6",
    // "p == 6" or a final else treats 100 as the home side being done.
    progress() = 100;
  } else {
    Line("猫爺「また会える日を楽しみに");
    Line("しておるぞ。体に気をつけてな。」");
  }
}

// ---- the village head of 【にゃんこ隣村】 (map 12, slot 2) ------------------------------

const char* const kHeadLetterBefore[] = {
    "村長「おや、猫の町のrirさん。",
    "遠いところをようこそ。」",
    "stop",
    "rir「こんにちは、村長さん！",
    "猫爺から手紙を預かってきました。」",
};
const char* const kHeadLetterAfter[] = {
    "stop",
    "村長「ふむふむ・・・・・・",
    "北の結界が揺らいでいる、と。",
    "やはり猫爺殿も気づいておられたか。」",
    "stop",
    "村長「この村でも夜ごと星くずが",
    "降っておりましてな。」",
    "stop",
    "村長「落ちた所には決まって",
    "魔物が現れるのです。」",
    "stop",
    "rir「星くず・・・・",
    "きれいなだけじゃないんだね。」",
    "stop",
    "村長「それより、rirさん。",
    "悪い知らせがあるのです。」",
    "stop",
    "村長「先ほど、わんこの村から",
    "使いが来ましてな。」",
    "stop",
    "村長「メイさんとワン太郎くんが、",
    "星くずを拾いに村の奥の洞窟へ",
    "入ったきり、戻らないそうなのです。」",
    "stop",
    "rir「えっ、メイが！？」",
    "stop",
    "村長「そのあと大きな星が落ちて、",
    "洞窟の入口が岩でふさがったとか。",
    "二人は中に閉じこめられたままです。」",
    "stop",
    "rir「そんな！すぐに助けに行かなきゃ！」",
    "stop",
    "村長「お待ちなさい。わんこの村へ続く",
    "道は、大イノシシが出たとかで",
    "見張り所が通せんぼしております。」",
    "stop",
    "村長「猫爺殿に相談なさい。あの方の",
    "書状があれば見張りも通して",
    "くれるでしょう。」",
    "stop",
    "rir「わかった！猫爺のところへ戻るね！」",
    "stop",
    "村長「手紙はお返ししておきますよ。",
    "猫爺殿によろしく。」",
};
// The extra 1 stands for the HandOver step that runs between the two Say calls; with both arrays
// the total is 50.
static_assert(std::size(kHeadLetterBefore) + 1 + std::size(kHeadLetterAfter) == 50,
              "the village head reads the letter in 50 lines");

// Only progress 1 plays the letter talk, takes item 1 back and sets progress to 2. Progress 0 gets
// a greeting and 6 praises the rescue. Anything above 6, such as 100, gets the send-off.
void NeighbourHead() {
  const int p = P();
  if (p == 0) {
    Line("村長「ようこそ、【にゃんこ隣村】へ。");
    Line("のどかな所でしょう？」");
  } else if (p == 1) {
    Say(kHeadLetterBefore);
    HandOver(THING_ITEM, 1);
    Say(kHeadLetterAfter);
    progress() = 2;
  } else if (p < 6) {
    Line("村長「猫爺殿の書状があれば、");
    Line("見張り所も通してくれるはずです。");
    Line("メイさんたちをどうか・・・・」");
  } else if (p == 6) {
    Line("村長「二人とも無事だったそうですね！");
    Line("猫爺殿がお待ちかねですよ。」");
  } else {
    Line("村長「結界の向こうへ行かれるとか。");
    Line("rirさん、どうかご無事で。」");
  }
}

// ---- the guard of the watch (map 2, slot 6) --------------------------------------------

const char* const kGuardPass[] = {
    "見張り「止まれ！ここから先は",
    "大イノシシが出る。通すわけには",
    "いかないのであります！」",
    "stop",
    "rir「猫爺から書状をもらってきたの。",
    "はい、これ！」",
    "stop",
    "見張り「む・・・・猫爺様の書状・・・・",
    "『この者を通されたし。",
    "腕はわしが保証する』・・・・」",
    "stop",
    "見張り「猫爺様がそうおっしゃるなら",
    "仕方ないのであります。」",
    "stop",
    "見張り「大イノシシは広い草原を",
    "端から端へと駆け抜けるのであります。",
    "正面に立ってはなりませんぞ！」",
    "stop",
    "見張り「あやつが暴れだしたら",
    "逃げ道はないと思うべし。",
    "覚悟して行かれよ！」",
    "stop",
    "見張り「どうぞ、お通りください！」",
};
static_assert(std::size(kGuardPass) == 23, "the guard lets her through in 23 lines");

// Blocks the road below progress 3. At exactly 2 she knows about the cave but has no pass, so a
// second page hints at one. Progress 3 plays the pass, moves event 6 with WalkTo to 160, 64 and
// sets 4. From then on Flag(11) picks the line.
void Guard() {
  const int p = P();
  if (p < 3) {
    Line("見張り「この先は大イノシシが出るので");
    Line("通行止めであります！」");
    if (p == 2) {
      Page();
      Line("見張り「猫爺様の書状でもあれば");
      Line("話は別でありますが・・・・」");
    }
  } else if (p == 3) {
    Say(kGuardPass);
    // Called after the talk, so the guard steps aside only once the whole pass has been read.
    WalkTo(6, 160, 64);
    progress() = 4;
  } else if (Flag(11) == 0) {
    Line("見張り「ご武運を！");
    Line("大イノシシには正面から当たっては");
    Line("ならんのであります！」");
  } else {
    Line("見張り「あの大イノシシを倒したとは！");
    Line("猫の町の英雄であります！」");
  }
}

// ---- the village head of 【わんこの村】 (map 14, slot 2) --------------------------------

const char* const kDogHeadHammer[] = {
    "村長「おお、猫の町のお嬢さん！",
    "大イノシシを倒してきたとな？",
    "なんと勇ましいワン！」",
    "stop",
    "rir「わんこの村の村長さんですね。",
    "猫爺に言われて来ました。」",
    "stop",
    "村長「猫爺の知り合いか！",
    "あやつとは子犬と子猫の頃からの",
    "付き合いだワン。」",
    "stop",
    "村長「・・・・して、用件はやはり",
    "ワン太郎とメイちゃんのことか。」",
    "rir「はい。二人はまだ洞窟に？」",
    "stop",
    "村長「うむ・・・・。ワン太郎はわしの",
    "孫でな。まったく、星くずを",
    "見に行くと言ってきかんかった。」",
    "stop",
    "村長「星が落ちたのは洞窟の真上でな。",
    "その揺れで大岩が転がって、",
    "入口の道をふさいでしまったのだワン。」",
    "stop",
    "村長「村の力自慢がいくら押しても",
    "びくともせんのだワン。」",
    "stop",
    "rir「そんな・・・・。",
    "ほかに道はないんですか？」",
    "stop",
    "村長「ない。じゃが、手はある。」",
    "stop",
    "村長「この村に代々伝わる",
    "ハンマーなら、どんな岩でも",
    "打ち砕けるワン。」",
    "stop",
    "村長「ただ、わしはもう年じゃ。",
    "あの重いハンマーは振れん。",
    "お嬢さん、頼まれてくれるか？」",
    "stop",
    "rir「もちろんです！",
    "メイはわたしの親友だもの！」",
    "stop",
    "村長「ありがたいワン・・・・！",
    "洞窟の中には湧き水がある。",
    "疲れたら飲んで休むといい。」",
    "stop",
    "村長「奥には古い扉もあるそうだ。",
    "鍵は洞窟のどこかに",
    "落ちているかもしれんワン。」",
    "stop",
    "村長「ハンマーは道具の画面で",
    "手に持ってから岩にぶつかるのだ。",
    "忘れるでないぞ。」",
    "stop",
    "rir「はい！必ず二人を連れて帰ります！」",
    "stop",
};
static_assert(std::size(kDogHeadHammer) == 56, "the hammer is given at line 56");

// Any progress below 5, not only 4, takes the first branch. It gives item 2 and sets 5, so the
// hammer talk plays once. Item 2 is also the number Field15 passes to UseHeldItem at the rock.
void DogHead() {
  const int p = P();
  if (p < 5) {
    Say(kDogHeadHammer);
    Gain(THING_ITEM, 2);
    // The page break keeps the parting line off the page Gain writes to.
    Page();
    Line("村長「ワン太郎を頼んだワン！」");
    progress() = 5;
  } else if (p == 5) {
    Line("村長「岩はこの村を出て東だワン。");
    Line("ハンマーを手に持つのを忘れるな。」");
  } else if (p == 6) {
    Line("村長「ワン太郎が帰ってきたワン！");
    Line("お嬢さんは村の恩人じゃ。");
    Line("猫爺にもよろしく伝えてくれ。」");
  } else {
    Line("村長「結界の向こうへ行くのか。");
    Line("わんこの村はいつでもお嬢さんの");
    Line("味方だワン。」");
  }
}

// ---- メイ and ワン太郎 found (map 126) ---------------------------------------------------

const char* const kMeiFound[] = {
    "メイ「・・・・rir？rirなの！？」",
    "rir「メイ！ワン太郎！",
    "よかった、無事だったんだね！」",
    "stop",
    "ワン太郎「rir姉ちゃん！",
    "助けに来てくれたんだワン！」",
    "stop",
    "メイ「入口がふさがって、ずっと",
    "ここで待ってたの。",
    "怖かったよぉ・・・・。」",
    "stop",
    "rir「もう大丈夫。あの水晶のカニも",
    "やっつけたから！」",
    "stop",
    "メイ「見て、rir。これが、あの時",
    "落ちてきた星くずなの。",
    "ずっと淡く光ってるの。」",
    "stop",
    "メイ「なんだか、北の結界の向こうから",
    "誰かに呼ばれてる気がするの・・・・。」",
    "stop",
    "rir「・・・・？とにかく帰ろう。",
    "猫爺もみんなも心配してるよ。」",
    "stop",
    "メイ「うん！わたし、先に帰って",
    "お母さんに顔を見せてくるね！」",
    "ワン太郎「ぼくも村に帰るワン！",
    "じいちゃんに怒られちゃうワン・・・・」",
};
static_assert(std::size(kMeiFound) == 28, "Mei and Wantaro are found in 28 lines");

// Below progress 6 the reunion plays, turns off events 1 and 3 of map 126 and sets 6. Every "p ==
// 6" branch in this file keys on that value. At 6 or more, only the short line is said.
void MeiFound() {
  if (P() < 6) {
    Say(kMeiFound);
    // Event 3 on this map is the slot WantaroInCave answers, so both children's events go off in
    // the same step.
    EventOff(1);
    EventOff(3);
    progress() = 6;
  } else {
    Line("メイ「先に帰ってるね！」");
  }
}

// Slot 3 of map 126. The first branch runs below progress 6 and the second at 6 or more.
void WantaroInCave() {
  if (P() < 6) {
    Line("ワン太郎「メイ姉ちゃんが");
    Line("待ってるワン。話を聞いてあげて！」");
  } else {
    Line("ワン太郎「あっ、rir姉ちゃん！");
    Line("ここに落としたお気に入りの骨を");
    Line("探しに来たんだワン。」");
  }
}

// ---- the town 【にゃんこの町】 (map 0) ----------------------------------------------------

bool Town(int slot) {
  // Read once. Each town slot compares p against 2, 4 and 6, the values NeighbourHead, Guard and
  // MeiFound set, to pick its lines.
  const int p = P();
  switch (slot) {
    case 9:
      Line("【にゃんこの町】");
      Line("↓南：十字路　隣村・見張り所方面");
      Line("ようこそ、にゃんこの町へ！");
      return true;
    case 10:
      if (p < 2) {
        Line("男「やあ、rir。今日もいい天気だにゃ。");
        Line("昼寝にはもってこいだにゃ。」");
      } else if (p < 6) {
        Line("男「メイちゃんが帰ってこないって？");
        Line("町中で心配してるにゃ・・・・」");
      } else if (p == 6) {
        Line("男「メイちゃんを助けたんだって？");
        Line("さすがrirだにゃ！」");
      } else {
        Line("男「北の結界の向こうへ行くのかい？");
        Line("みやげ話を楽しみにしてるにゃ。」");
      }
      return true;
    case 11:
      if (p < 2) {
        Line("女「池のお魚、見てるだけよ。");
        Line("・・・・ほんとに見てるだけよ？」");
      } else if (p < 6) {
        Line("女「メイちゃんのお母さん、");
        Line("心配で探しに出かけたみたい。」");
      } else {
        Line("女「メイちゃんが帰ってきて、");
        Line("お母さんも元気になったわ。");
        Line("やっぱりお魚を見てると落ち着くわ。」");
      }
      return true;
    case 12:
      if (p < 4) {
        Line("子猫「ねえねえ、見張り所の先には");
        Line("でっかいイノシシがいるんだって！」");
      } else if (Flag(11) == 0) {
        Line("子猫「イノシシ、こわくないの？");
        Line("・・・・ぼくはちょっとこわい。」");
      } else {
        Line("子猫「rir姉ちゃんがイノシシを");
        Line("やっつけたんだって！すごーい！」");
      }
      return true;
    case 13:
      if (p < 6) {
        Line("おばあ「おや、rirちゃん。");
        Line("猫爺さんは家で本ばかり読んでおるよ。");
        Line("たまには遊びに行っておやり。」");
      } else if (p == 6) {
        Line("おばあ「メイちゃんを連れ戻したんだね。");
        Line("猫爺さんが家で待っておったよ。」");
      } else {
        Line("おばあ「その杖は猫爺さんの・・・・");
        Line("そうかい、あんたが行くんだね。");
        Line("気をつけてお行き。」");
      }
      return true;
    case 14:
      if (p < 2) {
        Line("子供「メイ姉ちゃんたち、");
        Line("星くずを探しに行くって言ってたよ！」");
      } else if (p < 6) {
        Line("子供「メイ姉ちゃん、まだ帰ってこない");
        Line("の？・・・・早く会いたいな。」");
      } else {
        Line("子供「メイ姉ちゃんにお守りの");
        Line("星くず、見せてもらったんだ！」");
      }
      return true;
    case 15:
      if (p == 0) {
        Line("見張り「町の外には魔物が出るにゃ。");
        Line("体当たりで戦うなら、横か後ろから");
        Line("ぶつかるのがコツだにゃ。」");
      } else if (p < 4) {
        Line("見張り「十字路を東が隣村、");
        Line("西が見張り所だにゃ。」");
        // Splits the directions from the resting tip, so each shows as its own page.
        Page();
        Line("見張り「立ち止まっていると、");
        Line("少しずつ体力が戻るにゃ。」");
      } else {
        Line("見張り「見張り所を越えたって？");
        Line("大したもんだにゃ！」");
      }
      return true;
    case 16:
    case 20:
      Line("ニワトリ「コケッ！コケーッ！」");
      return true;
    case 17:
      Line("深い井戸だ。");
      Line("のぞきこむと、冷たい風が吹いてくる。");
      return true;
    case 18:
      Line("【町のお知らせ】");
      // The notice heading is always written. Only the entries beneath it follow progress.
      if (p < 2) {
        Line("・夜に星くずが降っても外に出ないこと");
        Line("・魚の盗み食いは禁止　町長");
      } else if (p < 6) {
        Line("・メイとワン太郎を見かけた者は");
        Line("　すぐに知らせること");
      } else if (p == 6) {
        Line("・メイとワン太郎、無事に帰る！");
        Line("　rirに感謝状を贈る　町長");
      } else {
        Line("・rir、人間界へ旅立つ");
        Line("　みんなで帰りを待とう　町長");
      }
      return true;
    case 19:
      Line("町を守るねこの像だ。");
      Line("台座に何か書いてある。");
      Line("『星が降る夜、杖は道を開く』");
      return true;
  }
  return false;
}

// ---- houses 3..10 ------------------------------------------------------------------------

bool House(int map_id, int slot) {
  // Cases are keyed as map_id * 100 + slot, so map 8 slot 1 is 801 and map 10 slot 3 is 1003.
  // Slots must stay below 100 or keys from neighbouring maps would collide.
  const int p = P();
  switch (map_id * 100 + slot) {
    case 301:
      if (p < 6) {
        Line("宿屋「宿屋【ねこやなぎ】へようこそ。");
        Line("今日はお客さんが少なくてねえ。");
        Line("星くずのせいで旅人が減ったのさ。」");
      } else {
        Line("宿屋「長旅に出るんだって？");
        Line("帰ってきたら、ふかふかの布団を");
        Line("用意しておくよ。」");
      }
      return true;
    case 302:
      if (p < 4) {
        Line("旅の犬「わんこの村から来たんだワン。");
        Line("大イノシシのせいで帰れないワン。」");
      } else {
        Line("旅の犬「道が開いたって？");
        Line("これで村に帰れるワン！");
        Line("あと一晩だけ泊まっていくワン。」");
      }
      return true;
    case 401:
      if (p < 2) {
        Line("メイの母「メイったら、これから");
        Line("ワン太郎くんと星くずを拾いに");
        Line("行くんですって。早く帰るといいけど。」");
      } else if (!Has(THING_ITEM, 4)) {
        Line("メイの母「rirちゃん、本当にありがとう。");
        Line("これ、メイの写真なの。");
        Line("旅のお守りに持って行って。」");
        Page();
        Gain(THING_ITEM, 4);
        Page();
        Line("写真を手に持っていると、どこでも");
        Line("少しずつ体力が戻るようだ。");
      } else {
        Line("メイの母「メイったら、帰ってから");
        Line("ずっとrirちゃんの話ばかりよ。」");
      }
      return true;
    case 402:
      if (p < 2) {
        Line("メイ「rir！これからワン太郎と");
        Line("星くずを探しに行くの！」");
        Page();
        Line("メイ「わんこの村の奥の洞窟に、");
        Line("たくさん落ちてるんだって。");
        Line("ワン太郎が近道を知ってるの！」");
      } else if (!Has(THING_ACCESSORY, 2)) {
        Line("メイ「助けに来てくれてありがとう。");
        Line("これ、わたしのネックレス。");
        Line("rirに持っていてほしいの。」");
        Page();
        Gain(THING_ACCESSORY, 2);
      } else {
        Line("メイ「rir、結界の向こうでも");
        Line("わたしのこと忘れないでね。");
        Line("・・・・約束だよ！」");
      }
      return true;
    case 403:
      Line("『星くずのひみつ』『猫と犬の歴史』");
      Line("『おいしい魚の見分け方』・・・・");
      Line("メイの本がぎっしり並んでいる。");
      return true;
    case 501:
      if (p < 6) {
        Line("いつものベッドだ。");
        Line("今は寝ている場合じゃない。");
      } else {
        Line("ふかふかのベッドだ。");
        Line("帰ってきたら、ぐっすり眠ろう。");
      }
      return true;
    case 502:
      Line("rirの日記がある。");
      Page();
      // One diary entry per progress value, except that 3, 4 and 5 share one. The page break above
      // keeps the heading apart.
      if (p == 0) {
        Line("『今日も星くずが降った。");
        Line("猫爺に呼ばれたので行ってみよう』");
      } else if (p == 1) {
        Line("『猫爺の手紙を隣村へ。");
        Line("メイはワン太郎と星くず探しだって』");
      } else if (p == 2) {
        Line("『メイとワン太郎が洞窟から");
        Line("帰ってこないって。猫爺に知らせなきゃ』");
      } else if (p < 6) {
        Line("『大イノシシなんかに負けない。");
        Line("メイ、ワン太郎、待っててね』");
      } else if (p == 6) {
        Line("『二人とも無事だった！");
        Line("猫爺に報告しなくちゃ』");
      } else {
        Line("『明日、結界の向こうへ行く。");
        Line("人間界ってどんな所だろう』");
      }
      return true;
    case 601:
      if (p < 6) {
        Line("店主「いらっしゃい！");
        Line("・・・・と言いたいところだが、");
        Line("星くず騒ぎで品物が入らないんだ。」");
      } else {
        Line("店主「旅に出るなら、魔物は");
        Line("体当たりで倒すんだよ。倒せば");
        Line("GOLDも手に入るからね。」");
      }
      return true;
    case 602:
      Line("客「ナマリ節が売り切れなんて・・・・");
      Line("この町もおしまいだにゃ。」");
      return true;
    case 603:
      Line("ナマリ節の樽だ。");
      Line("空っぽで、いいにおいだけ残っている。");
      return true;
    case 701:
      Line("子猫「まてまてー！");
      Line("しっぽつかまえるぞー！」");
      return true;
    case 702:
      if (p < 4) {
        Line("父さん猫「見張り所が閉まってから、");
        Line("わんこの村と行き来できなくてな。」");
      } else {
        Line("父さん猫「見張り所が開いたそうだな。");
        Line("今度わんこの村へ骨を売りに行くか。」");
      }
      return true;
    // The only route into Nekojii: map 8, slot 1.
    case 801:
      Nekojii();
      return true;
    case 802:
      Line("『結界術入門』『杖の手入れ』");
      Line("『ひげでわかる天気予報』・・・・");
      Line("難しそうな本ばかりだ。");
      return true;
    case 901:
      if (p < 6) {
        Line("おばあ「rirちゃんは小さい頃から");
        Line("メイちゃんと一緒だったねえ。");
        Line("きっと大丈夫、信じておやり。」");
      } else {
        Line("おばあ「猫爺さんもね、若い頃は");
        Line("あんたみたいに旅をしたそうだよ。」");
      }
      return true;
    case 902:
      Line("子猫「おばあちゃんのお魚、");
      Line("こっそり食べちゃった。");
      Line("ないしょだよ？」");
      return true;
    // Progress 3 gets its own line, pointing her to the watch while she holds the pass. 4 and
    // above share the praise.
    case 1001:
      if (p < 3) {
        Line("隊長「大イノシシが出た以上、");
        Line("見張り所は通せんぼだ。");
        Line("町のみんなを守るのが我らの務め。」");
      } else if (p == 3) {
        Line("隊長「猫爺殿の書状を持っているのか。");
        Line("ならば見張りに見せるがよい。");
        Line("見張り所は十字路を西だ。」");
      } else {
        Line("隊長「大イノシシに挑むとは。");
        Line("猫の町の誇りだな！」");
      }
      return true;
    case 1002:
      if (p < 4) {
        Line("見習い「ぼくも見張りに立ちたいにゃ。");
        Line("でも隊長が、まだ早いって・・・・」");
      } else {
        Line("見習い「rirさんみたいに");
        Line("強くなりたいにゃ！」");
      }
      return true;
    case 1003:
      Line("【見張り当番表】");
      Line("月：トラ　火：ミケ　水：クロ");
      Line("木：シロ　金：ブチ　土日：昼寝");
      return true;
  }
  return false;
}

// ---- fields, villages ----------------------------------------------------------------------

bool Field1(int slot) {
  switch (slot) {
    case 3:
      Line("↑にゃんこの町　→にゃんこ隣村");
      Line("←見張り所");
      return true;
    case 4:
      Line("←見張り所");
      Line("この先、わんこの村方面。");
      Line("魔物に注意！");
      return true;
    case 5:
      if (P() < 4) {
        Line("旅猫「わんこの村へ行きたいのに、");
        Line("見張り所で止められちまった。」");
      } else {
        Line("旅猫「見張り所が開いたって？");
        Line("一休みしたら行ってみるかな。」");
      }
      return true;
  }
  return false;
}

// The watch field. Slot 6 hands off to Guard, and a run of slots holds the charms.
bool Field2(int slot) {
  const int p = P();
  switch (slot) {
    case 2:
      Line("↑見張り所　わんこの村方面");
      return true;
    case 3:
      Line("↑わんこの村への草原");
      Line("大イノシシ出没中！");
      Line("見張り隊");
      return true;
    case 4:
      if (p < 4) {
        Line("見張り「ここで寝ずの番だにゃ。");
        Line("あくびが出てもがまんだにゃ・・・・」");
      } else {
        Line("見張り「隊長には内緒だけど、");
        Line("この草原にはきれいなお札が");
        Line("落ちているらしいにゃ。」");
      }
      return true;
    case 5:
      if (p < 4) {
        Line("見張り「草原の奥から");
        Line("地ひびきが聞こえるにゃ・・・・」");
      } else {
        Line("見張り「魔除けのお札を8枚集めると");
        Line("いいことがあるって、昔から");
        Line("言われているにゃ。」");
      }
      return true;
    case 6:
      Guard();
      return true;
    // Maps slot to charm item. Slot 7 is item 27, and slots 16 to 22 are 28 to 34; for example,
    // slot 18 gives 28 + 2 = 30. That is eight charm slots in all.
    case 7: case 16: case 17: case 18: case 19: case 20: case 21: case 22: {
      // A paper charm: picked up, it is gone from the ground at once.
      const int item = slot == 7 ? 27 : 28 + (slot - 16);
      // Ownership is read before Charm runs. The event is switched off only when this pick-up is
      // the first of that item; if the item was already held, the event stays on.
      const bool had = Has(THING_ITEM, item);
      Charm(item);
      if (!had) EventOff(slot);
      return true;
    }
  }
  return false;
}

// Only slot 2 is handled. The line shows once, and EventOff(2) keeps it from firing again.
bool Field11(int slot) {
  if (slot != 2) return false;
  Line("・・・・どこからか気配を感じる！！！");
  EventOff(2);
  return true;
}

bool Village12(int slot) {
  const int p = P();
  switch (slot) {
    case 1:
      Line("【にゃんこ隣村】");
      Line("←十字路　にゃんこの町・見張り所");
      Line("のんびりしていってにゃ。");
      return true;
    case 2:
      NeighbourHead();
      return true;
    case 3:
      if (p < 2) {
        Line("村人「村長の家はこの道の先、");
        Line("大きな屋根の家だにゃ。」");
      } else {
        Line("村人「わんこの村の子たちが");
        Line("洞窟に閉じこめられたって？");
        Line("心配だにゃ・・・・」");
      }
      return true;
    case 4:
      Line("じいさん「わしが子猫の頃は、");
      Line("結界なんぞなかったがのう。");
      Line("人間もときどき遊びに来たもんじゃ。」");
      return true;
    case 5:
      // The tailor's gift needs progress 1 or more and clothes 1 not held. The p < 1 branch then
      // only catches progress 0, and the last branch covers a gift already held.
      if (p >= 1 && !Has(THING_CLOTHES, 1)) {
        Line("仕立て屋「あら、猫の町から歩いて？");
        Line("その服じゃ外は冷えるでしょう。");
        Line("これを重ねて着ていきなさいな。」");
        Page();
        Gain(THING_CLOTHES, 1);
        Page();
        Line("装備の画面で着替えられる。");
      } else if (p < 1) {
        Line("仕立て屋「いい毛並みね。");
        Line("服もおしゃれにしなくちゃ。」");
      } else {
        Line("仕立て屋「重ね着の具合はどう？");
        Line("ほつれたらいつでも来てね。」");
      }
      return true;
    case 6:
      Line("子猫「星くず、ひとつ拾ったんだ！");
      Line("・・・・でも朝になったら消えちゃった。」");
      return true;
    case 7:
      Line("村の井戸だ。");
      Line("水面に空がうつっている。");
      return true;
    case 8:
      if (p < 2) {
        Line("村長の奥さん「主人なら家の前に");
        Line("おりますよ。」");
      } else {
        Line("奥さん「主人が猫爺さんの手紙を");
        Line("読んでから、ずっと空を見ているの。」");
      }
      return true;
  }
  return false;
}

// The dog village. Slot 2 goes to DogHead, and the other residents switch at progress 5 or 6 where
// they vary at all.
bool Village14(int slot) {
  const int p = P();
  switch (slot) {
    case 2:
      DogHead();
      return true;
    case 3:
      Line("【わんこの村】");
      Line("↓草原　見張り所・にゃんこの町方面");
      Line("→東の岩場");
      return true;
    case 4:
      if (p < 6) {
        Line("村人「村長の家は村のいちばん奥だワン。");
        Line("ワン太郎のことで落ちこんでるワン。」");
      } else {
        Line("村人「ワン太郎が帰ってきて、");
        Line("村中で宴会だワン！」");
      }
      return true;
    case 5:
      Line("村人「猫さんがこの村に来るなんて");
      Line("めずらしいワン。");
      Line("ゆっくりしていくといいワン。」");
      return true;
    case 6:
      Line("子犬「ワンワン！");
      Line("しっぽ、追いかけっこしよー！」");
      return true;
    case 7:
      if (p < 6) {
        Line("旅の犬「東の岩場に大岩が");
        Line("転がってきたんだワン。");
        Line("あれじゃ洞窟に入れないワン。」");
      } else {
        Line("旅の犬「岩を砕いたのは君かい？");
        Line("たいした力持ちだワン！」");
      }
      return true;
    case 8:
      Line("村の井戸だ。");
      Line("骨の形のつるべがかかっている。");
      return true;
    case 9:
      // The gloves depend only on weapon 1 not being held, never on progress.
      if (!Has(THING_WEAPON, 1)) {
        Line("鍛冶屋「素手で大イノシシを倒した？");
        Line("気に入った！これを持っていけ。");
        Line("わしが打ったグローブだワン。」");
        Page();
        Gain(THING_WEAPON, 1);
        Page();
        Line("装備の画面で身につけられる。");
      } else {
        Line("鍛冶屋「グローブの具合はどうだ？");
        Line("拳は大事にするんだワン。」");
      }
      return true;
    case 10:
      Line("門番「東へ行くと岩場だワン。");
      Line("岩の向こうに洞窟があるワン。」");
      return true;
    case 11:
      Line("樽に骨がぎっしり詰めてある。");
      Line("・・・・ちょっとかじってみたくなる。");
      return true;
    case 12:
      Line("ワン太郎「rir姉ちゃん、");
      Line("あの時はありがとうだワン！");
      Line("もう勝手に洞窟には行かないワン。」");
      return true;
    case 13:
      // Three steps: before the hammer, while it is carried at exactly 5, and from the rescue on.
      if (p < 5) {
        Line("ワン太郎の母「あの子ったら、");
        Line("どうしてあんな所へ・・・・」");
      } else if (p == 5) {
        Line("ワン太郎の母「あなたが洞窟へ？");
        Line("どうか、あの子をお願いします！」");
      } else {
        Line("ワン太郎の母「ワン太郎を助けてくれて");
        Line("本当にありがとう・・・・！」");
      }
      return true;
  }
  return false;
}

bool Field15(int slot) {
  switch (slot) {
    case 2:
      // The second argument, 2, is the item DogHead hands out. The strings are the success line,
      // the blocked line and the hint.
      UseHeldItem(2, 2, "ハンマーを使って岩を壊した！", 101, 13, "岩が邪魔で先に進めない",
                  "rir「確かこの岩を壊すには・・・・」");
      return true;
    case 4:
      Line("この先、東の岩場");
      Line("落石注意！");
      return true;
    // The sign spreads over three pages so the two hand-written notes show apart from the
    // direction line.
    case 5:
      Line("→洞窟　↑人間界（結界あり）");
      Page();
      Line("立て札の下に、小さな字で");
      Line("『北の結界の前には主がいる。");
      Line("　腕に覚えのない者は近づくな』");
      Page();
      Line("その横に、別の字で書き足してある。");
      Line("『主は自分からは振り向かない。");
      Line("　光ったら離れ、後ろから叩け』");
      return true;
  }
  return false;
}

bool Field16(int slot) {
  switch (slot) {
    case 2:
      // Same call shape as the rock, with 5, the item Nekojii gives at progress 6.
      UseHeldItem(2, 5, "猫の杖が結界を消し去ってゆく・・・・・", 103, 15,
                  "謎の結界により先に進めない", "rir「猫爺の杖を使えば・・・・」");
      return true;
    case 3:
      Line("↑人間界");
      Line("この先、結界あり。");
      return true;
    case 4:
      // Flag(115) makes the reward one-shot: once set, only the faded line shows. This case checks
      // only the flag; it does not count how many charms are held.
      if (Flag(115) != 0) {
        Line("札の光はもう消えている。");
        return true;
      }
      Line("8枚の魔除けの札が光り始めた！！");
      Page();
      Line("体じゅうに力があふれてくる・・・・");
      AddExp(200);
      Flag(115) = 1;
      EventOff(4);
      return true;
    case 5:
      Line("・・・・どこからか気配を感じる！！！");
      EventOff(5);
      return true;
  }
  return false;
}

bool Caves(int map_id, int slot) {
  // Same key scheme as House, with three-digit maps: map 104 slot 2 is 10402, and map 126 slot 3
  // is 12603.
  switch (map_id * 100 + slot) {
    case 10401:
      Chest(THING_ITEM, 3);
      return true;
    case 10402:
    case 10603:
    case 11403:
    case 11802:
      // Four cave spots share the one Spring handler.
      Spring();
      return true;
    case 10602:
      Line("岩肌に大きな爪あとがある。");
      // The carved hint shows only below progress 6. After the rescue, one line remains.
      if (P() < 6) {
        // What beats the crystal crab of 125, carved by someone who met it.
        Line("その下に、誰かが刻んだ文字がある。");
        Page();
        Line("『水晶ガニは歩く間は殻が固い。");
        Line("　壁で向きを変えると水晶を吐き、");
        Line("　そのあと殻を開いて休む。");
        Page();
        Line("　叩くならそのときだ』");
        Line("奥から、かすかに誰かの声が");
        Line("聞こえる気がする・・・・");
      } else {
        Line("あの水晶のカニのものだろうか。");
      }
      return true;
    case 10901:
      Chest(THING_CLOTHES, 2);
      return true;
    case 11402:
      Chest(THING_ACCESSORY, 1);
      return true;
    case 11902:
      // The second argument, 3, is the item the chest at 10401 holds.
      UseHeldItem(2, 3, "洞窟の鍵を使って扉が開いた！", 102, 15, "扉が邪魔で先に進めない",
                  "rir「あの鍵が使えるのかな？」");
      return true;
    case 12401:
      Chest(THING_WEAPON, 2);
      return true;
    // A one-shot line. EventOff(2) silences the slot after it is read.
    case 12502:
      Line("「ジャマヲスルモノは・・・・・・");
      Line("ノコラズ　キリキザム・・・・」");
      EventOff(2);
      return true;
    case 12601:
      MeiFound();
      return true;
    case 12603:
      WantaroInCave();
      return true;
  }
  return false;
}

}  // namespace

// Dispatches on map id. It returns false for any map or slot no handler takes, such as map 13.
// Houses and caves receive the map id as well, because their handlers key on map and slot
// together.
bool RunHomeScript(int map_id, int slot) {
  switch (map_id) {
    case 0: return Town(slot);
    case 1: return Field1(slot);
    case 2: return Field2(slot);
    case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10:
      return House(map_id, slot);
    case 11: return Field11(slot);
    case 12: return Village12(slot);
    case 14: return Village14(slot);
    case 15: return Field15(slot);
    case 16: return Field16(slot);
    // Only these cave maps have cases. Any other cave id returns false here.
    case 104: case 106: case 109: case 114: case 118: case 119: case 124: case 125: case 126:
      return Caves(map_id, slot);
  }
  return false;
}
