// The comment writer on arbitrary files, with a fault injected at an
// arbitrary step. On success the bytes in front of the data chunk's end are
// unchanged but for the RIFF size (the header's, or an RF64's in ds64), and
// the comment reads back; on failure the file is byte-identical.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

#include "wave/ByteSources.h"
#include "wave/Inspection.h"
#include "wave/MemoryWaveFile.h"
#include "wave/Riff.h"
#include "wave/WaveReader.h"
#include "wave/WriteCommentChunk.h"

namespace {

using namespace spotcard::wave;

void Check(bool condition) {
  if (!condition) std::abort();
}

// Where the first top-level data chunk ends, found independently of the writer.
std::optional<std::uint64_t> DataEnd(const std::string& bytes) {
  const MemorySource source(bytes);
  const WaveForm form = ReadWaveForm(source);
  std::optional<std::uint64_t> end;
  form.Walk(source, [&](const Chunk& chunk) {
    if (chunk.id != MakeFourCC("data")) return true;
    end = chunk.dataEnd();
    return false;
  });
  return end;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  // First byte: the fault (0 = none); second: the block length.
  const int fault = data[0] % 8;
  const std::string block(2 * (1 + data[1] % 64), 'b');
  const std::string original(reinterpret_cast<const char*>(data) + 2, size - 2);

  MemoryWaveFile file(original);
  if (fault != 0) file.FailOperation(fault - 1);
  const WriteResult result = WriteCommentChunk(file, block);
  const std::string& after = file.bytes();
  // Memory reads back what was written: a failed check is a fault of the
  // writer, and only a failed check can lead to a second, failing restore.
  Check(result.status != WriteStatus::VerifyFailed && result.status != WriteStatus::RestoreFailed);
  if (!result.ok()) {
    Check(after == original);
    return 0;
  }
  const std::optional<std::uint64_t> end = DataEnd(original);
  Check(end.has_value() && *end <= original.size() && *end <= after.size());
  const std::size_t field = original.compare(0, 4, "RF64") == 0 ? 20 : 4;
  const std::size_t fieldEnd = field == 20 ? 28 : 8;
  Check(*end >= fieldEnd);
  Check(after.compare(0, field, original, 0, field) == 0);
  Check(after.compare(fieldEnd, *end - fieldEnd, original, fieldEnd, *end - fieldEnd) == 0);
  Check(ReadComment(MemorySource(after)) == block);
  Check(CheckSaveable(MemorySource(after)) == WriteStatus::Written);  // it can be saved again
  return 0;
}
