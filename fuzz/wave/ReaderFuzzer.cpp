// The comment and cart chunk readers on arbitrary bytes: they never read
// outside them, and what they find lies inside them.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "wave/ByteSources.h"
#include "wave/CartChunk.h"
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
  const CartFinding cart = FindCart(source);
  if (cart.cart) {
    if (cart.cart->body().size() != cart.chunk->length || cart.chunk->dataEnd() > size)
      std::abort();
    for (const CartTextField& field : kCartTextFields) (void)cart.cart->Text(field);
    (void)ReadTimers(*cart.cart);
  }
  return 0;
}
