#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace spotcard::testing {

// Little helpers that spell out RIFF bytes in tests, so fixtures are built
// in memory and every byte of them is visible where they are used.
inline std::string Le32(std::uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
          static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}

// A chunk with its header; a pad byte follows odd sizes unless `pad` is false.
inline std::string Chunk(std::string_view id, std::string_view data, bool pad = true) {
  std::string out = std::string(id) + Le32(static_cast<std::uint32_t>(data.size()));
  out.append(data);
  if (pad && data.size() % 2 != 0) out.push_back('\0');
  return out;
}

// A chunk whose header declares `size` whatever data follows.
inline std::string ChunkHeader(std::string_view id, std::uint32_t size) {
  return std::string(id) + Le32(size);
}

inline std::string List(std::string_view type, std::string_view subChunks) {
  return Chunk("LIST", std::string(type) + std::string(subChunks));
}

// 16-bit mono PCM at 8 kHz.
inline std::string FmtChunk() {
  std::string fmt;
  fmt += std::string("\x01\x00\x01\x00", 4);  // PCM, mono
  fmt += Le32(8000) + Le32(16000);
  fmt += std::string("\x02\x00\x10\x00", 4);  // block align 2, 16 bits
  return Chunk("fmt ", fmt);
}

// `n` bytes of recognisable audio.
inline std::string Audio(std::size_t n) {
  std::string audio(n, '\0');
  for (std::size_t i = 0; i < n; ++i) audio[i] = static_cast<char>((i * 37 + 11) & 0xFF);
  return audio;
}

// RIFF header with the size of `body` (form type included) and the body.
inline std::string Riff(std::string_view body, std::string_view form = "WAVE") {
  return "RIFF" + Le32(static_cast<std::uint32_t>(body.size() + 4)) + std::string(form) +
         std::string(body);
}

// A plain wave file: fmt, then data of `audioBytes` bytes, then `behind`.
inline std::string Wave(std::size_t audioBytes, std::string_view behind = {}) {
  return Riff(FmtChunk() + Chunk("data", Audio(audioBytes)) + std::string(behind));
}

}  // namespace spotcard::testing
