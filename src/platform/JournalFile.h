#pragma once

#include <optional>
#include <string>

// The system's side of the save journal: the file beside the recording that
// holds what a save overwrites. SaveJournal.cpp decides what goes in it and
// when it is applied; these functions only store, read and remove it.
namespace spotcard::platform::journal {

// Creates `journal` (never over an existing file: that one may still be
// needed), writes `bytes` and flushes them, and the new name where the
// system allows, to the disk. Empty when stored; otherwise why not, and no
// journal is left behind.
std::string Create(const std::string& journal, const std::string& bytes);

// The journal's bytes; nullopt when there is none.
std::optional<std::string> Read(const std::string& journal);

// Whether a file of that name exists (cheap: nothing is opened).
bool Exists(const std::string& journal);

// Deletes the journal, durably where the system allows.
void Remove(const std::string& journal);

}  // namespace spotcard::platform::journal
