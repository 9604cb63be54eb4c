#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wave/CartChunk.h"
#include "wave/Riff.h"
#include "wave/WaveReader.h"
#include "wave/WriteResult.h"

namespace spotcard::wave {

// What an engineer needs to know about a wave file before trusting a save
// to it. Reads only headers, never the audio.
struct Inspection {
  RiffHeader header;
  std::optional<Ds64> ds64;             // an RF64 file's sizes, when its ds64 reads
  std::uint64_t fileSize = 0;
  std::vector<Chunk> chunks;            // top level, in order
  std::optional<Chunk> data;            // the first data chunk
  std::optional<CommentLocation> comment;       // the one this program reads
  std::optional<CommentLocation> playoutComment;  // the first INFO list's, if it has one
  int commentCount = 0;                 // ICMT chunks in all top-level INFO lists
  CartFinding cart;                     // the broadcast cart chunk
  std::vector<std::string> warnings;
  WriteStatus saveStatus = WriteStatus::Written;  // what a save would say

  bool saveable() const { return saveStatus == WriteStatus::Written; }
};

// Reads the headers of a RIFF WAVE or RF64 file; never fails, a damaged file
// gets warnings.
Inspection Inspect(const ByteSource& source);

// Why the file's cart chunk is not read ("the cart chunk at 0x24 is 100
// bytes, ..."); empty when it is read or there is none.
std::string CartProblem(const CartFinding& cart);

// Whether a save could store a comment in these bytes; Written when it could.
WriteStatus CheckSaveable(const ByteSource& source);

}  // namespace spotcard::wave
