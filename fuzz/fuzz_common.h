// What every fuzz target shares: a private working folder and the writing of
// the input into it.
//
// The working folder is entered for each input and left again after it, so
// libFuzzer's own relative paths (corpus folders, crash files) keep meaning
// what they meant on the command line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Stops the process with a message: a target that cannot set itself up would
// only report nonsense.
[[noreturn]] void Fail(const char* what);

// Adds -artifact_prefix=<start folder>/ to the arguments unless one was
// given. Call from LLVMFuzzerInitialize.
void KeepArtifactsHere(int* argc, char*** argv);

// The folder the program was started in.
const std::string& StartDir();

// The working folder (made on first use under $TMPDIR or /tmp, removed at exit).
const std::string& WorkDir();

// While one lives, the working directory is the working folder.
class InWorkDir {
 public:
  InWorkDir();
  ~InWorkDir();
  InWorkDir(const InWorkDir&) = delete;
  InWorkDir& operator=(const InWorkDir&) = delete;
};

// Writes bytes to a path relative to the working folder.
void WriteInput(const std::string& relative, const uint8_t* data, size_t size);

}  // namespace fuzz
