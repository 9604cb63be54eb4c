#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "wave/Riff.h"

namespace spotcard::wave {

// The broadcast cart chunk (AES46, id "cart"): fixed-width ASCII texts, a
// level reference, eight post timers, reserved bytes, a URL and free tag
// text behind them. The body is kept whole, every byte as stored, so that
// what we do not understand survives a save.

inline constexpr FourCC kCartId = {'c', 'a', 'r', 't'};
// Every cart body holds at least the fixed fields; the tag text follows.
inline constexpr std::uint32_t kCartFixedSize = 2048;
// The largest cart chunk read; a larger one counts as absent.
inline constexpr std::uint32_t kMaxCartSize = 1u << 20;

// One fixed-width text of the body.
struct CartTextField {
  std::string_view name;  // as show, inspect and JSON call it
  std::uint32_t offset;
  std::uint32_t width;
};

inline constexpr std::array<CartTextField, 16> kCartTextFields{{
    {"version", 0, 4},
    {"title", 4, 64},
    {"artist", 68, 64},
    {"cutId", 132, 64},
    {"clientId", 196, 64},
    {"category", 260, 64},
    {"classification", 324, 64},
    {"outCue", 388, 64},
    {"startDate", 452, 10},
    {"startTime", 462, 8},
    {"endDate", 470, 10},
    {"endTime", 480, 8},
    {"producerAppId", 488, 64},
    {"producerAppVersion", 552, 64},
    {"userDef", 616, 64},
    {"url", 1024, 1024},
}};
inline constexpr std::uint32_t kCartLevelOffset = 680;
inline constexpr std::uint32_t kCartTimersOffset = 684;
inline constexpr int kCartTimerCount = 8;
// 276 bytes some vendors fill; never written, kept as they are.
inline constexpr std::uint32_t kCartReservedOffset = 748;

// The field of kCartTextFields named `name`, or null.
const CartTextField* FindCartText(std::string_view name);

// One post timer slot: a four-character usage id and a sample count from
// the start of the audio. A slot whose id begins with a zero byte is unused.
struct CartTimer {
  FourCC id{};
  std::uint32_t samples = 0;
  bool used() const { return id[0] != '\0'; }
};

// A cart body of at least kCartFixedSize bytes.
class CartChunk {
 public:
  // nullopt when `body` is shorter than kCartFixedSize.
  static std::optional<CartChunk> FromBody(std::string body);
  // A fresh body: version "0101", every other byte zero, no tag text.
  static CartChunk Fresh();

  const std::string& body() const { return body_; }
  // The text as meant: up to its first NUL, without the spaces some writers
  // pad with (leading ones too).
  std::string Text(const CartTextField& field) const;
  // The bytes stored in the field's width.
  std::string_view Raw(const CartTextField& field) const;
  // Stores `value` padded with NULs; a longer value is cut to the width.
  // Returns whether it was cut.
  bool SetText(const CartTextField& field, std::string_view value);
  std::int32_t LevelReference() const;
  CartTimer Timer(int slot) const;
  void SetTimer(int slot, const CartTimer& timer);
  // Everything behind the URL.
  std::string_view TagText() const;

 private:
  explicit CartChunk(std::string body) : body_(std::move(body)) {}
  std::string body_;
};

// A timer's usage id as meant: a NUL after the first character reads as a
// space ("INT\0" is "INT ").
FourCC TimerId(const FourCC& stored);

// The timers in use, in slot order, their ids as meant. Where "AUDs" is
// stored twice and "AUDe" not at all, the larger of the two is the end and
// is given as "AUDe".
struct NamedTimer {
  int slot;
  FourCC id;
  std::uint32_t samples;
};
std::array<std::optional<NamedTimer>, kCartTimerCount> ReadTimers(const CartChunk& cart);

// How a file's cart chunk reads.
enum class CartState {
  Read,      // the first cart chunk was read
  Absent,    // no cart chunk at the top level (or not a wave file)
  TooShort,  // the first is shorter than kCartFixedSize: ignored
  TooLarge,  // the first is larger than kMaxCartSize: ignored
  Cut,       // the first reaches past the end of the file: ignored
};

// The audio clock that timers count in: the fmt chunk's sample rate and the
// data's length in sample frames. Either is missing when the file does not
// say it (no fmt chunk, a block align of 0, no data chunk).
struct AudioClock {
  std::optional<std::uint32_t> sampleRate;
  std::optional<std::uint64_t> frames;
};

struct CartFinding {
  CartState state = CartState::Absent;
  std::optional<Chunk> chunk;     // the first top-level cart chunk
  int count = 0;                  // top-level cart chunks
  std::optional<CartChunk> cart;  // when state is Read
  AudioClock clock;
};

// Reads the first top-level cart chunk of a RIFF or RF64 WAVE file and the
// audio clock; bounded by the file and the RIFF size, never fails.
CartFinding FindCart(const ByteSource& source);

// The chunk as stored in a file: header, body and pad byte.
std::string CartChunkBytes(const CartChunk& cart);

}  // namespace spotcard::wave
