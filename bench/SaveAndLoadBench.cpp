// Saving and loading cost the same for a 1 MiB and a 1 GiB recording: neither
// reads the audio. The large file is sparse, so it costs no disk space.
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

// A 16-bit mono wave file with `audioBytes` of (sparse) silence.
std::string MakeRecording(std::uint32_t audioBytes) {
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("spotcard-bench-" + std::to_string(audioBytes) + ".wav"))
                               .string();
  std::string header = "RIFF" + Le32(36 + audioBytes) + "WAVEfmt " + Le32(16);
  header += std::string("\x01\x00\x01\x00", 4) + Le32(44100) + Le32(88200);
  header += std::string("\x02\x00\x10\x00", 4) + "data" + Le32(audioBytes);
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
  const std::string path = MakeRecording(static_cast<std::uint32_t>(state.range(0)));
  const std::string block = spotcard::cartinfo::BuildTagBlock(Record());
  for (auto _ : state) {
    if (!spotcard::platform::WriteCommentChunk(path, block).ok()) state.SkipWithError("save");
  }
  std::filesystem::remove(path);
}

void BM_LoadCartInfo(benchmark::State& state) {
  const std::string path = MakeRecording(static_cast<std::uint32_t>(state.range(0)));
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
BENCHMARK(BM_LoadCartInfo)->Arg(kMiB)->Arg(kGiB)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ParseTagBlockWithoutLineEnds)
    ->RangeMultiplier(4)
    ->Range(16 << 10, kMiB)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
