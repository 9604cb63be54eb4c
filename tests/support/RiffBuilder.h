#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace spotcard::testing {

// Little helpers that spell out RIFF bytes in tests, so fixtures are built
// in memory and every byte of them is visible where they are used.
inline std::string Le32(std::uint32_t v) {
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
          static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
}

inline std::string Le64(std::uint64_t v) {
  return Le32(static_cast<std::uint32_t>(v)) + Le32(static_cast<std::uint32_t>(v >> 32));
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

// One row of a ds64 chunk's table: the size of a chunk declaring 0xFFFFFFFF.
struct Ds64Entry {
  std::string_view id;
  std::uint64_t size;
};

inline std::string Ds64Chunk(std::uint64_t riffSize, std::uint64_t dataSize,
                             std::initializer_list<Ds64Entry> table = {}) {
  std::string body = Le64(riffSize) + Le64(dataSize) + Le64(dataSize / 2) +
                     Le32(static_cast<std::uint32_t>(table.size()));
  for (const Ds64Entry& entry : table) body += std::string(entry.id) + Le64(entry.size);
  return Chunk("ds64", body);
}

// An RF64 WAVE file: the header's size 0xFFFFFFFF, a ds64 with the data size
// and the RIFF size (that of the file unless given), then `body`.
inline std::string Rf64(std::string_view body, std::uint64_t dataSize,
                        std::initializer_list<Ds64Entry> table = {},
                        std::optional<std::uint64_t> riffSize = std::nullopt) {
  const std::size_t ds64Bytes = Ds64Chunk(0, 0, table).size();
  return "RF64" + Le32(0xFFFFFFFF) + "WAVE" +
         Ds64Chunk(riffSize.value_or(4 + ds64Bytes + body.size()), dataSize, table) +
         std::string(body);
}

// A data chunk as RF64 writes it: its size 0xFFFFFFFF, the true one in ds64.
inline std::string Rf64Data(std::size_t audioBytes) {
  std::string data = ChunkHeader("data", 0xFFFFFFFF) + Audio(audioBytes);
  if (audioBytes % 2 != 0) data.push_back('\0');
  return data;
}

// A plain RF64 file: ds64 (at 12), fmt (at 48 without a table), data of
// `audioBytes` (its header at 72 without a table), then `behind`.
inline std::string Rf64Wave(std::size_t audioBytes, std::string_view behind = {},
                            std::initializer_list<Ds64Entry> table = {}) {
  return Rf64(FmtChunk() + Rf64Data(audioBytes) + std::string(behind), audioBytes, table);
}

}  // namespace spotcard::testing
