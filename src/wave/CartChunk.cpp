/*
 * Reads, edits and serialises the broadcast cart chunk of a wave file. FindCart walks the
 * top-level chunks once, noting the first cart chunk, the count of cart chunks and the first fmt
 * and data chunks. It then derives the audio clock and reads the cart body into a CartChunk that
 * keeps every byte. CartChunk's accessors work at fixed offsets in that body, ReadTimers turns its
 * eight slots into named timers, and CartChunkBytes turns a body back into a stored chunk.
 */
#include "wave/CartChunk.h"

#include <algorithm>
#include <cstring>

namespace spotcard::wave {
namespace {

// The fmt chunk's fields that timers need: the sample rate at 4, the block
// align (bytes per sample frame) at 12.
constexpr std::uint32_t kFmtMinSize = 14;

std::optional<std::string> ReadBody(const ByteSource& source, const Chunk& chunk) {
  // The body is read whole; a short read, from a file that ends early, gives nullopt rather than a
  // body that is partly zero.
  std::string body(chunk.length, '\0');
  if (source.ReadAt(chunk.dataOffset(), body.data(), body.size()) !=
      static_cast<std::int64_t>(body.size()))
    return std::nullopt;
  return body;
}

}  // namespace

const CartTextField* FindCartText(std::string_view name) {
  for (const CartTextField& field : kCartTextFields)
    if (field.name == name) return &field;
  return nullptr;
}

std::optional<CartChunk> CartChunk::FromBody(std::string body) {
  if (body.size() < kCartFixedSize) return std::nullopt;
  return CartChunk(std::move(body));
}

CartChunk CartChunk::Fresh() {
  CartChunk cart(std::string(kCartFixedSize, '\0'));
  (void)cart.SetText(kCartTextFields[0], "0101");
  return cart;
}

std::string_view CartChunk::Raw(const CartTextField& field) const {
  // Every field ends by byte 2048 (the URL spans 1024 to 2048), so each one lies within the
  // kCartFixedSize that every body holds.
  return std::string_view(body_).substr(field.offset, field.width);
}

std::string CartChunk::Text(const CartTextField& field) const {
  std::string_view text = Raw(field);
  text = text.substr(0, text.find('\0'));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(text);
}

bool CartChunk::SetText(const CartTextField& field, std::string_view value) {
  const bool cut = value.size() > field.width;
  value = value.substr(0, field.width);
  std::string stored(value);
  // A value "abc" in the 64-byte title is stored as those 3 bytes and 61 NULs, which overwrite all
  // of the old text.
  stored.resize(field.width, '\0');
  body_.replace(field.offset, field.width, stored);
  return cut;
}

std::int32_t CartChunk::LevelReference() const {
  return static_cast<std::int32_t>(ReadLE32(body_.data() + kCartLevelOffset));
}

CartTimer CartChunk::Timer(int slot) const {
  // The 8 bytes of slot n start at 684 + 8n, an id followed by a little-endian count; slot 7 ends
  // at 748, where the reserved bytes begin. Callers keep slot in 0..7.
  const char* at = body_.data() + kCartTimersOffset + 8 * slot;
  CartTimer timer;
  std::memcpy(timer.id.data(), at, 4);
  timer.samples = ReadLE32(at + 4);
  return timer;
}

void CartChunk::SetTimer(int slot, const CartTimer& timer) {
  body_.replace(kCartTimersOffset + 8 * slot, 8,
                std::string(timer.id.begin(), timer.id.end()) + LE32(timer.samples));
}

std::string_view CartChunk::TagText() const {
  return std::string_view(body_).substr(kCartFixedSize);
}

FourCC TimerId(const FourCC& stored) {
  FourCC id = stored;
  // Index 0 is left alone, since a NUL there marks the slot as unused.
  for (std::size_t i = 1; i < id.size(); ++i)
    if (id[i] == '\0') id[i] = ' ';
  return id;
}

std::array<std::optional<NamedTimer>, kCartTimerCount> ReadTimers(const CartChunk& cart) {
  std::array<std::optional<NamedTimer>, kCartTimerCount> timers;
  std::optional<int> firstAud, secondAud;
  bool audEnd = false;
  for (int slot = 0; slot < kCartTimerCount; ++slot) {
    const CartTimer timer = cart.Timer(slot);
    if (!timer.used()) continue;
    const FourCC id = TimerId(timer.id);
    timers[slot] = NamedTimer{slot, id, timer.samples};
    if (id == MakeFourCC("AUDe")) audEnd = true;
    if (id != MakeFourCC("AUDs")) continue;
    if (!firstAud)
      firstAud = slot;
    else if (!secondAud)
      secondAud = slot;
  }
  if (secondAud && !audEnd) {
    // Only the first two AUDs slots are compared. On equal counts the second slot becomes the end,
    // because a > b is false.
    NamedTimer& a = *timers[*firstAud];
    NamedTimer& b = *timers[*secondAud];
    (a.samples > b.samples ? a : b).id = MakeFourCC("AUDe");
  }
  return timers;
}

CartFinding FindCart(const ByteSource& source) {
  CartFinding found;
  const WaveForm form = ReadWaveForm(source);
  if (!form.readable()) return found;
  std::optional<Chunk> fmt, data;
  form.Walk(source, [&](const Chunk& chunk) {
    // The count grows with every cart chunk, but only the first chunk is kept. The callback
    // returns true so the walk goes on.
    if (chunk.id == kCartId && found.count++ == 0) found.chunk = chunk;
    if (!fmt && chunk.id == MakeFourCC("fmt ")) fmt = chunk;
    if (!data && chunk.id == MakeFourCC("data")) data = chunk;
    return true;
  });

  std::uint32_t blockAlign = 0;
  char format[kFmtMinSize];
  if (fmt && fmt->length >= kFmtMinSize &&
      source.ReadAt(fmt->dataOffset(), format, sizeof format) ==
          static_cast<std::int64_t>(sizeof format)) {
    if (const std::uint32_t rate = ReadLE32(format + 4); rate > 0) found.clock.sampleRate = rate;
    // The block align is read little-endian from bytes 12 and 13; a rate of 0 leaves sampleRate
    // unset.
    blockAlign = static_cast<unsigned char>(format[12]) |
                 static_cast<std::uint32_t>(static_cast<unsigned char>(format[13])) << 8;
  }
  if (data && blockAlign > 0) {
    // A recording cut short counts only the frames it holds.
    const std::uint64_t size = source.Size();
    // Take a data body at 44 that declares 1,000,000 bytes, in a file of 500,044 bytes: 500,000
    // bytes are held, and at a block align of 4 that is 125,000 frames.
    const std::uint64_t held =
        data->dataOffset() >= size ? 0 : std::min(data->length, size - data->dataOffset());
    found.clock.frames = held / blockAlign;
  }

  if (!found.chunk) return found;
  const Chunk& chunk = *found.chunk;
  // The tests run in order, so a chunk that is both too short and cut reads as TooShort; the file
  // end is checked only once the length is in range.
  if (chunk.length < kCartFixedSize)
    found.state = CartState::TooShort;
  else if (chunk.length > kMaxCartSize)
    found.state = CartState::TooLarge;
  else if (chunk.dataEnd() > source.Size())
    found.state = CartState::Cut;
  else if (std::optional<std::string> body = ReadBody(source, chunk))
    found.cart = CartChunk::FromBody(std::move(*body));
  if (found.cart) found.state = CartState::Read;
  else if (found.state == CartState::Absent) found.state = CartState::Cut;  // the read failed
  return found;
}

std::string CartChunkBytes(const CartChunk& cart) {
  std::string bytes = "cart" + LE32(static_cast<std::uint32_t>(cart.body().size())) + cart.body();
  // The header's size is the body's size, without the pad. A 2049-byte body gives 2057 bytes plus
  // a NUL, 2058 in all.
  if (bytes.size() % 2 != 0) bytes.push_back('\0');
  return bytes;
}

}  // namespace spotcard::wave
