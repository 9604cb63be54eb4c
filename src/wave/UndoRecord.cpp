/*
 * Turns an UndoRecord into journal bytes and back. The layout is a magic line, then oldLength,
 * frontLength, frontHash and the region count, then for each region its offset, length and bytes,
 * all as 64-bit little-endian, ending with an FNV-1a checksum over everything before it. FrontHash
 * hashes the file's prefix with the recorded regions zeroed. ApplyUndo compares that hash before
 * it writes anything back.
 */
#include "wave/UndoRecord.h"

#include <algorithm>

#include "wave/Riff.h"

namespace spotcard::wave {
namespace {

// The first 16 bytes of every journal.
constexpr std::string_view kMagic = "SPOTCARD-UNDO-1\n";

// FNV-1a, 64 bits: enough to tell a whole journal from a torn one.
class Fnv64 {
 public:
  void Add(std::string_view bytes) {
    for (const char c : bytes) {
      hash_ ^= static_cast<unsigned char>(c);
      // FNV-1a: XOR in the byte, then multiply; the product wraps modulo 2^64.
      hash_ *= 0x100000001b3ULL;
    }
  }
  std::uint64_t value() const { return hash_; }

 private:
  std::uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// Takes 8 bytes from the front of `bytes`.
bool Take64(std::string_view& bytes, std::uint64_t& out) {
  if (bytes.size() < 8) return false;
  out = ReadLE64(bytes.data());
  bytes.remove_prefix(8);
  return true;
}

}  // namespace

std::string EncodeUndoRecord(const UndoRecord& record) {
  std::string out(kMagic);
  // This field order must match the order of the Take64 calls in DecodeUndoRecord.
  out += LE64(record.oldLength) + LE64(record.frontLength) + LE64(record.frontHash) +
         LE64(record.regions.size());
  for (const UndoRecord::Region& region : record.regions)
    out += LE64(region.offset) + LE64(region.bytes.size()) + region.bytes;
  Fnv64 sum;
  sum.Add(out);
  return out + LE64(sum.value());
}

std::optional<UndoRecord> DecodeUndoRecord(std::string_view bytes) {
  // Shorter than the magic plus the checksum cannot be a journal.
  if (bytes.size() < kMagic.size() + 8 || bytes.substr(0, kMagic.size()) != kMagic)
    return std::nullopt;
  Fnv64 sum;
  // The checksum covers the magic as well.
  sum.Add(bytes.substr(0, bytes.size() - 8));
  if (sum.value() != ReadLE64(bytes.data() + bytes.size() - 8)) return std::nullopt;
  std::string_view rest = bytes.substr(kMagic.size(), bytes.size() - kMagic.size() - 8);

  UndoRecord record;
  std::uint64_t count = 0;
  if (!Take64(rest, record.oldLength) || !Take64(rest, record.frontLength) ||
      !Take64(rest, record.frontHash) || !Take64(rest, count))
    return std::nullopt;
  for (std::uint64_t i = 0; i < count; ++i) {
    UndoRecord::Region region;
    std::uint64_t size = 0;
    // The size is checked against what remains, so a damaged length fails instead of reading past
    // the end.
    if (!Take64(rest, region.offset) || !Take64(rest, size) || size > rest.size())
      return std::nullopt;
    region.bytes = std::string(rest.substr(0, size));
    rest.remove_prefix(size);
    record.regions.push_back(std::move(region));
  }
  // Trailing bytes after the last region make the journal invalid.
  if (!rest.empty()) return std::nullopt;
  return record;
}

std::optional<std::uint64_t> FrontHash(WaveFile& file, std::uint64_t length,
                                       const std::vector<UndoRecord::Region>& skip) {
  std::string front(length, '\0');
  if (file.ReadAt(0, front.data(), front.size()) != static_cast<std::int64_t>(front.size()))
    return std::nullopt;
  for (const UndoRecord::Region& region : skip) {
    // Regions beyond `length` are skipped and regions that cross it are clipped; length 44 with a
    // region of 8 bytes at 40 zeroes bytes 40 to 44.
    if (region.offset >= length) continue;
    const std::uint64_t end = std::min<std::uint64_t>(length, region.offset + region.bytes.size());
    std::fill(front.begin() + static_cast<std::ptrdiff_t>(region.offset),
              front.begin() + static_cast<std::ptrdiff_t>(end), '\0');
  }
  Fnv64 hash;
  hash.Add(front);
  return hash.value();
}

bool ApplyUndo(WaveFile& file, const UndoRecord& record) {
  // A nullopt hash never equals the stored value, so an unreadable front refuses the undo.
  if (FrontHash(file, record.frontLength, record.regions) != record.frontHash) return false;
  // A failed write stops here, and the regions before it stay written.
  for (const UndoRecord::Region& region : record.regions)
    if (!file.WriteAt(region.offset, region.bytes)) return false;
  // Truncation comes after the writes, so a tail written back past the old length is cut off.
  return file.Truncate(record.oldLength) && file.Sync();
}

}  // namespace spotcard::wave
