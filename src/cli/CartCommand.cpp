// cart show | import | export: the broadcast cart chunk that spots arrive
// with, shown, taken into the record, or written from it.
#include <algorithm>
#include <iostream>
#include <map>
#include <string>

#include "cartinfo/CartFields.h"
#include "cartinfo/CartMapping.h"
#include "cartinfo/LoadCartInfo.h"
#include "cli/BatchSave.h"
#include "cli/CartLines.h"
#include "cli/CellText.h"
#include "cli/Commands.h"
#include "cli/FileList.h"
#include "cli/RunReport.h"
#include "cli/VisibleText.h"
#include "wave/ByteSources.h"
#include "wave/CartChunk.h"
#include "wave/Inspection.h"

namespace spotcard::cli {
namespace {

// Printed for an unknown subcommand, an option the subcommand does not take, or no paths.
constexpr const char* kUsage =
    "cart: usage: spotcard-cli cart show [--json] [-r] PATH...  |  "
    "cart import [--dry-run] [--overwrite] [-r] PATH...  |  cart export [--dry-run] [-r] PATH...";

struct CartArgs {
  bool json = false, dryRun = false, overwrite = false, recursive = false;
  Args paths;
  std::string unknown;  // the first option the subcommand does not take
};

// An option not listed in `options` falls through, so a known option of another subcommand, such
// as --json for import, counts as unknown and makes RunCart print the usage; -r is accepted by
// every subcommand, and only the first unknown option is kept.
CartArgs ReadArgs(const Args& args, std::initializer_list<std::string_view> options) {
  CartArgs out;
  for (const std::string& arg : args) {
    const bool allowed = std::find(options.begin(), options.end(), arg) != options.end();
    if (arg == "-r" || arg == "--recursive")
      out.recursive = true;
    else if (allowed && arg == "--json")
      out.json = true;
    else if (allowed && arg == "--dry-run")
      out.dryRun = true;
    else if (allowed && arg == "--overwrite")
      out.overwrite = true;
    else if (arg.size() > 1 && arg[0] == '-' && out.unknown.empty())
      out.unknown = arg;
    else
      out.paths.push_back(arg);
  }
  return out;
}

// Why a file's cart chunk cannot be used; empty when it can.
std::string Unusable(const wave::CartFinding& found) {
  if (found.state == wave::CartState::Read) return {};
  // A chunk that was found but not read gives the text from CartProblem; when that text is empty,
  // the file is reported as having no cart chunk.
  if (const std::string problem = wave::CartProblem(found); !problem.empty()) return problem;
  return "has no cart chunk";
}

std::optional<wave::CartFinding> ReadCart(const std::string& path) {
  const auto source = wave::StdioSource::Open(path);
  if (!source) return std::nullopt;
  return wave::FindCart(*source);
}

// Values are shown as JSON strings of their cell text, so quotes and control bytes stay visible.
std::string Shown(const std::string& bytes) { return nlohmann::json(CellText(bytes)).dump(); }

// The record with the chunk's values: only fields without a value of their
// own, unless `overwrite`.
cartinfo::CartInfo Imported(const cartinfo::CartInfo& stored, std::optional<std::string_view> comment,
                            const wave::CartFinding& found, bool overwrite) {
  // The chunk's values go through FillFromCart, and `comment` lets it tell which dates and times
  // the record holds only as defaults.
  return cartinfo::FillFromCart(stored, cartinfo::RecordFromCart(*found.cart, found.clock),
                                overwrite, comment);
}

// The edit that stores `cart` in the file: the changed bytes of the
// existing chunk patched in place, or a new chunk behind the comment list.
wave::ChunkEdits CartEdit(const wave::CartFinding& found, const wave::CartChunk& cart) {
  wave::ChunkEdits edits;
  if (!found.cart) {
    edits.added = wave::CartChunkBytes(cart);
    return edits;
  }
  const std::string& before = found.cart->body();
  const std::string& after = cart.body();
  // Trims the common prefix and suffix so the patch covers only the changed span: bodies that
  // differ only at bytes 10 and 20 give first 10 and last 21, an 11-byte patch starting at byte
  // 10.
  std::size_t first = 0, last = after.size();
  while (first < last && before[first] == after[first]) ++first;
  while (last > first && before[last - 1] == after[last - 1]) --last;
  // Identical bodies give an empty edit, so no bytes are written for this chunk.
  if (first == last) return edits;
  edits.patch = wave::ChunkEdits::Patch{found.chunk->offset, wave::kCartId, first,
                                        after.substr(first, last - first)};
  return edits;
}

void Warn(const std::string& path, const std::vector<std::string>& notes) {
  for (const std::string& note : notes) PrintError(path + ": warning: " + note);
}

int Show(const CartArgs& args) {
  const FileList list = ExpandPaths(args.paths, args.recursive);
  RunReport report(list.errors.size() + list.files.size(), "shown");
  for (const PathError& error : list.errors) report.Failed(error.path, error.why);
  bool first = true;
  for (const std::string& path : list.files) {
    const std::optional<wave::CartFinding> found = ReadCart(path);
    if (!found) {
      report.Failed(path, "cannot be opened for reading");
      continue;
    }
    if (const std::string why = Unusable(*found); !why.empty()) {
      report.Failed(path, why);
      continue;
    }
    if (args.json) {
      std::cout << CartJson(path, *found).dump() << '\n';
    } else {
      // File headers appear only when several files are shown, with a blank line before every
      // header after the first.
      if (list.files.size() > 1)
        std::cout << (first ? "" : "\n") << "==> " << VisibleText(path) << " <==\n";
      for (const std::string& line : CartLines(*found, false)) std::cout << line << '\n';
    }
    first = false;
    report.Succeeded();
  }
  std::cout.flush();
  // The summary appears only for more than one input, so a single file prints just its content or
  // its error.
  if (list.files.size() + list.errors.size() > 1) report.PrintSummary("not shown", false);
  return report.anyFailed() ? 1 : 0;
}

// What a dry run prints for one file, or why it cannot say; empty output
// when nothing would change.
int DryRun(const CartArgs& args, bool import) {
  const FileList list = ExpandPaths(args.paths, args.recursive);
  RunReport report(list.errors.size() + list.files.size(), "would change");
  for (const PathError& error : list.errors) report.Failed(error.path, error.why);
  for (const std::string& path : list.files) {
    cartinfo::CartInfo stored;
    // The record is loaded and the chunk is read separately; both must open before anything is
    // compared.
    const cartinfo::LoadOutcome loaded = cartinfo::LoadCartInfo(path, stored);
    const std::optional<wave::CartFinding> found = ReadCart(path);
    if (!loaded.opened || !found) {
      report.Failed(path, "cannot be opened for reading");
      continue;
    }
    const std::string why = Unusable(*found);
    bool changes = false;
    // An import dry run needs a readable chunk; it then compares every field of the stored and
    // imported records and prints each one that differs.
    if (import) {
      if (!why.empty()) {
        report.Failed(path, why);
        continue;
      }
      const cartinfo::CartInfo record = Imported(stored, loaded.comment, *found, args.overwrite);
      for (const cartinfo::CartField& field : cartinfo::kCartFields) {
        const std::string before = cartinfo::FieldText(stored, field);
        const std::string after = cartinfo::FieldText(record, field);
        if (before == after) continue;
        std::cout << path << ": " << field.name << ": " << Shown(before) << " -> " << Shown(after)
                  << '\n';
        changes = true;
      }
    } else {
      // An export dry run refuses only a chunk that exists but cannot be read; a file with no
      // chunk is reported as getting a new one.
      if (found->chunk && !found->cart) {
        report.Failed(path, why);
        continue;
      }
      const cartinfo::CartExport out = cartinfo::CartFromRecord(stored, found->cart, found->clock);
      Warn(path, out.notes);
      if (!found->cart) {
        std::cout << path << ": a new cart chunk of " << out.cart.body().size() << " bytes\n";
        changes = true;
      }
      // Each line of the chunk that differs, by its name.
      const wave::CartFinding after{wave::CartState::Read, found->chunk, 1, out.cart, found->clock};
      // Wrapping the exported chunk in a finding lets CartLines describe the old and new chunks
      // alike, and keying the old values by the name before ": " lets each new line look up what
      // it replaces.
      std::map<std::string, std::string> old;
      for (const std::string& line : CartLines(*found, true))
        old[line.substr(0, line.find(": "))] = line.substr(line.find(": ") + 2);
      for (const std::string& line : CartLines(after, true)) {
        const auto before = old.find(line.substr(0, line.find(": ")));
        // A line whose name and value both match is unchanged and skipped; a name that was absent
        // before is printed without a "was" part.
        if (before != old.end() && before->second == line.substr(line.find(": ") + 2)) continue;
        std::cout << path << ": cart " << line
                  << (before != old.end() ? " (was " + before->second + ")" : std::string()) << '\n';
        changes = true;
      }
    }
    // A file counts as changed when any line was printed for it; otherwise it is tallied as
    // unchanged.
    if (changes)
      report.Succeeded();
    else
      report.Unchanged();
  }
  std::cout.flush();
  // Unlike Show, the dry run always prints its summary, even for a single file.
  report.PrintSummary("not readable", true);
  return report.anyFailed() ? 1 : 0;
}

int Import(const CartArgs& args) {
  const FileList list = ExpandPaths(args.paths, args.recursive);
  const bool overwrite = args.overwrite;
  std::vector<platform::SaveJob> jobs;
  for (const std::string& path : list.files)
    jobs.push_back({path, [overwrite](const platform::StoredCart& stored) {
                      // Each job decides inside the save path from the file as stored at that
                      // moment; an unusable chunk returns no record, only the reason.
                      const wave::CartFinding found = wave::FindCart(*stored.file);
                      if (const std::string why = Unusable(found); !why.empty())
                        return platform::SaveDecision{std::nullopt, why};
                      return platform::SaveDecision{
                          Imported(stored.record, stored.comment, found, overwrite), {}};
                    }});
  // The summary line appears only when there is more than one input.
  return SaveAll(jobs, list.errors, list.files.size() + list.errors.size() > 1);
}

int Export(const CartArgs& args) {
  const FileList list = ExpandPaths(args.paths, args.recursive);
  std::vector<platform::SaveJob> jobs;
  for (const std::string& path : list.files)
    jobs.push_back({path, [path](const platform::StoredCart& stored) {
                      // The chunk is found again in the stored file at save time rather than taken
                      // from an earlier read.
                      const wave::CartFinding found = wave::FindCart(*stored.file);
                      // A chunk that is there but cannot be read is not replaced by a second one.
                      if (found.chunk && !found.cart)
                        return platform::SaveDecision{std::nullopt, Unusable(found) + "; not updated"};
                      const cartinfo::CartExport out =
                          cartinfo::CartFromRecord(stored.record, found.cart, found.clock);
                      // Notes are printed while the decision is made, before the file is written.
                      Warn(path, out.notes);
                      // The record is passed back as stored; only the cart chunk edit changes the
                      // file.
                      return platform::SaveDecision{stored.record, {}, CartEdit(found, out.cart)};
                    }});
  return SaveAll(jobs, list.errors, list.files.size() + list.errors.size() > 1);
}

}  // namespace

// cart show [--json] | import [--dry-run] [--overwrite] | export [--dry-run], each [-r] PATH...
int RunCart(const Args& args) {
  // An empty argument list gives an empty subcommand, which leads to the usage message.
  const std::string sub = args.empty() ? std::string() : args[0];
  const Args rest = args.empty() ? Args() : Args(args.begin() + 1, args.end());
  CartArgs parsed;
  if (sub == "show")
    parsed = ReadArgs(rest, {"--json"});
  else if (sub == "import")
    parsed = ReadArgs(rest, {"--dry-run", "--overwrite"});
  else if (sub == "export")
    parsed = ReadArgs(rest, {"--dry-run"});
  if ((sub != "show" && sub != "import" && sub != "export") || !parsed.unknown.empty() ||
      parsed.paths.empty()) {
    PrintError(kUsage);
    return 1;
  }
  if (sub == "show") return Show(parsed);
  // The import and export dry runs share one routine, told apart by the flag; only those two
  // subcommands accept --dry-run.
  if (parsed.dryRun) return DryRun(parsed, sub == "import");
  return sub == "import" ? Import(parsed) : Export(parsed);
}

}  // namespace spotcard::cli
