// Stub: empty bodies until the real procedures land.
#include "story/events.h"

EventRecord EventTable[EVENT_SLOTS];
void LoadEvents(int map_id) {}
void UpdateEventWalkers() {}
void CheckContacts() {}
int TouchEvent(int slot, double l, double r, double t, double b) { return {}; }
int EventBlockedAt(int slot, double nx, double ny) { return {}; }
int IsEventFar(int slot) { return {}; }
void DrawEvents() {}
int OverlapsActiveEvent(double l, double r, double t, double b, int skip_slot) { return {}; }
