// savedata.sav: the byte image of GameState, FieldView and the event, enemy
// and shot tables.
#pragma once

#include <cstdint>

constexpr long SAVE_FILE_BYTES = 407048;

// 1 when the last ReadSaveFile found a whole save (all SAVE_FILE_BYTES of
// it); 0 when the file was missing or short. The title offers "continue"
// only on 1.
extern int32_t save_loaded;

void WriteSaveFile();
void ReadSaveFile();
// True when savedata.sav holds a whole save, which a load can restore.
bool SaveFileIsWhole();
