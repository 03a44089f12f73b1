// Stub: empty bodies until the real procedures land.
#include "story/items.h"

char weapon_names[10][NAME_SLOT_BYTES];
char clothes_names[10][NAME_SLOT_BYTES];
char accessory_names[10][NAME_SLOT_BYTES];
char item_names[ITEM_COUNT][NAME_SLOT_BYTES];
int32_t weapon_attack[10];
int32_t clothes_defence[10];
int32_t accessory_defence[10];
void LoadItemTables() {}
void RecomputeEquipStats() {}
