#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "wave/Riff.h"

namespace spotcard::wave {

// The largest comment read; a larger ICMT chunk counts as absent.
inline constexpr std::uint32_t kMaxCommentSize = 1u << 20;

// Where the comment that the reader takes stands.
struct CommentLocation {
  Chunk list;       // the INFO list
  Chunk comment;    // its ICMT chunk
  bool behindData;  // the list stands behind the data chunk
};

// Finds the comment a wave file carries: the ICMT of the first INFO list
// behind the data chunk that has one, else of the first INFO list that has
// one. Sizes are unsigned; an RF64 file's come from its ds64 chunk. nullopt
// when the bytes are not a RIFF or RF64 WAVE file (an RF64 without a valid
// ds64 included) or hold no comment.
std::optional<CommentLocation> FindComment(const ByteSource& source);

// The comment's bytes (all of them, never past the end of the source).
std::optional<std::string> ReadComment(const ByteSource& source);

// Reads the comment of one wave file. Opens read-only with no lock, so it
// never disturbs a recorder still writing. The file is closed by Close or
// when the reader goes out of scope.
class WaveReader {
 public:
  WaveReader();
  ~WaveReader();
  WaveReader(const WaveReader&) = delete;
  WaveReader& operator=(const WaveReader&) = delete;

  // Opens `path` for reading; false when it cannot be opened.
  bool Open(const std::string& path);
  // The first INFO list of the RIFF WAVE chunk; false when there is none.
  bool FindInfoList(Chunk& list);
  // Reads the sub-chunk `id` ("ICMT") of the comment list into `buffer`,
  // replacing its contents; false when the file is closed, not a wave file,
  // or has no such sub-chunk.
  bool ReadCommentChunk(std::string_view id, std::string& buffer);
  // Closes the file; false when it was not open.
  bool Close();

 private:
  std::unique_ptr<ByteSource> m_source;
};

}  // namespace spotcard::wave
