// Start-up of the whole editor to its first paint, beside an empty main window, each started
// as a fresh process.
#include <spawn.h>
#include <sys/wait.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

extern char** environ;

namespace {

// Times each child from just before the spawn until waitpid returns, so process creation and exit
// count too. A failure ends the run at once.
void RunProcess(benchmark::State& st, const std::string& program) {
  for (auto _ : st) {
    const auto start = std::chrono::steady_clock::now();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = 0;
    // The path is used as given, without a PATH search, and a failure comes back as a nonzero
    // result.
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) {
      st.SkipWithError(("cannot start " + program).c_str());
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // The exit code means something only after a normal exit, hence the order. A crashed child
    // must not pass for a fast start.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      st.SkipWithError((program + " did not end cleanly").c_str());
      return;
    }
    st.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}

void BM_StartupEmptyWindow(benchmark::State& st) { RunProcess(st, SAN8_STARTUP_EMPTY); }
void BM_StartupTextWindow(benchmark::State& st) { RunProcess(st, SAN8_STARTUP_TEXT); }
void BM_StartupEditor(benchmark::State& st) { RunProcess(st, SAN8_STARTUP_EDITOR); }

// Manual time makes the report use the seconds given to SetIterationTime.
BENCHMARK(BM_StartupEmptyWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_StartupTextWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK(BM_StartupEditor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
