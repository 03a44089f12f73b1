// Stub: empty bodies until the real procedures land.
#include "story/message.h"

MessageBufferRecord MessageBuffer;
void DrawMessageWindow() {}
void AdvanceMessage() {}
