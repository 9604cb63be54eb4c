#include "wave/Inspection.h"

#include <cstdio>

namespace spotcard::wave {
namespace {

std::string Hex(std::uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%llx", static_cast<unsigned long long>(value));
  return text;
}

std::string Id(const FourCC& id) { return std::string(id.begin(), id.end()); }

bool IsInfoList(const Chunk& chunk) {
  return chunk.id == MakeFourCC("LIST") && chunk.hasListType &&
         chunk.listType == MakeFourCC("INFO");
}

// Notes pad bytes that are missing or not zero.
void CheckPad(const ByteSource& source, const Chunk& chunk, std::uint64_t end,
              std::vector<std::string>& warnings) {
  if ((chunk.size & 1u) == 0 || chunk.dataEnd() >= end) return;
  if (chunk.padMissing) {
    warnings.push_back("the '" + Id(chunk.id) + "' chunk at " + Hex(chunk.offset) +
                       " has an odd size and no pad byte behind it");
    return;
  }
  char pad = 0;
  if (source.ReadAt(chunk.dataEnd(), &pad, 1) == 1 && pad != 0)
    warnings.push_back("the pad byte behind the '" + Id(chunk.id) + "' chunk at " +
                       Hex(chunk.offset) + " is not zero");
}

}  // namespace

Inspection Inspect(const ByteSource& source) {
  Inspection result;
  result.fileSize = source.Size();
  result.header = ReadRiffHeader(source);
  result.saveStatus = CheckSaveable(source);
  const RiffHeader& header = result.header;
  if (!header.complete) {
    result.warnings.push_back("the file is shorter than a RIFF header");
    return result;
  }
  if (header.id == MakeFourCC("RF64"))
    result.warnings.push_back("an RF64 file (a wave file over 4 GiB): not supported");
  else if (header.id == MakeFourCC("RIFX"))
    result.warnings.push_back("a big-endian RIFX file: not supported");
  else if (header.id != MakeFourCC("RIFF"))
    result.warnings.push_back("not a RIFF file");
  else if (header.formType != MakeFourCC("WAVE"))
    result.warnings.push_back("a RIFF file of form '" + Id(header.formType) + "', not WAVE");
  if (!header.isWave()) return result;

  const std::uint64_t riffEnd = 8 + static_cast<std::uint64_t>(header.size);
  const WalkEnd how = WalkChunks(source, 12, riffEnd, [&](const Chunk& chunk) {
    result.chunks.push_back(chunk);
    if (!result.data && chunk.id == MakeFourCC("data")) result.data = chunk;
    CheckPad(source, chunk, std::min(riffEnd, result.fileSize), result.warnings);
    return true;
  });
  if (!result.chunks.empty()) {
    const Chunk& last = result.chunks.back();
    if (how == WalkEnd::PastFileEnd)
      result.warnings.push_back(
          (last.id == MakeFourCC("data") ? std::string("the audio data") : "the '" + Id(last.id) + "' chunk") +
          " at " + Hex(last.offset) + " reaches past the end of the file (" +
          std::to_string(last.dataEnd() - result.fileSize) +
          " bytes missing): still being recorded, or cut short");
    else if (how == WalkEnd::PastParentEnd)
      result.warnings.push_back("the '" + Id(last.id) + "' chunk at " + Hex(last.offset) +
                                " reaches past the RIFF size");
  }
  if (how == WalkEnd::ShortHeader && riffEnd > result.fileSize)
    result.warnings.push_back("the RIFF size promises " +
                              std::to_string(riffEnd - result.fileSize) +
                              " bytes more than the file holds");
  if (how == WalkEnd::TooMany) result.warnings.push_back("too many chunks to list them all");
  if (riffEnd < result.fileSize)
    result.warnings.push_back(std::to_string(result.fileSize - riffEnd) +
                              " bytes lie beyond the RIFF size");
  if (!result.data) result.warnings.push_back("no data chunk");

  bool firstList = true;
  for (const Chunk& chunk : result.chunks) {
    if (!IsInfoList(chunk)) continue;
    WalkChunks(source, chunk.dataOffset() + 4, chunk.dataEnd(), [&](const Chunk& sub) {
      if (sub.id != MakeFourCC("ICMT")) return true;
      ++result.commentCount;
      if (firstList && !result.playoutComment)
        result.playoutComment = CommentLocation{
            chunk, sub, result.data && chunk.offset >= result.data->dataEnd()};
      return true;
    });
    firstList = false;
  }
  result.comment = FindComment(source);
  const auto offsetOf = [](const std::optional<CommentLocation>& at) {
    return at ? "the one at " + Hex(at->comment.offset) : std::string("none");
  };
  if (result.commentCount > 1) {
    const bool same = result.comment && result.playoutComment &&
                      result.comment->comment.offset == result.playoutComment->comment.offset;
    std::string text = std::to_string(result.commentCount) + " ICMT comments: ";
    text += same ? "Spotcard and a reader of the first INFO list only both read " +
                       offsetOf(result.comment)
                 : "Spotcard reads " + offsetOf(result.comment) +
                       ", a reader of the first INFO list only sees " +
                       offsetOf(result.playoutComment);
    result.warnings.push_back(text);
  } else if (result.comment && !result.playoutComment) {
    result.warnings.push_back(
        "the comment is not in the first INFO list: a reader of the first INFO list only "
        "does not see it");
  }
  return result;
}

}  // namespace spotcard::wave
