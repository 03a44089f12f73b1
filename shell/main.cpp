// Program entry: start-up, the frame loop, the exit code.
#include "shell/frame_loop.h"

int main(int, char**) { return GameMain(); }
