#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace spotcard::testing {

// A real second process that does something to a file and then waits until
// it is killed, so tests see exactly what another program would cause.
class ChildProcess {
 public:
  // Runs `setUp` in the child; the constructor returns once it has run.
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
    (void)!read(ready[0], &ok, 1);
    close(ready[0]);
  }
  ~ChildProcess() { Stop(); }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

  // A child that holds `path` open with `flags` (and optionally a lock).
  static std::function<void()> Holding(const std::string& path, int flags, int lock = 0) {
    return [path, flags, lock] {
      const int fd = open(path.c_str(), flags);
      if (lock != 0) flock(fd, lock);
    };
  }

 private:
  pid_t pid_ = -1;
};

}  // namespace spotcard::testing
