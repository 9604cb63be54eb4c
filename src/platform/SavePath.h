#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cartinfo/CartDate.h"
#include "cartinfo/CartInfo.h"
#include "platform/ExclusiveFile.h"
#include "platform/SaveMessages.h"
#include "wave/Riff.h"
#include "wave/WriteCommentChunk.h"
#include "wave/WriteResult.h"

namespace spotcard::platform {

// The one way cart information reaches a file, for the form and for every
// command that writes: sample the size, wait, sample again; hold the file
// exclusively; read the record as it stands there; let the caller decide
// what to store; encode it, write it, verify it; release the file.

// Long enough for a recorder that is still writing to add bytes.
inline constexpr std::chrono::milliseconds kRecordingWait{250};

struct SaveRules {
  // The form only warns when the size changed across the wait and lets the
  // exclusive open decide; the command line refuses such a file.
  bool refuseGrowth = true;
  // The recording system's call: the form saves only once the size differs
  // from the size it had when the form opened.
  std::optional<std::int32_t> callerModeInitialSize;
  // A record that would not change is not written (the file keeps its bytes
  // and its modification time).
  bool skipUnchanged = true;
  // A journal beside the recording makes the save undoable after a crash.
  bool journal = true;
};

// The file's record as it stands under the exclusive hold.
struct StoredCart {
  std::optional<std::string> comment;  // the stored comment's bytes; none without one
  cartinfo::CartInfo record;           // as loading reads it, defaults included
  // The held file's bytes, for an editor that reads other chunks; valid only
  // during the editor's call.
  const wave::ByteSource* file = nullptr;
};

// What to do with a held file: store `record`, or refuse with a reason (the
// file is left as it is).
struct SaveDecision {
  std::optional<cartinfo::CartInfo> record;
  std::string refusal;
  // Other chunks changed in the same pass as the comment; a record that
  // would not change is still written when there are any.
  wave::ChunkEdits chunks = {};
};
using SaveEditor = std::function<SaveDecision(const StoredCart&)>;

struct SaveJob {
  std::string path;
  SaveEditor edit;
};

enum class SaveStatus {
  Saved,
  Unchanged,       // the record would not change; nothing was written
  StillRecording,  // the size changed across the wait (only when growth is refused)
  SizesMatch,      // caller mode and the size has not changed since the form opened
  FileLocked,      // the file could not be had exclusively; see `open`
  Refused,         // the editor refused; see `refusal`
  WriteFailed,     // the writer failed; see `write`
};

struct [[nodiscard]] SaveOutcome {
  SaveStatus status = SaveStatus::Saved;
  bool sizeChanged = false;  // the size changed across the wait
  OpenStatus open = OpenStatus::Opened;
  wave::WriteResult write;
  std::string refusal;
  bool recovered = false;      // a cut-off earlier save was undone first
  std::string journalFailure;  // why no journal could be kept; the save went on

  bool ok() const { return status == SaveStatus::Saved || status == SaveStatus::Unchanged; }
  // Why the file was not saved, in the system's own words; empty when it was.
  std::string reason() const;
};

// What a save needs from its surroundings.
class SaveHost {
 public:
  virtual ~SaveHost() = default;
  // Blocks the calling thread.
  virtual void Wait(std::chrono::milliseconds duration) = 0;
  // The size changed across the wait and the rules only warn: tell the
  // operator before the checks go on.
  virtual void Warn(SaveCheck) {}
  // Called once a file's save has ended, in the order of the jobs.
  virtual void Done(std::size_t /*index*/, const SaveOutcome&) {}
  virtual const cartinfo::Clock& Clock() const { return cartinfo::SystemClock(); }
};

// Why the file could not be opened, in a few words ("another program has it
// open", "no permission to write it, or it is read-only").
std::string OpenReason(OpenStatus status);

// Why a save cannot know that the file is free, for the statuses that say
// so; empty for any other status.
std::string UnknownHoldersMessage(OpenStatus status);

// Saves every job: each file's size is sampled, then one wait for all, then
// a second sample; after that each file is held exclusively, its stored
// record read there and handed to its editor, and the record written and
// verified. A file that fails never stops the others. Under rules that
// refuse growth, several files are saved side by side: editors must then be
// safe to call from several threads at once. Done is called on the calling
// thread, in the order of the jobs. Changes the files.
std::vector<SaveOutcome> SaveFiles(const std::vector<SaveJob>& jobs, const SaveRules& rules,
                                   SaveHost& host);

// The same for one file.
SaveOutcome SaveFile(const SaveJob& job, const SaveRules& rules, SaveHost& host);

}  // namespace spotcard::platform
