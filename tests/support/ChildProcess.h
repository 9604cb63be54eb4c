#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace spotcard::testing {

// A real second process that does something to a file and then waits until
// it is killed, so tests see exactly what another program would cause.
class ChildProcess {
 public:
  // Runs `setUp` in the child; the constructor returns once it has run (or
  // the child has ended, when `setUp` ends it: then Started() is false).
  // The child then runs `work`, if any, and waits to be killed.
  explicit ChildProcess(const std::function<void()>& setUp,
                        const std::function<void()>& work = {}) {
    int ready[2];
    if (pipe(ready) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(ready[0]);
      setUp();
      const char ok = 1;
      (void)!write(ready[1], &ok, 1);
      if (work) work();
      for (;;) pause();
    }
    close(ready[1]);
    char ok = 0;
    started_ = read(ready[0], &ok, 1) == 1;
    close(ready[0]);
  }
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return started_; }

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // A child that holds `path` open with `flags` (and optionally a lock); it
  // ends at once when the file cannot be opened. Only calls that are safe
  // after fork() in a threaded program (a Qt test's) run in the child.
  static std::function<void()> Holding(const std::string& path, int flags, int lock = 0) {
    return [path, flags, lock] {
      const int fd = open(path.c_str(), flags);
      if (fd < 0) _exit(1);
      if (lock != 0) flock(fd, lock);
    };
  }

 private:
  pid_t pid_ = -1;
  bool started_ = false;
};

// Another program (a recorder, a player) that keeps `path` open read-only
// until Release() or the end of the test. Throws when it cannot open it.
class FileHolder {
 public:
  explicit FileHolder(const std::string& path) : child_(ChildProcess::Holding(path, O_RDONLY)) {
    if (!child_.Started()) throw std::runtime_error("the holder could not open " + path);
  }
  void Release() { child_.Stop(); }

 private:
  ChildProcess child_;
};

}  // namespace spotcard::testing
