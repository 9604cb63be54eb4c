/*
 * Provides OtherHolder on POSIX with a ChildProcess made by ChildProcess::Holding from the path
 * and the open flags Mode maps to.
 */
#include "support/OtherHolder.h"

#include <stdexcept>

#include "support/ChildProcess.h"

namespace spotcard::testing {

struct OtherHolder::Process {
  explicit Process(const std::function<void()>& setUp) : child(setUp) {}
  ChildProcess child;
};

OtherHolder::OtherHolder(const std::string& path, Mode mode) {
  // Append is write-only with O_APPEND; no mode passes O_CREAT.
  const int flags = mode == Mode::Read    ? O_RDONLY
                    : mode == Mode::Write ? O_WRONLY
                                          : O_WRONLY | O_APPEND;
  process_ = std::make_unique<Process>(ChildProcess::Holding(path, flags));
  // Throwing here keeps a test from going on without the second holder.
  if (!process_->child.Started()) throw std::runtime_error("the holder could not open " + path);
}

OtherHolder::~OtherHolder() = default;

void OtherHolder::Release() { process_->child.Stop(); }

}  // namespace spotcard::testing
