// savedata.sav: the byte image of GameState, FieldView and the event, enemy
// and shot tables.
#pragma once

constexpr long SAVE_FILE_BYTES = 407048;

void WriteSaveFile();
void ReadSaveFile();
