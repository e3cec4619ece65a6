#pragma once
// Runs part of a test in a child process: a body that would block the game
// (an open() that waits on a FIFO, say) then fails its test after a bound
// instead of holding the suite.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace test_child {

/// Ended by SIGALRM: the body was still running when its time was up.
constexpr int timed_out = 128 + SIGALRM;

/// Runs `body` in a child process; its exit status, or 128 + the signal that
/// ended it (`timed_out` when it still ran after `seconds`; 0 bounds nothing).
/// The body's gtest failures stay in the child: it reports through its status.
inline int run(const std::function<int()>& body, unsigned seconds = 0) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (seconds > 0) ::alarm(seconds);
    ::_exit(body());
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child) return -1;
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

}  // namespace test_child
