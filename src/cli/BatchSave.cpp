/*
 * Connects the command line to the platform save path. ApplyCells and CheckCells turn table cells
 * into a record. SaveAll runs the save jobs and routes each outcome through CliSaveHost into a
 * RunReport. RecoverBeforeReading turns the result of recovering an interrupted save into report
 * warnings.
 */
#include "cli/BatchSave.h"

#include <thread>

#include "cli/CellText.h"
#include "cli/RunReport.h"
#include "platform/SaveJournal.h"

namespace spotcard::cli {
namespace {

class CliSaveHost final : public platform::SaveHost {
 public:
  CliSaveHost(const std::vector<platform::SaveJob>& jobs, RunReport& report)
      : jobs_(jobs), report_(report) {}
  // The save path's waits become plain sleeps of the calling thread.
  void Wait(std::chrono::milliseconds duration) override {
    std::this_thread::sleep_for(duration);
  }
  void Done(std::size_t index, const platform::SaveOutcome& outcome) override {
    // `index` is a position in the same jobs vector given to SaveFiles, so the job's path names
    // the file in every message.
    const std::string& path = jobs_[index].path;
    // Recovery and journal warnings are reported before the job's status, so they come ahead of
    // its success or failure line.
    if (outcome.recovered) report_.Explain(path, platform::kRecoveredMessage);
    if (!outcome.journalFailure.empty())
      report_.Explain(path, "warning: no journal could be kept beside the recording (" +
                                outcome.journalFailure +
                                "), so this save was not protected against a crash");
    switch (outcome.status) {
      case platform::SaveStatus::Saved:
        report_.Succeeded();
        return;
      case platform::SaveStatus::Unchanged:
        report_.Unchanged();
        return;
      default:
        report_.Failed(path, outcome.reason());
        // A write failure gets a second explanatory line after its reason; other failure statuses
        // report only the reason.
        if (outcome.status == platform::SaveStatus::WriteFailed)
          report_.Explain(path, std::string(platform::SaveMessage(platform::SaveCheck::NotWritten)));
    }
  }

 private:
  const std::vector<platform::SaveJob>& jobs_;
  RunReport& report_;
};

}  // namespace

cartinfo::CartInfo ApplyCells(const cartinfo::CartInfo& stored,
                              const std::vector<TableCell>& cells) {
  cartinfo::CartInfo record = stored;
  for (const TableCell& cell : cells) {
    // Text cells go through StoredFromCell with the stored text, so a value still shown as stored
    // keeps its bytes; other kinds are parsed by SetFieldText, which relies on CheckCells having
    // passed.
    if (cell.field->kind == cartinfo::FieldKind::Text)
      record.*cell.field->text = StoredFromCell(cell.value, stored.*cell.field->text);
    else
      cartinfo::SetFieldText(record, *cell.field, cell.value);
  }
  return record;
}

std::string CheckCells(const std::vector<TableCell>& cells) {
  for (const TableCell& cell : cells) {
    if (const auto why = cartinfo::CheckFieldText(*cell.field, cell.value))
      return std::string(cell.field->name) + ": '" + cell.value + "' " + *why;
  }
  return {};
}

int SaveAll(const std::vector<platform::SaveJob>& jobs, const std::vector<PathError>& pathErrors,
            bool withSummary) {
  // The total counts path errors and jobs together, and path errors are reported before any save
  // starts.
  RunReport report(pathErrors.size() + jobs.size(), "saved");
  for (const PathError& error : pathErrors) report.Failed(error.path, error.why);
  CliSaveHost host(jobs, report);
  platform::SaveRules rules;  // growth refuses; unchanged records stay as they are
  (void)platform::SaveFiles(jobs, rules, host);
  if (withSummary) report.PrintSummary("not saved", true);
  // The exit status comes from the report that Done fills, not from the result of SaveFiles.
  return report.anyFailed() ? 1 : 0;
}

void RecoverBeforeReading(const std::string& path, RunReport& report) {
  switch (platform::RecoverInterruptedSave(path)) {
    case platform::Recovery::Recovered:
      report.Explain(path, platform::kRecoveredMessage);
      return;
    case platform::Recovery::Held:
      report.Explain(path, "warning: the last save of this recording was interrupted; it is put "
                           "back once no other program holds the file");
      return;
    case platform::Recovery::Failed:
      report.Explain(path, "warning: the last save of this recording was interrupted, and its "
                           "old bytes could not be put back");
      return;
    // An absent journal, or one that was discarded, gets no message.
    case platform::Recovery::None:
    case platform::Recovery::DiscardedTorn:
    case platform::Recovery::DiscardedStale:
      return;
  }
}

}  // namespace spotcard::cli
