/*
 * Runs a program through posix_spawn, with its three standard streams opened on files, and waits
 * for it to end.
 */
#include "support/Program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace spotcard::testing {

int RunProgram(const std::string& program, const std::vector<std::string>& args,
               const std::string& input, const std::string& out, const std::string& err) {
  // argv[0] is the program path itself, and the list ends with nullptr as exec expects.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // An empty input uses /dev/null, so the child never reads the test's own standard input.
  posix_spawn_file_actions_addopen(&files, 0, input.empty() ? "/dev/null" : input.c_str(),
                                   O_RDONLY, 0);
  // Output and error files are created or truncated, with mode 0644 when new.
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // posix_spawn does no PATH search, so the program needs a usable path; the child gets this
  // process's environment.
  const int spawned = posix_spawn(&pid, program.c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return -1;
  int raw = 0;
  if (waitpid(pid, &raw, 0) != pid) return -1;
  // A child ended by a signal gives -1, the same as a failed start.
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

}  // namespace spotcard::testing
