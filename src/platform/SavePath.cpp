#include "platform/SavePath.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "cartinfo/CommentCodec.h"
#include "platform/FileSize.h"
#include "platform/SaveJournal.h"
#include "platform/SaveLock.h"
#include "wave/ByteSources.h"
#include "wave/WaveReader.h"
#include "wave/WriteCommentChunk.h"

namespace spotcard::platform {
namespace {

// How many files of a batch are saved at the same time.
constexpr std::size_t kParallelSaves = 8;

// How long a save waits for another save in the same folder to end.
constexpr std::chrono::seconds kSaveLockPatience{30};

// The record as the held file stores it, read through the held descriptor:
// opening the file again would wait on our own lease.
StoredCart ReadStored(const wave::WaveFileSource& source, const cartinfo::Clock& clock) {
  StoredCart stored;
  if (source.valid()) {
    stored.comment = wave::ReadComment(source);
    stored.file = &source;
  }
  cartinfo::DecodeComment(stored.comment, stored.record, clock);
  return stored;
}

// Everything after the size samples: caller mode's rule, the exclusive hold,
// the editor, the write.
SaveOutcome SaveSampled(const SaveJob& job, const SaveRules& rules, SaveHost& host,
                        std::int32_t first, std::int32_t second) {
  SaveOutcome outcome;
  outcome.sizeChanged = first != second;
  if (outcome.sizeChanged) {
    if (rules.refuseGrowth) {
      outcome.status = SaveStatus::StillRecording;
      return outcome;
    }
    host.Warn(SaveCheck::StillRecording);
  }
  if (rules.callerModeInitialSize && FileSize32(job.path) == *rules.callerModeInitialSize) {
    outcome.status = SaveStatus::SizesMatch;
    return outcome;
  }

  ExclusiveOpen held = OpenExclusive(job.path);
  outcome.open = held.status;
  if (held.status != OpenStatus::Opened) {
    outcome.status = SaveStatus::FileLocked;
    return outcome;
  }
  // A save cut off earlier is undone before anything is read or written.
  const Recovery recovery = RecoverInterruptedSave(job.path, *held.file);
  outcome.recovered = recovery == Recovery::Recovered;
  if (recovery == Recovery::Failed) {
    outcome.status = SaveStatus::Refused;
    outcome.refusal =
        "An earlier save of this recording was interrupted, and its old bytes could not be put "
        "back. Nothing was written.";
    return outcome;
  }
  const wave::WaveFileSource source(*held.file);
  const StoredCart stored = ReadStored(source, host.Clock());
  SaveDecision decision = job.edit(stored);
  if (!decision.record) {
    outcome.status = SaveStatus::Refused;
    outcome.refusal = std::move(decision.refusal);
    return outcome;
  }
  if (rules.skipUnchanged && *decision.record == stored.record && decision.chunks.empty()) {
    outcome.status = SaveStatus::Unchanged;
    return outcome;
  }
  FileUndoLog journal(job.path);
  outcome.write = wave::WriteCommentChunk(*held.file, cartinfo::EncodeComment(*decision.record),
                                          decision.chunks, rules.journal ? &journal : nullptr);
  outcome.journalFailure = journal.failure();
  outcome.status = outcome.write.ok() ? SaveStatus::Saved : SaveStatus::WriteFailed;
  return outcome;  // the file is closed, and its lease released, as `held` goes
}

}  // namespace

std::string OpenReason(OpenStatus status) {
  switch (status) {
    case OpenStatus::NotFound:
      return "no such file";
    case OpenStatus::NotAFile:
      return "not a regular file";
    case OpenStatus::AccessDenied:
      return "no permission to write it, or it is read-only";
    case OpenStatus::HeldByOther:
      return "another program has it open";
    case OpenStatus::UnknownHoldersOtherOwner:
    case OpenStatus::UnknownHolders:
    case OpenStatus::Opened:
    case OpenStatus::Failed:
      break;
  }
  return "the system refused to open it";
}

std::string UnknownHoldersMessage(OpenStatus status) {
  const char* why = nullptr;
  if (status == OpenStatus::UnknownHoldersOtherOwner)
    why = "the file belongs to another user";
  else if (status == OpenStatus::UnknownHolders)
    why = "the system grants no lease for it, and other users' programs cannot be looked into";
  else
    return {};
  return std::string("Spotcard cannot tell whether another program has this file open (") + why +
         "). Nothing was written.";
}

std::string SaveOutcome::reason() const {
  switch (status) {
    case SaveStatus::Saved:
    case SaveStatus::Unchanged:
      return {};
    case SaveStatus::StillRecording:
      return std::string(SaveMessage(SaveCheck::StillRecording));
    case SaveStatus::SizesMatch:
      return std::string(SaveMessage(SaveCheck::SizesMatch));
    case SaveStatus::FileLocked:
      if (const std::string unknown = UnknownHoldersMessage(open); !unknown.empty()) return unknown;
      return std::string(SaveMessage(SaveCheck::FileLocked)) + " (" + OpenReason(open) + ")";
    case SaveStatus::Refused:
      return refusal;
    case SaveStatus::WriteFailed:
      return std::string(write.message());
  }
  return {};
}

std::vector<SaveOutcome> SaveFiles(const std::vector<SaveJob>& jobs, const SaveRules& rules,
                                   SaveHost& host) {
  std::vector<std::string> paths;
  paths.reserve(jobs.size());
  for (const SaveJob& job : jobs) paths.push_back(job.path);
  const SaveLock oneSaveAtATime(paths, kSaveLockPatience);

  std::vector<std::int32_t> first;
  first.reserve(jobs.size());
  for (const SaveJob& job : jobs) first.push_back(FileSize32(job.path));
  if (!jobs.empty()) host.Wait(kRecordingWait);
  std::vector<std::int32_t> second;
  second.reserve(jobs.size());
  for (const SaveJob& job : jobs) second.push_back(FileSize32(job.path));

  std::vector<SaveOutcome> outcomes(jobs.size());
  std::vector<char> ended(jobs.size(), 0);
  std::mutex guard;
  std::condition_variable anotherEnded;
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < jobs.size(); i = next++) {
      SaveOutcome outcome = SaveSampled(jobs[i], rules, host, first[i], second[i]);
      const std::lock_guard<std::mutex> lock(guard);
      outcomes[i] = std::move(outcome);
      ended[i] = 1;
      anotherEnded.notify_all();
    }
  };

  // Each save waits mostly for the disk to confirm its flushes; saves side
  // by side let the file system confirm many at once. Warnings go to the
  // operator one at a time, so those rules save in turn.
  std::vector<std::thread> savers;
  if (rules.refuseGrowth) {
    const std::size_t count = std::min(kParallelSaves, jobs.size());
    for (std::size_t t = 0; t + 1 < count; ++t) {
      try {
        savers.emplace_back(work);
      } catch (const std::system_error&) {
        break;  // fewer threads, or none: this one saves the rest
      }
    }
  }
  if (savers.empty()) {
    work();
  } else {
    savers.emplace_back([&] { work(); });
  }
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    {
      std::unique_lock<std::mutex> lock(guard);
      anotherEnded.wait(lock, [&] { return ended[i] != 0; });
    }
    host.Done(i, outcomes[i]);
  }
  for (std::thread& saver : savers) saver.join();
  return outcomes;
}

SaveOutcome SaveFile(const SaveJob& job, const SaveRules& rules, SaveHost& host) {
  return std::move(SaveFiles({job}, rules, host).front());
}

}  // namespace spotcard::platform
