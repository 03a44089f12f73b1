// Names and values of the equipment classes and the key items.
#include "story/items.h"

#include <cstring>

#include "field/player_state.h"

char weapon_names[10][NAME_SLOT_BYTES];
char clothes_names[10][NAME_SLOT_BYTES];
char accessory_names[10][NAME_SLOT_BYTES];
char item_names[ITEM_COUNT][NAME_SLOT_BYTES];
int32_t weapon_attack[10];
int32_t clothes_defence[10];
int32_t accessory_defence[10];

namespace {

// Names are written with a limit of 256 bytes into their 512-byte slots.
void SetName(char* slot, const char* text) {
  std::memset(slot, 0, NAME_SLOT_BYTES);
  std::strncpy(slot, text, 255);
}

const char* const kWeaponNames[10] = {
    "素手", "グローブ", "鉄の棒", "光の棒", "実戦用ナイフ",
    "ソード", "ファイヤーソード", "バトルソード", "トゥルーソード", ""};
const char* const kClothesNames[10] = {
    "おしゃれ着", "重ね着", "オーバーオール", "ピーコート", "ライトプレート",
    "ロープ", "ファイヤーロープ", "バトルロープ", "トゥルーロープ", ""};
const char* const kAccessoryNames[10] = {
    "ピンキーリング", "イヤリング", "ネックレス", "ブレスレット", "髪飾り",
    "リング", "ファイヤーリング", "バトルリング", "トゥルーリング", ""};
const char* const kItemNames[ITEM_COUNT] = {
    "お守り", "猫爺の手紙", "ハンマー", "洞窟の鍵", "メイの写真", "猫の杖",
    "暗黒の杖", "想い出の湖の杖", "神殿の鍵（銀）", "神殿の鍵（金）", "紅の玉", "真紅の玉",
    "形見のペンダント", "開閉依頼書", "方位磁石", "試練の洞窟の鍵（銀）", "試練の洞窟の鍵（金）",
    "試練の像", "門の鍵", "ジャンプシューズ", "アイアンシューズ", "真実の眼鏡", "クロス",
    "トゥルーロッド", "メイのお守り", "暗証番号メモ", "暗証番号メモ", "魔除けの札：赤",
    "魔除けの札：青", "魔除けの札：黄", "魔除けの札：緑", "魔除けの札：紫", "魔除けの札：茶",
    "魔除けの札：白", "魔除けの札：黒", "想い出のペンダント"};

const int32_t kWeaponAttack[10] = {110, 115, 120, 125, 130, 135, 140, 145, 150, 999};
const int32_t kClothesDefence[10] = {76, 79, 82, 85, 88, 91, 94, 97, 100, 999};
const int32_t kAccessoryDefence[10] = {34, 36, 38, 40, 42, 44, 46, 48, 50, 999};

// An equipped index read from a save may be anything: out of range adds nothing.
int32_t ValueAt(const int32_t* table, int32_t index) {
  return (index >= 0 && index < 10) ? table[index] : 0;
}

// Sums beyond the range of an i32 (only a damaged save holds such bases) stop at its ends.
int32_t Clamped(long long v) {
  if (v > INT32_MAX) return INT32_MAX;
  if (v < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(v);
}

}  // namespace

void LoadItemTables() {
  for (int i = 0; i < 10; ++i) {
    SetName(weapon_names[i], kWeaponNames[i]);
    SetName(clothes_names[i], kClothesNames[i]);
    SetName(accessory_names[i], kAccessoryNames[i]);
    weapon_attack[i] = kWeaponAttack[i];
    clothes_defence[i] = kClothesDefence[i];
    accessory_defence[i] = kAccessoryDefence[i];
  }
  for (int i = 0; i < ITEM_COUNT; ++i) SetName(item_names[i], kItemNames[i]);
}

void RecomputeEquipStats() {
  GameState.attack =
      Clamped(static_cast<long long>(ValueAt(weapon_attack, GameState.weapon)) + GameState.base_attack);
  GameState.defence = Clamped(static_cast<long long>(ValueAt(accessory_defence, GameState.accessory)) +
                              ValueAt(clothes_defence, GameState.clothes) + GameState.base_defence);
}
