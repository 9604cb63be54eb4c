// Saving and loading cost the same for a 1 MiB and a 1 GiB recording, and a
// save into a 5 GiB RF64 the same as into a 1 MiB WAVE: neither reads the
// audio. The large files are sparse, so they cost no disk space.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "cartinfo/LoadCartInfo.h"
#include "cartinfo/TagBlock.h"
#include "platform/CommentStore.h"

namespace {

std::string Le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
          static_cast<char>(v >> 24)};
}

std::string Le64(std::uint64_t v) {
  return Le32(static_cast<std::uint32_t>(v)) + Le32(static_cast<std::uint32_t>(v >> 32));
}

// A 16-bit mono wave file with `audioBytes` of (sparse) silence: WAVE, or
// RF64 with its sizes in ds64.
std::string MakeRecording(std::uint64_t audioBytes, bool rf64 = false) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("spotcard-bench-" + std::to_string(audioBytes) + ".wav"))
                               .string();
  const std::string fmt = "fmt " + Le32(16) + std::string("\x01\x00\x01\x00", 4) + Le32(44100) +
                          Le32(88200) + std::string("\x02\x00\x10\x00", 4);
  std::string header;
  if (rf64)
    header = "RF64" + Le32(0xFFFFFFFF) + "WAVEds64" + Le32(28) + Le64(72 + audioBytes) +
             Le64(audioBytes) + Le64(audioBytes / 2) + Le32(0) + fmt + "data" + Le32(0xFFFFFFFF);
  else
    header = "RIFF" + Le32(static_cast<std::uint32_t>(36 + audioBytes)) + "WAVE" + fmt + "data" +
             Le32(static_cast<std::uint32_t>(audioBytes));
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
  if (write(fd, header.data(), header.size()) != static_cast<ssize_t>(header.size()) ||
      ftruncate(fd, static_cast<off_t>(header.size() + audioBytes)) != 0)
    std::abort();
  close(fd);
  return path;
}

spotcard::cartinfo::CartInfo Record() {
  spotcard::cartinfo::CartInfo info;
  info.description = "Summer Song, live";
  info.artist = "The Band";
  info.startDate = "07/04/2016";
  info.startTime = "00:00:00";
  info.stopDate = "12/30/2031";
  info.stopTime = "23:59:59";
  return info;
}

void BM_WriteCommentChunk(benchmark::State& state) {
  const std::string path = MakeRecording(static_cast<std::uint64_t>(state.range(0)));
  const std::string block = spotcard::cartinfo::BuildTagBlock(Record());
  for (auto _ : state) {
    if (!spotcard::platform::WriteCommentChunk(path, block).ok()) state.SkipWithError("save");
  }
  std::filesystem::remove(path);
}

void BM_WriteCommentChunkRf64(benchmark::State& state) {
  const std::string path = MakeRecording(static_cast<std::uint64_t>(state.range(0)), true);
  const std::string block = spotcard::cartinfo::BuildTagBlock(Record());
  for (auto _ : state) {
    if (!spotcard::platform::WriteCommentChunk(path, block).ok()) state.SkipWithError("save");
  }
  std::filesystem::remove(path);
}

void BM_LoadCartInfo(benchmark::State& state) {
  const std::string path = MakeRecording(static_cast<std::uint64_t>(state.range(0)));
  if (!spotcard::platform::WriteCommentChunk(path, spotcard::cartinfo::BuildTagBlock(Record()))
           .ok())
    state.SkipWithError("save");
  for (auto _ : state) {
    spotcard::cartinfo::CartInfo info;
    benchmark::DoNotOptimize(spotcard::cartinfo::LoadCartInfo(path, info));
  }
  std::filesystem::remove(path);
}

// The longest comment the reader takes, without a single CR: every byte
// becomes a stray line, and the cost must stay linear in the comment's size.
void BM_ParseTagBlockWithoutLineEnds(benchmark::State& state) {
  const std::string text = "KELOBEGN\nKELODESC:" +
                           std::string(static_cast<std::size_t>(state.range(0)), 'x') +
                           "\nKELOENDL\n";
  for (auto _ : state) benchmark::DoNotOptimize(spotcard::cartinfo::ParseTagBlock(text));
}

constexpr std::int64_t kMiB = 1 << 20;
constexpr std::int64_t kGiB = 1 << 30;

}  // namespace

// Each save syncs to the disk, so its time is mostly the device's.
BENCHMARK(BM_WriteCommentChunk)->Arg(kMiB)->Arg(kGiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteCommentChunkRf64)->Arg(5 * kGiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadCartInfo)->Arg(kMiB)->Arg(kGiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseTagBlockWithoutLineEnds)
    ->RangeMultiplier(4)
    ->Range(16 << 10, kMiB)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
