/*
 * Finds and reads a sub-chunk of an INFO list, ICMT by default, in a RIFF or RF64 WAVE file
 * through a ByteSource. FindChunkInInfo walks the top level once, keeping the first data chunk and
 * every INFO list. It searches the lists behind the data first and then all of them. WaveReader
 * owns one source opened from a path, and each call parses the file again.
 */
#include "wave/WaveReader.h"

#include <vector>

#include "wave/ByteSources.h"

namespace spotcard::wave {
namespace {

// The first sub-chunk `id` of `list`, when it is small enough to read.
std::optional<Chunk> FindInList(const ByteSource& source, const Chunk& list, const FourCC& id) {
  std::optional<Chunk> found;
  // The walk starts 4 bytes into the data, past the list type. Its result is ignored, so a damaged
  // list still yields a chunk found before the damage.
  WalkChunks(source, list.dataOffset() + 4, list.dataEnd(), [&](const Chunk& chunk) {
    if (chunk.id != id) return true;
    found = chunk;
    return false;
  });
  // An oversized match counts as absent rather than being cut; the search does not go on to a
  // later match in the same list.
  if (found && found->length > kMaxCommentSize) return std::nullopt;
  return found;
}

std::optional<CommentLocation> FindChunkInInfo(const ByteSource& source, const FourCC& id) {
  const WaveForm form = ReadWaveForm(source);
  if (!form.readable()) return std::nullopt;
  std::optional<Chunk> data;
  std::vector<Chunk> lists;
  form.Walk(source, [&](const Chunk& chunk) {
    if (!data && chunk.id == MakeFourCC("data")) data = chunk;
    if (IsInfoList(chunk)) lists.push_back(chunk);
    return true;
  });
  // What this program saved stands behind the data; a recorder's own list in
  // front of the data is read only when there is none behind it.
  if (data) {
    for (const Chunk& list : lists) {
      // Lists that start inside or before the data's end are skipped in this pass.
      if (list.offset < data->dataEnd()) continue;
      if (std::optional<Chunk> found = FindInList(source, list, id))
        return CommentLocation{list, *found, true};
    }
  }
  for (const Chunk& list : lists) {
    if (std::optional<Chunk> found = FindInList(source, list, id))
      return CommentLocation{list, *found, data && list.offset >= data->dataEnd()};
  }
  return std::nullopt;
}

std::optional<std::string> ReadChunkData(const ByteSource& source, const Chunk& chunk) {
  const std::uint64_t size = source.Size();
  const std::uint64_t available =
      chunk.dataOffset() >= size ? 0 : std::min<std::uint64_t>(chunk.length, size - chunk.dataOffset());
  std::string bytes(available, '\0');
  const std::int64_t read = source.ReadAt(chunk.dataOffset(), bytes.data(), bytes.size());
  if (read < 0) return std::nullopt;
  // Shrinks to the bytes actually read.
  bytes.resize(static_cast<std::size_t>(read));
  return bytes;
}

}  // namespace

std::optional<CommentLocation> FindComment(const ByteSource& source) {
  return FindChunkInInfo(source, MakeFourCC("ICMT"));
}

std::optional<std::string> ReadComment(const ByteSource& source) {
  const std::optional<CommentLocation> location = FindComment(source);
  if (!location) return std::nullopt;
  return ReadChunkData(source, location->comment);
}

WaveReader::WaveReader() = default;
WaveReader::~WaveReader() = default;

bool WaveReader::Open(const std::string& path) {
  // Replaces any source already open, which releases it.
  m_source = StdioSource::Open(path);
  return m_source != nullptr;
}

bool WaveReader::FindInfoList(Chunk& list) {
  if (!m_source) return false;
  const WaveForm form = ReadWaveForm(*m_source);
  if (!form.readable()) return false;
  bool found = false;
  form.Walk(*m_source, [&](const Chunk& chunk) {
    // Takes the first INFO list wherever it stands; unlike FindComment, this gives no preference
    // to lists behind the data.
    if (!IsInfoList(chunk)) return true;
    list = chunk;
    found = true;
    return false;
  });
  return found;
}

bool WaveReader::ReadCommentChunk(std::string_view id, std::string& buffer) {
  // `id` must be exactly four bytes to form a FourCC.
  if (!m_source || id.size() != 4) return false;
  const std::optional<CommentLocation> location = FindChunkInInfo(*m_source, MakeFourCC(id));
  if (!location) return false;
  std::optional<std::string> bytes = ReadChunkData(*m_source, location->comment);
  if (!bytes) return false;
  buffer = std::move(*bytes);
  return true;
}

bool WaveReader::Close() {
  const bool wasOpen = m_source != nullptr;
  m_source.reset();
  return wasOpen;
}

}  // namespace spotcard::wave
