// Story cases of the region.
#include "story/story_script.h"

bool RunFarScript(int map_id, int slot) { return false; }
