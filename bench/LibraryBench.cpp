// A whole library at once: export and import of 10,000 recordings, each in
// one spotcard-cli process, next to the same work done with bare system
// calls; and one save on a machine where other processes hold 20,000
// descriptors, next to one where they hold none.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cartinfo/CommentCodec.h"
#include "platform/SavePath.h"

namespace {

namespace fs = std::filesystem;
using spotcard::cartinfo::CartInfo;

// Number of recordings in each library. Every library benchmark creates this many files and
// divides its iteration time by it for the per_file_us counter.
constexpr int kFiles = 10000;

// Four bytes, lowest first, as RIFF stores its sizes. For example, 16 becomes the bytes 0x10 0x00
// 0x00 0x00.
std::string Le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

// Only the description varies with `n`, so each file in a library carries a different comment. The
// category is chosen by the caller, and the other fields are fixed.
CartInfo Record(int n, const std::string& category) {
  CartInfo info;
  info.description = "Spot number " + std::to_string(n);
  info.category = category;
  info.artist = "Agency";
  info.startDate = "07/04/2016";
  info.startTime = "00:00:00";
  info.stopDate = "12/30/2031";
  info.stopTime = "23:59:59";
  return info;
}

// A small recording (a second of 8 kHz 8-bit mono) with its comment stored.
std::string SmallRecording(const CartInfo& info, std::uint64_t& commentAt) {
  // The LIST size of block.size() + 12 covers "INFO", "ICMT" and the ICMT size field, four bytes
  // each.
  const std::string block = spotcard::cartinfo::EncodeComment(info);
  const std::string list = "LIST" + Le32(static_cast<std::uint32_t>(block.size() + 12)) +
                           "INFOICMT" + Le32(static_cast<std::uint32_t>(block.size())) + block;
  // The PCM fmt body: format 1, one channel, 8000 Hz, 8000 bytes per second, block align 1, 8
  // bits.
  std::string fmt = "fmt " + Le32(16) + std::string("\x01\x00\x01\x00", 4) + Le32(8000) +
                    Le32(8000) + std::string("\x01\x00\x08\x00", 4);
  // 0x80 is silence for unsigned 8-bit samples.
  const std::string data = "data" + Le32(8000) + std::string(8000, '\x80');
  const std::string body = "WAVE" + fmt + data + list;
  // The comment follows "RIFF", its size and "WAVE" (12 bytes), then fmt (24), data (8008), and
  // the LIST and ICMT headers (20). That is 12 + 24 + 8008 + 20 = 8064. The offset does not depend
  // on the comment's length, so it is the same for every file of a library.
  commentAt = 12 + fmt.size() + data.size() + 20;
  return "RIFF" + Le32(static_cast<std::uint32_t>(body.size())) + body;
}

// `paths` is in creation order. `commentAt` is the one comment offset shared by all of the
// library's files.
struct Library {
  fs::path folder;
  std::vector<std::string> paths;
  std::uint64_t commentAt = 0;
};

Library MakeLibrary(const std::string& name) {
  Library library;
  library.folder = fs::temp_directory_path() / ("spotcard-bench-" + name);
  // A folder left by an earlier run is cleared, so the library holds exactly kFiles recordings.
  fs::remove_all(library.folder);
  fs::create_directories(library.folder);
  for (int i = 0; i < kFiles; ++i) {
    const std::string path = (library.folder / ("spot" + std::to_string(i) + ".wav")).string();
    // The temporary stream is closed at the end of the statement, so each file is complete before
    // the next is written. Every call stores the same commentAt.
    std::ofstream(path, std::ios::binary) << SmallRecording(Record(i, "ROCK"), library.commentAt);
    library.paths.push_back(path);
  }
  return library;
}

// Runs spotcard-cli with `args`, standard output to `out` and standard input
// from `in`; the exit status.
int RunCli(const std::vector<std::string>& args, const std::string& in, const std::string& out) {
  // The child points its standard input, output and error at `in`, `out` and /dev/null, then
  // replaces itself with SPOTCARD_CLI. _exit(127) is reached only when execv fails, and it skips
  // the parent's exit handlers.
  const pid_t child = fork();
  if (child == 0) {
    const int input = open(in.c_str(), O_RDONLY);
    const int output = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(input, 0);
    dup2(output, 1);
    dup2(quiet, 2);
    std::vector<char*> argv{const_cast<char*>(SPOTCARD_CLI)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(SPOTCARD_CLI, argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child that did not exit normally, such as one killed by a signal, gives -1.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// spotcard-cli export of the whole library, in one process.
void BM_Export10k(benchmark::State& state) {
  const Library library = MakeLibrary("export");
  // The CSV is written beside the folder, not inside it, so the export does not see its own
  // output.
  const std::string out = (library.folder.parent_path() / "spotcard-bench-export.csv").string();
  for (auto _ : state)
    if (RunCli({"export", library.folder.string()}, "/dev/null", out) != 0)
      state.SkipWithError("export failed");
  state.counters["files"] = kFiles;
  // Iteration-invariant rate with inversion gives seconds per file. For example, 2 s for 10,000
  // files reads as 200 µs.
  state.counters["per_file_us"] =
      benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate |
                                     benchmark::Counter::kInvert);
  fs::remove_all(library.folder);
  fs::remove(out);
}

// The floor: open, read the comment where it is known to stand, close.
void BM_BareReadOfTheComment10k(benchmark::State& state) {
  const Library library = MakeLibrary("bare-read");
  std::string comment(512, '\0');
  for (auto _ : state) {
    for (const std::string& path : library.paths) {
      // One open, one 512-byte pread at the known offset and one close per file: the least any
      // export can do. Nothing parses the bytes read.
      const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
      benchmark::DoNotOptimize(pread(fd, comment.data(), comment.size(),
                                     static_cast<off_t>(library.commentAt)));
      close(fd);
    }
  }
  state.counters["per_file_us"] =
      benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate |
                                     benchmark::Counter::kInvert);
  fs::remove_all(library.folder);
}

// spotcard-cli import of 10,000 changed records, in one process: every
// check, one wait for all, each file flushed.
void BM_Import10k(benchmark::State& state) {
  const Library library = MakeLibrary("import");
  const std::string table = (library.folder.parent_path() / "spotcard-bench-import.csv").string();
  int round = 0;
  for (auto _ : state) {
    // Writing the table is paused out of the timing, so only the CLI process is measured.
    state.PauseTiming();
    std::ofstream csv(table, std::ios::binary);
    csv << "path,category\r\n";
    for (const std::string& path : library.paths)
      csv << path << ",CATEGORY " << round << "\r\n";
    csv.close();
    ++round;
    state.ResumeTiming();
    if (RunCli({"import", table}, "/dev/null", "/dev/null") != 0)
      state.SkipWithError("import failed");
  }
  state.counters["per_file_us"] =
      benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate |
                                     benchmark::Counter::kInvert);
  fs::remove_all(library.folder);
  fs::remove(table);
}

// The floor: open, write the new comment where it stands, flush, close.
void BM_BareWriteAndFlush10k(benchmark::State& state) {
  const Library library = MakeLibrary("bare-write");
  int round = 0;
  for (auto _ : state) {
    // Each round encodes a different description, so every pwrite changes the file. The fsync per
    // file mirrors the import's flush of each file.
    const std::string block = spotcard::cartinfo::EncodeComment(Record(round++, "JAZZ"));
    for (const std::string& path : library.paths) {
      const int fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
      benchmark::DoNotOptimize(
          pwrite(fd, block.data(), block.size(), static_cast<off_t>(library.commentAt)));
      fsync(fd);
      close(fd);
    }
  }
  state.counters["per_file_us"] =
      benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate |
                                     benchmark::Counter::kInvert);
  fs::remove_all(library.folder);
}

// Wait does nothing, so the save path's wait is left out of the measured time.
class NoWait final : public spotcard::platform::SaveHost {
 public:
  void Wait(std::chrono::milliseconds) override {}
};

// One save through the save path (without its 250 ms wait), while other
// processes hold `state.range(0)` descriptors open.
void BM_SaveWithDescriptorsHeldElsewhere(benchmark::State& state) {
  const int held = static_cast<int>(state.range(0));
  spotcard::platform::SaveRules rules;
  // The second argument turns the journal on or off.
  rules.journal = state.range(1) != 0;
  const fs::path folder = fs::temp_directory_path() / "spotcard-bench-busy";
  fs::create_directories(folder);
  const std::string path = (folder / "take.wav").string();
  std::uint64_t commentAt = 0;
  std::ofstream(path, std::ios::binary) << SmallRecording(Record(0, "ROCK"), commentAt);
  const std::string other = (folder / "other").string();
  std::ofstream(other) << "x";

  // Children of 1,000 descriptors each, as a busy desktop spreads them.
  std::vector<pid_t> children;
  int ready[2];
  if (pipe(ready) != 0) std::abort();
  // One child per 1,000 descriptors, the last taking the remainder. For example, held = 2500 gives
  // children holding 1000, 1000 and 500; held = 0 starts none.
  for (int opened = 0; opened < held; opened += 1000) {
    const pid_t child = fork();
    if (child == 0) {
      // The limit of 1100 leaves each child room for its 1000 descriptors on top of those it
      // inherited.
      const rlimit limit{1100, 1100};
      setrlimit(RLIMIT_NOFILE, &limit);
      for (int i = 0; i < 1000 && opened + i < held; ++i) (void)open(other.c_str(), O_RDONLY);
      (void)!write(ready[1], "r", 1);
      for (;;) pause();
    }
    children.push_back(child);
    char c;
    (void)!read(ready[0], &c, 1);
  }

  NoWait host;
  int round = 0;
  for (auto _ : state) {
    // `round` gives each save a different record, so no save is a no-op. The decision ignores what
    // is stored.
    const CartInfo record = Record(round++, "BUSY");
    const spotcard::platform::SaveOutcome outcome = spotcard::platform::SaveFile(
        {path, [&](const spotcard::platform::StoredCart&) {
           return spotcard::platform::SaveDecision{record, {}};
         }},
        rules, host);
    if (outcome.status != spotcard::platform::SaveStatus::Saved) state.SkipWithError("save");
  }
  // SIGKILL ends the pausing children, and waitpid reaps each one.
  for (const pid_t child : children) {
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
  }
  close(ready[0]);
  close(ready[1]);
  fs::remove_all(folder);
}

// 10,000 changed records saved in one batch through the save path (its one
// wait left out), with and without the journal that makes each save
// undoable after a crash.
void BM_SaveBatch10kJournal(benchmark::State& state) {
  const Library library = MakeLibrary("journal");
  spotcard::platform::SaveRules rules;
  rules.journal = state.range(0) != 0;
  NoWait host;
  int round = 0;
  for (auto _ : state) {
    const std::string category = "ROUND " + std::to_string(round++);
    std::vector<spotcard::platform::SaveJob> jobs;
    for (const std::string& path : library.paths)
      jobs.push_back({path, [&](const spotcard::platform::StoredCart& stored) {
                        CartInfo record = stored.record;
                        record.category = category;
                        return spotcard::platform::SaveDecision{record, {}};
                      }});
    for (const auto& outcome : spotcard::platform::SaveFiles(jobs, rules, host))
      if (outcome.status != spotcard::platform::SaveStatus::Saved) state.SkipWithError("save");
  }
  state.counters["per_file_us"] =
      benchmark::Counter(kFiles, benchmark::Counter::kIsIterationInvariantRate |
                                     benchmark::Counter::kInvert);
  fs::remove_all(library.folder);
}

}  // namespace

// UseRealTime makes the timing wall-clock time, which includes time spent in the disk and in child
// processes that the benchmark's own CPU time would not count. Iterations are fixed because each
// iteration touches 10,000 files.
BENCHMARK(BM_SaveBatch10kJournal)
    ->ArgName("journal")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(2);
BENCHMARK(BM_Export10k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_BareReadOfTheComment10k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Import10k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_BareWriteAndFlush10k)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
// Descriptors are held elsewhere only with the journal on; held = 0 is measured both ways.
BENCHMARK(BM_SaveWithDescriptorsHeldElsewhere)
    ->ArgNames({"held", "journal"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({20000, 1})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
