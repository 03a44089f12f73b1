// Stub: empty bodies until the real procedures land.
#include "story/save_file.h"

void WriteSaveFile() {}
void ReadSaveFile() {}
