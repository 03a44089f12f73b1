// Names and values of equipment and items, and the stat rule.
#pragma once

#include <cstdint>

constexpr int NAME_SLOT_BYTES = 512;
constexpr int ITEM_COUNT = 36;

extern char weapon_names[10][NAME_SLOT_BYTES];
extern char clothes_names[10][NAME_SLOT_BYTES];
extern char accessory_names[10][NAME_SLOT_BYTES];
extern char item_names[ITEM_COUNT][NAME_SLOT_BYTES];
extern int32_t weapon_attack[10];
extern int32_t clothes_defence[10];
extern int32_t accessory_defence[10];

// Fills the tables above (called by LoadResources).
void LoadItemTables();
void RecomputeEquipStats();
