// The tag block reader on arbitrary text, and the writer on arbitrary values:
// whatever is stored, reading never fails or loops, and a written block
// always reads back as its 21 lines in order.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cartinfo/CartFields.h"
#include "cartinfo/CommentCodec.h"
#include "cartinfo/LoadCartInfo.h"
#include "cartinfo/TagBlock.h"

namespace {

using namespace spotcard::cartinfo;

class FixedClock final : public Clock {
 public:
  std::optional<DateTime> LocalNow() const override { return DateTime{2026, 1, 2, 3, 4, 5}; }
};

// A double-byte encoding, so character stepping is exercised as well.
std::size_t DoubleByteWidth(const char* text, std::size_t left) {
  return static_cast<unsigned char>(text[0]) >= 0x81 && left >= 2 ? 2 : 1;
}

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const TextEncoding doubleByte{&DoubleByteWidth};

  for (const TextEncoding* encoding : {&ByteEncoding(), &doubleByte}) {
    for (const TagPair& pair : ParseTagBlock(text, *encoding)) {
      Check(pair.tag.size() <= 8);
      Check(pair.value.size() <= text.size());
    }
  }
  CartInfo loaded;
  DecodeComment(text, loaded, FixedClock());

  // Cut the input into field values and write them.
  CartInfo info;
  std::string_view rest = text;
  for (const CartField& field : kCartFields) {
    const std::size_t cut = rest.find('\x01');
    const std::string_view value = rest.substr(0, cut);
    if (field.text != nullptr)
      info.*field.text = std::string(value);
    else
      info.timesPlayed = ParseTimesPlayed(value);
    rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
  }
  const std::string block = BuildTagBlock(info, ByteEncoding());
  Check(block.size() % 2 == 0 && block.back() == '\0');
  // Values may hold NUL or the end marker; only clean ones must read back whole.
  if (text.find('\0') == std::string_view::npos &&
      text.find("KELO") == std::string_view::npos) {
    const auto pairs = ParseTagBlock(std::string_view(block).substr(0, block.find('\0')));
    Check(pairs.size() == 21);
    Check(pairs[0].tag == "KELODESC" && pairs[20].tag == "KELOISRC");
  }
  return 0;
}
