// Program entry: the command line, the data and save folders and the window
// chosen (launch/), then start-up, the frame loop, the exit code.
#include "launch/launch.h"
#include "shell/frame_loop.h"

int main(int argc, char** argv) {
  int exit_code = 0;
  if (!launch::Prepare(argc, argv, exit_code)) return exit_code;
  return GameMain();
}
