#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "support/RiffBuilder.h"

namespace spotcard::testing {

// A cart chunk body laid out byte by byte, for the cases no tool writes:
// texts at their offsets (padded with `pad`), timers in slot order, any
// size (a short chunk included).
struct CartText {
  std::size_t offset;
  std::string_view text;
};
struct CartTimerSlot {
  std::string_view id;
  std::uint32_t samples;
};

inline std::string CartBody(std::initializer_list<CartText> texts,
                            std::initializer_list<CartTimerSlot> timers = {},
                            std::size_t size = 2048, char pad = '\0') {
  std::string body(std::max<std::size_t>(size, 2048), '\0');
  // Padding fills each of the fixed text fields, as a writer that pads does.
  constexpr std::pair<std::size_t, std::size_t> kTexts[] = {
      {0, 4},     {4, 64},    {68, 64},   {132, 64},  {196, 64}, {260, 64},
      {324, 64},  {388, 64},  {452, 10},  {462, 8},   {470, 10}, {480, 8},
      {488, 64},  {552, 64},  {616, 64},  {1024, 1024}};
  for (const auto& [offset, width] : kTexts) body.replace(offset, width, width, pad);
  for (const CartText& text : texts) body.replace(text.offset, text.text.size(), text.text);
  std::size_t at = 684;
  for (const CartTimerSlot& timer : timers) {
    body.replace(at, 4, std::string(timer.id));
    body.replace(at + 4, 4, Le32(timer.samples));
    at += 8;
  }
  body.resize(size);
  return body;
}

inline constexpr std::size_t kCartTitle = 4, kCartArtist = 68, kCartCategory = 260,
                             kCartOutCue = 388, kCartStartDate = 452, kCartStartTime = 462,
                             kCartEndDate = 470, kCartEndTime = 480, kCartReserved = 748,
                             kCartUrl = 1024;

// fmt at 44.1 kHz, 16-bit mono: block align 2.
inline std::string FmtChunk44k() {
  std::string fmt = std::string("\x01\x00\x01\x00", 4) + Le32(44100) + Le32(88200) +
                    std::string("\x02\x00\x10\x00", 4);
  return Chunk("fmt ", fmt);
}

}  // namespace spotcard::testing
