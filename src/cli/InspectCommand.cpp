/*
 * Runs the inspect command. It opens each file read-only, runs wave::Inspect over it, and prints
 * the header, any ds64 sizes, a chunk table, the audio span, where the comment lives, the cart
 * fields, warnings, the save journal state and whether a save would go through. That last verdict
 * combines the inspection's own status with WriteAccess on the path. A file that cannot be saved
 * counts as failed, so the exit status is 1 when any file is unreadable or unsaveable. Inspect
 * itself does not recover an interrupted save; it only reports one.
 */
#include <cstdio>
#include <iostream>
#include <string>

#include "cli/CartLines.h"
#include "cli/Commands.h"
#include "cli/FileList.h"
#include "cli/RunReport.h"
#include "platform/ExclusiveFile.h"
#include "platform/SaveJournal.h"
#include "platform/SavePath.h"
#include "wave/ByteSources.h"
#include "wave/Inspection.h"

namespace spotcard::cli {
namespace {

using wave::Chunk;
using wave::Inspection;

std::string Id(const wave::FourCC& id) {
  std::string text;
  // Printable ASCII passes; any other byte becomes '?', which keeps the table columns aligned and
  // keeps control bytes off the terminal.
  for (const char c : id) text += (c >= 0x20 && c <= 0x7E) ? c : '?';
  return text;
}

std::string Row(const Chunk& chunk) {
  char text[160];
  // Offset and size are right-aligned in 10 columns and the id is left-aligned in 4, so a LIST
  // chunk's row ends in its list type, e.g. "INFO".
  std::snprintf(text, sizeof text, "  %10llu  %-4s  %10u  %s",
                static_cast<unsigned long long>(chunk.offset), Id(chunk.id).c_str(), chunk.size,
                chunk.hasListType ? Id(chunk.listType).c_str() : "");
  std::string row = text;
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

// What stops a save of this file, if anything: its bytes, or the right to
// write it (a read-only mount, no permission), as `set` would find.
std::string SaveRefusal(const std::string& path, const Inspection& report) {
  // The file's own bytes are judged first; write access is only asked about when they allow a
  // save.
  if (!report.saveable()) return std::string(wave::MessageFor(report.saveStatus));
  const platform::OpenStatus access = platform::WriteAccess(path);
  if (access != platform::OpenStatus::Opened) return "the file cannot be opened for writing (" +
                                                     platform::OpenReason(access) + ")";
  return {};
}

void Print(const std::string& path, const Inspection& report, const std::string& refusal) {
  std::cout << "== " << path << "\n";
  std::cout << "file size: " << report.fileSize << " bytes\n";
  if (report.header.complete)
    std::cout << "header: " << Id(report.header.id) << " " << Id(report.header.formType)
              << ", RIFF size " << report.header.size << "\n";
  if (report.ds64) {
    std::cout << "ds64: RIFF size " << report.ds64->riffSize << ", data size "
              << report.ds64->dataSize << ", sample count " << report.ds64->sampleCount << "\n";
    for (const wave::Ds64::Entry& entry : report.ds64->table)
      std::cout << "ds64: size of '" << Id(entry.id) << "' " << entry.size << "\n";
  }
  if (!report.chunks.empty()) {
    std::cout << "chunks:\n      offset  id          size  type\n";
    for (const Chunk& chunk : report.chunks) std::cout << Row(chunk) << "\n";
  }
  if (report.data)
    std::cout << "audio: bytes " << report.data->dataOffset() << " to " << report.data->dataEnd()
              << " (" << report.data->length << " bytes)\n";
  if (report.comment)
    std::cout << "comment: the ICMT at " << report.comment->comment.offset << " ("
              << report.comment->comment.size << " bytes), in the INFO list at "
              << report.comment->list.offset
              << (report.comment->behindData ? ", behind the audio\n" : ", in front of the audio\n");
  else
    std::cout << "comment: none\n";
  // A chunk that exists but gives no parsed cart prints neither lines nor "none" here.
  if (report.cart.cart) {
    std::cout << "cart: the chunk at " << report.cart.chunk->offset << " ("
              << report.cart.chunk->size << " bytes)\n";
    // Passes skipEmpty as true, so empty cart texts are not listed.
    for (const std::string& line : CartLines(report.cart, true)) std::cout << "cart: " << line << "\n";
  } else if (!report.cart.chunk) {
    std::cout << "cart: none\n";
  }
  for (const std::string& warning : report.warnings) std::cout << "warning: " << warning << "\n";
  // Only an interrupted save or a torn journal prints a line; every other state prints nothing.
  switch (platform::JournalState(path)) {
    case platform::Recovery::Recovered:
      std::cout << "journal: the last save was interrupted; " << platform::JournalPath(path)
                << " holds the old bytes, which the next show, set, export, import or form "
                   "puts back\n";
      break;
    case platform::Recovery::DiscardedTorn:
      std::cout << "journal: " << platform::JournalPath(path)
                << " was cut off while it was written (the recording was not touched); the next "
                   "open deletes it\n";
      break;
    default:
      break;
  }
  if (refusal.empty())
    std::cout << "save: possible\n";
  else
    std::cout << "save: not possible: " << refusal << "\n";
}

}  // namespace

int RunInspect(const Args& args) {
  bool recursive = false;
  Args paths;
  for (const std::string& arg : args) {
    if (arg == "-r" || arg == "--recursive")
      recursive = true;
    else
      paths.push_back(arg);
  }
  if (paths.empty()) {
    PrintError("inspect: no file given (see --help)");
    return 1;
  }
  const FileList list = ExpandPaths(paths, recursive);
  RunReport report(list.errors.size() + list.files.size(), "can be saved");
  for (const PathError& error : list.errors) report.Failed(error.path, error.why);
  for (const std::string& path : list.files) {
    const auto source = wave::StdioSource::Open(path);
    if (!source) {
      report.Failed(path, "cannot be opened for reading");
      continue;
    }
    const Inspection inspection = wave::Inspect(*source);
    const std::string refusal = SaveRefusal(path, inspection);
    Print(path, inspection, refusal);
    // An unsaveable file still had its full report printed above; it only counts as failed for the
    // summary and the exit status.
    if (refusal.empty())
      report.Succeeded();
    else
      report.Failed(path, "a save would be refused");
  }
  std::cout.flush();
  // The summary's failure word reads as "N can be saved, M cannot".
  if (list.files.size() + list.errors.size() > 1) report.PrintSummary("cannot", false);
  return report.anyFailed() ? 1 : 0;
}

}  // namespace spotcard::cli
