// What the benchmarks share: booting the game on a data folder once, and set-up
// checks that fail the whole program (the run goes on, then exits 1) instead
// of measuring something other than what a benchmark names.
#pragma once

#include <benchmark/benchmark.h>

#include <string>

// Boots the game on `data_dir` unless that folder is already the one booted.
bool BootOn(const std::string& data_dir);

// False (after reporting `what` on stderr and as the benchmark's error, and
// marking the run failed) when `ok` is false.
bool SetUpOk(benchmark::State& state, bool ok, const std::string& what);
