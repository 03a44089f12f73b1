// Stub: empty bodies until the real procedures land.
#include "story/pause_menu.h"

int32_t menu_cursor, menu_entries;
int32_t equip_col, equip_row, equip_cols, equip_rows;
int32_t item_col, item_row, item_cols, item_rows;
void PauseMenuInput() {}
void DrawPauseMenu() {}
void EquipmentInput() {}
void DrawEquipmentScreen() {}
void ItemInput() {}
void DrawItemScreen() {}
void StatusInput() {}
void DrawStatusScreen() {}
void SaveConfirmInput() {}
void SaveDoneInput() {}
void LoadConfirmInput() {}
