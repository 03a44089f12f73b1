// Stub host.
#include "media/headless.h"
