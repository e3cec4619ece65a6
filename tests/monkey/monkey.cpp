// detective-monkey: plays detective-headless with seeded random input on a
// progress file with every scene open, run after run, each on the next
// target (the screens, then every scene the scene table registers), until its
// time is up. A run fails when the runner does not end with status 0, reports
// a sanitizer error or hangs; the monkey then prints the seed and the script
// that reproduces it. See tests/monkey/README.md.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <thread>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/settings_store.h"
#include "tests/monkey/monkey_script.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* usage =
    "usage: detective-monkey [--seconds S] [--seed N] [--runs N] [--events N] [--jobs N]\n"
    "                        [--headless PATH] [--out DIR]\n"
    "  --seconds S     start runs for S seconds, default 60 (the runs under way then finish)\n"
    "  --seed N        the first run's seed, default from the clock; run i uses N + i\n"
    "  --runs N        at most N runs (--seed N --runs 1 repeats one run)\n"
    "  --events N      random events per run, default 150\n"
    "  --jobs N        runs at once, default the processor count (at most 8)\n"
    "  --headless PATH the detective-headless to drive (the ASan build's, in CI)\n"
    "  --out DIR       where runs and failing scripts are kept, default ./monkey-runs\n"
    "  --print         print the script of --seed N and its window size, and run nothing\n";

// A file that cannot be opened reads as an empty string, so a missing stderr.txt looks like one
// with no output.
std::string read_file(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

/// Every scene open: every progress key stored, as after a whole game.
void write_open_store(const fs::path& file) {
  eng::SettingsStore store;
  store.open(file.string());
  // Stores 25 keys, level_1_1 to level_5_5, each with the value 1.
  for (int c = 1; c <= 5; ++c)
    for (int s = 1; s <= 5; ++s) store.set_int("level_" + std::to_string(c) + "_" + std::to_string(s), 1);
  store.set_bool("IsLaunchFirst", true);
  if (!store.flush()) {
    std::cerr << "detective-monkey: cannot write " << file << '\n';
    std::exit(2);
  }
}

// One child process and what is needed to judge it later: its pid for waitpid, its run for the
// report, its directory for the output, and its start time for the hang limit.
struct Running {
  pid_t pid = -1;
  monkey::Run run;
  fs::path dir;
  Clock::time_point started;
};

// Rebuilds the seed's directory from nothing, writes the inputs, then forks. All files are in
// place before the fork, so the child finds a complete store and script.
Running start(const std::string& headless, const fs::path& out, const monkey::Run& run) {
  Running r{-1, run, out / ("seed-" + std::to_string(run.seed)), Clock::now()};
  fs::remove_all(r.dir);
  fs::create_directories(r.dir);
  write_open_store(r.dir / "settings.xml");
  // The runner writes to settings.xml as it plays; this copy keeps the state the run began with,
  // which the command printed by report() starts from.
  fs::copy_file(r.dir / "settings.xml", r.dir / "start-settings.xml");
  std::ofstream(r.dir / "script.txt") << run.script;
  r.pid = ::fork();
  if (r.pid == 0) {
    const std::string trace = (r.dir / "trace.txt").string(), errors = (r.dir / "stderr.txt").string();
    const int o = ::open(trace.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int e = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The child leaves through _exit, so it does not flush output buffers copied from the parent.
    // Status 120 means its output files could not be opened, 127 that the runner could not be
    // executed; verdict() reports both as a nonzero exit status.
    if (o < 0 || e < 0) ::_exit(120);
    ::dup2(o, STDOUT_FILENO);
    ::dup2(e, STDERR_FILENO);
    const std::string store = (r.dir / "settings.xml").string(), script = (r.dir / "script.txt").string();
    ::execl(headless.c_str(), headless.c_str(), "--store", store.c_str(), "--size", run.size.c_str(), script.c_str(),
            static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return r;
}

/// What went wrong with a finished run, or "" when it went well.
std::string verdict(const Running& r, int status, bool hung) {
  // Comes first because a hung run was killed by the monkey itself, and its status would only show
  // that SIGKILL.
  if (hung) return "hung (killed)";
  const std::string errors = read_file(r.dir / "stderr.txt");
  // Searched before the status is looked at: a "runtime error:" line can come from a run that
  // still ends with status 0, and a sanitizer's text says more than the exit status it causes.
  for (const char* report : {"AddressSanitizer", "LeakSanitizer", "runtime error:"}) {
    if (errors.find(report) != std::string::npos) return std::string("sanitizer report (") + report + ")";
  }
  if (WIFSIGNALED(status)) return std::string("killed by signal ") + strsignal(WTERMSIG(status));
  if (WEXITSTATUS(status) != 0) return "exit status " + std::to_string(WEXITSTATUS(status));
  return {};
}

void report(const Running& r, const std::string& headless, const std::string& why) {
  const fs::path dir = fs::absolute(r.dir);
  std::cerr << "detective-monkey: seed " << r.run.seed << " (" << r.run.target.name << " at " << r.run.size
            << ") failed: " << why << "\n"
            << "  script:    " << (dir / "script.txt").string() << "\n"
            << "  reproduce: cp " << (dir / "start-settings.xml").string() << " /tmp/monkey.xml && " << headless
            << " --store /tmp/monkey.xml --size " << r.run.size << " " << (dir / "script.txt").string() << "\n"
            << "  or:        detective-monkey --seed " << r.run.seed << " --runs 1\n";
  const std::string errors = read_file(r.dir / "stderr.txt");
  // Prints at most the last 4000 bytes: of 10000, those from offset 6000 on.
  if (!errors.empty()) std::cerr << "  its standard error (the end):\n" << errors.substr(errors.size() > 4000 ? errors.size() - 4000 : 0);
}

// Accepts text only when strtoull consumes all of it: "12x" stops at the x, and "" leaves end at
// the start. errno is cleared first because a successful call does not reset it, and an overflow
// shows only there.
bool number(const char* text, unsigned long long& out) {
  char* end = nullptr;
  errno = 0;
  out = std::strtoull(text, &end, 10);
  return errno == 0 && end && *end == '\0' && end != text;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long seconds = 60, runs = 0, events = 150, seed = 0;
  // hardware_concurrency() may return 0 when the count is unknown, hence the lower bound: 0 gives
  // 1 job, 16 gives 8.
  unsigned long long jobs = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
  bool seeded = false, print_only = false;
#ifdef DETECTIVE_HEADLESS
  std::string headless = DETECTIVE_HEADLESS;
#else
  // execl does not search PATH, so this bare name is looked up in the working directory.
  std::string headless = "detective-headless";
#endif
  fs::path out = "monkey-runs";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    // Points at the variable a numeric option fills, or is null for other arguments, which the
    // branches below handle.
    unsigned long long* target = arg == "--seconds" ? &seconds
                                 : arg == "--runs"  ? &runs
                                 : arg == "--events" ? &events
                                 : arg == "--jobs"   ? &jobs
                                 : arg == "--seed"   ? &seed
                                                     : nullptr;
    if (target) {
      if (!value || !number(value, *target)) {
        std::cerr << "detective-monkey: " << arg << " needs a whole number\n" << usage;
        return 2;
      }
      // Remembered apart from the value, so that an explicit --seed 0 is not replaced by one from
      // the clock.
      seeded = seeded || target == &seed;
      ++i;
    } else if (arg == "--print") {
      print_only = true;
    } else if (arg == "--headless" && value) {
      headless = value;
      ++i;
    } else if (arg == "--out" && value) {
      out = value;
      ++i;
    } else {
      std::cerr << (arg == "--help" ? "" : "detective-monkey: unknown option " + arg + "\n") << usage;
      return arg == "--help" ? 0 : 2;
    }
  }
  if (!seeded) seed = static_cast<unsigned long long>(Clock::now().time_since_epoch().count()) % 1000000000ull;
  // With 0 jobs the loop below would start nothing and end at once.
  jobs = std::max(1ull, jobs);
  fs::create_directories(out);
  eng::set_log_sink([](std::string_view) {});

  const std::vector<monkey::Target> targets = monkey::targets();
  if (print_only) {
    const monkey::Run run = monkey::make_run(seed, targets[seed % targets.size()], static_cast<int>(events));
    // The script's first line is a comment naming the seed, target and window size, so nothing
    // else needs printing.
    std::cout << run.script;
    return 0;
  }
  std::cout << "detective-monkey: seeds from " << seed << ", " << targets.size() << " targets, " << seconds
            << " s, " << jobs << " at once, " << headless << std::endl;
  // The deadline only stops new runs from starting. Those under way go on until they end or pass
  // run_limit, which counts from each run's own start.
  const auto deadline = Clock::now() + std::chrono::seconds(seconds);
  constexpr auto run_limit = std::chrono::minutes(5);
  std::vector<Running> running;
  unsigned long long started = 0, passed = 0, failed = 0;
  std::vector<size_t> per_target(targets.size());
  for (;;) {
    // Fills the free places. A runs value of 0 means no limit on their number.
    while (running.size() < jobs && Clock::now() < deadline && (runs == 0 || started < runs)) {
      const uint64_t s = seed + started++;
      // The seed picks the target, so "--seed N --runs 1" repeats run N as it was.
      const monkey::Target& target = targets[s % targets.size()];
      running.push_back(start(headless, out, monkey::make_run(s, target, static_cast<int>(events))));
    }
    if (running.empty()) break;
    for (size_t i = 0; i < running.size();) {
      Running& r = running[i];
      int status = 0;
      // WNOHANG keeps one slow child from blocking the others: the call returns 0 while the child
      // still runs, and its pid once it has ended and been reaped.
      const pid_t done = ::waitpid(r.pid, &status, WNOHANG);
      const bool hung = done == 0 && Clock::now() - r.started > run_limit;
      if (hung) {
        ::kill(r.pid, SIGKILL);
        ::waitpid(r.pid, &status, 0);
      }
      if (done == 0 && !hung) {
        // The index moves on only past a run that stays; erasing a finished one shifts the next
        // into the same place.
        ++i;
        continue;
      }
      const std::string why = verdict(r, status, hung);
      if (why.empty()) {
        ++passed;
        // Uses the same seed-to-target mapping as the start of the run, and counts passed runs
        // only.
        ++per_target[static_cast<size_t>(r.run.seed % targets.size())];
        // Directories of passed runs are deleted; a failed one stays, since the report points into
        // it.
        fs::remove_all(r.dir);
      } else {
        ++failed;
        report(r, headless, why);
      }
      // Must come last, because r refers to the element being erased.
      running.erase(running.begin() + static_cast<long>(i));
    }
    ::usleep(20000);
  }
  std::cout << "detective-monkey: " << passed << " runs passed, " << failed << " failed; per target:";
  for (size_t t = 0; t < targets.size(); ++t) std::cout << ' ' << targets[t].name << '=' << per_target[t];
  std::cout << std::endl;
  // A session in which no run passed also returns 1, so --seconds 0, which starts none, does not
  // count as success.
  return failed == 0 && passed > 0 ? 0 : 1;
}
