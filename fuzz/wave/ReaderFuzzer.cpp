// The comment reader on arbitrary bytes: it never reads outside them, and
// what it finds lies inside them.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "wave/ByteSources.h"
#include "wave/WaveReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace spotcard::wave;
  const MemorySource source(std::string_view(reinterpret_cast<const char*>(data), size));
  if (const auto location = FindComment(source)) {
    if (location->comment.dataOffset() > size || location->list.offset >= size) std::abort();
    const auto comment = ReadComment(source);
    if (!comment || comment->size() > location->comment.size ||
        location->comment.dataOffset() + comment->size() > size)
      std::abort();
  }
  return 0;
}
