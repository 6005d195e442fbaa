// Runs the benchmarks as Google Benchmark does, then sets each performance goal beside its
// reference measured in the same run (medians when run with repetitions).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

// Keeps each benchmark's time per iteration (seconds): the median of repetitions, else the run.
class GoalReporter : public benchmark::ConsoleReporter {
 public:
  // The colour choice comes from the caller. Both modes keep the tabular layout, which gives user
  // counters their own columns.
  explicit GoalReporter(bool color) : ConsoleReporter(color ? OO_ColorTabular : OO_Tabular) {}

  // The console output is printed first by the base class, then the same runs are filtered into
  // the two maps that Time() reads. A run that ended in an error is left out, so its goal or
  // reference later counts as not measured.
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      // With repetitions the library also passes aggregates such as the mean and the standard
      // deviation. Stored under the same name, a deviation would replace a real time, so of the
      // aggregates only the median goes on.
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      const std::string name = run.run_name.str();
      if (!median && medians_.count(name) > 0) continue;
      // The adjusted time is in the benchmark's own unit, and the multiplier is the number of
      // those units in a second. A run of 2.5 in milliseconds gives 2.5 / 1000 = 0.0025 s, which
      // makes millisecond and nanosecond benchmarks comparable.
      const double seconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      // The run name carries no aggregate suffix, so a median is filed under the same key as its
      // plain runs. Among plain runs of one name the last one stays.
      if (median) medians_[name] = seconds;
      else times_[name] = seconds;
    }
  }

  // A median wins over a single run. The result is empty when the benchmark did not run or failed,
  // and callers must check for that.
  std::optional<double> Time(const std::string& name) const {
    if (auto it = medians_.find(name); it != medians_.end()) return it->second;
    if (auto it = times_.find(name); it != times_.end()) return it->second;
    return std::nullopt;
  }

 private:
  std::map<std::string, double> medians_;
  std::map<std::string, double> times_;
};

// Picks the largest unit that keeps the number at 1 or more, down to nanoseconds: 0.0000425 s
// becomes "42.50 us".
std::string Pretty(double seconds) {
  char text[32];
  if (seconds >= 1e-3) std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
  else if (seconds >= 1e-6) std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
  else std::snprintf(text, sizeof text, "%.2f ns", seconds * 1e9);
  return text;
}

struct Reference {
  const char* label;
  const char* benchmark;
};

// A goal is either an absolute time (`limit` seconds) or a ratio to the first reference.
struct Goal {
  const char* what;
  const char* benchmark;
  // The first entry is the divisor for maxRatio; the others are just printed for comparison.
  std::vector<Reference> references;
  double limit = 0;     // seconds, when the goal is absolute
  double maxRatio = 0;  // measured / first reference, when the goal is relative
  // Text for the printout alone, not derived from the numbers: change it together with `limit` or
  // `maxRatio`.
  const char* target;
};

const std::vector<Goal>& Goals() {
  // The benchmark strings must equal the registered names, including the capture or argument
  // suffix such as "/sqlite" or "/10000". A name that matches nothing raises no error; its goal or
  // reference line is simply absent from the printout.
  static const std::vector<Goal> goals = {
      {"store write + Save",
       "BM_StoreWriteAndSave/sqlite",
       {{"raw SQLite, WAL, synchronous = NORMAL", "BM_RawSqliteWalWrite"},
        {"whole-file rewrite + fsync + rename", "BM_WholeFileRewrite"}},
       50e-6,
       0,
       "at most 50 us"},
      {"send by name to a one-component object",
       "BM_SendByName",
       {{"virtual call", "BM_VirtualCall"}, {"std::function", "BM_StdFunctionCall"}},
       0,
       10,
       "at most 10x the virtual call"},
      {"frame with 1,000 hidden objects",
       "BM_FrameHidden",
       {{"frame with 1,000 updating objects", "BM_FrameUpdating"}},
       0,
       0.10,
       "at most 10% of the updating frame"},
      {"main scene frame",
       "BM_PlayFrame",
       {{"the frame laying out every canvas (as before)", "BM_PlayFrameFullLayout"}},
       0,
       0.5,
       "at most half of the frame laying out every canvas"},
      {"destroying 10,000 separate roots in one frame",
       "BM_DestroySeparateRoots/10000",
       {{"one subtree of 1,000", "BM_DestroyOneSubtree/1000"}, {"1,000 separate roots", "BM_DestroySeparateRoots/1000"}},
       10e-3,
       0,
       "at most 10 ms"},
      {"float tween step on a plain field (1,000 tweens)",
       "BM_TweenStepFloatField",
       {{"position tweens", "BM_TweenStepMove"}, {"float through std::function accessors", "BM_TweenStepFloatAccessors"}},
       0,
       1.15,
       "on par with position tweens (at most 1.15x)"},
  };
  return goals;
}

void PrintGoals(const GoalReporter& times) {
  std::printf("\nGoals, each beside its reference from this run:\n");
  for (const Goal& goal : Goals()) {
    const auto measured = times.Time(goal.benchmark);
    if (!measured) continue;  // filtered out
    std::string verdict;
    const auto first = goal.references.empty() ? std::nullopt : times.Time(goal.references.front().benchmark);
    // An absolute limit takes precedence over a ratio. For a ratio of 0.10 and a reference of 40
    // us, the bound is 4 us, so 3 us is "met". If the first reference was not run, the verdict
    // stays empty and just the target is printed.
    if (goal.limit > 0) verdict = *measured <= goal.limit ? "met" : "MISSED";
    else if (goal.maxRatio > 0 && first) verdict = *measured <= goal.maxRatio * *first ? "met" : "MISSED";
    std::printf("  %-50s %10s   goal: %s%s%s\n", goal.what, Pretty(*measured).c_str(), goal.target,
                verdict.empty() ? "" : ": ", verdict.c_str());
    for (const Reference& ref : goal.references) {
      if (const auto t = times.Time(ref.benchmark)) {
        std::printf("      %-46s %10s   (measured / reference: %.2f)\n", ref.label, Pretty(*t).c_str(), *measured / *t);
      }
    }
  }
}

}  // namespace

// Initialize removes the flags it knows from argv, so whatever is left is a mistake and stops the
// program with 1. The goals can be printed only after the run has filled the reporter. A missed
// goal does not change the exit code.
int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  GoalReporter reporter(::isatty(STDOUT_FILENO) != 0);
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintGoals(reporter);
  benchmark::Shutdown();
  return 0;
}
