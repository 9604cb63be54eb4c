/*
 * Provides OtherHolder on Windows with a HoldingProgram that gets Mode as the word read, write or
 * append. Its constructor throws when the file cannot be held, and its destructor ends the
 * process.
 */
#include "support/OtherHolder.h"

#include "support/win32/HoldingProgram.h"

namespace spotcard::testing {

struct OtherHolder::Process {
  Process(const std::string& path, const std::string& mode) : program(path, mode) {}
  HoldingProgram program;
};

OtherHolder::OtherHolder(const std::string& path, Mode mode)
    : process_(std::make_unique<Process>(path, mode == Mode::Read    ? "read"
                                               : mode == Mode::Write ? "write"
                                                                     : "append")) {}

OtherHolder::~OtherHolder() = default;

void OtherHolder::Release() { process_->program.Release(); }

}  // namespace spotcard::testing
