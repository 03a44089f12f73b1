// Shared set-up of the benchmarks, and their main (see bench_setup.h).
#include "bench_setup.h"

#include <cstdio>

#include "harness.h"

namespace {
std::string g_booted;
// Set-up failures across every benchmark in the run; main turns any count above 0 into exit status
// 1.
int g_failures = 0;
}  // namespace

bool BootOn(const std::string& data_dir) {
  if (g_booted == data_dir) return true;
  // Cleared before booting, so a failed BootGame leaves no folder marked as booted and the next
  // call for the same folder tries again.
  g_booted.clear();
  if (!BootGame(data_dir)) return false;
  g_booted = data_dir;
  return true;
}

bool SetUpOk(benchmark::State& state, bool ok, const std::string& what) {
  if (ok) return true;
  std::fprintf(stderr, "benchmark set-up failed: %s\n", what.c_str());
  state.SkipWithError(what.c_str());
  ++g_failures;
  return false;
}

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Checked only after every benchmark has run, so one failed set-up still lets the others report
  // their figures.
  if (g_failures > 0) {
    std::fprintf(stderr, "%d benchmark(s) could not be set up: their figures are missing\n",
                 g_failures);
    return 1;
  }
  return 0;
}
