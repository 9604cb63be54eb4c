/*
 * Builds an Inspection report of a wave file from its headers alone. Inspect reads the RIFF or
 * RF64 header and the save status, then walks the top-level chunks, collecting them and checking
 * their pad bytes. It looks past the RIFF size, counts ICMT comments across INFO lists, and adds
 * the cart and comment findings. Each problem becomes one warning sentence. The report stops early
 * only when the header is incomplete or the form is unreadable.
 */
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

// Notes pad bytes that are missing or not zero.
void CheckPad(const ByteSource& source, const Chunk& chunk, std::uint64_t end,
              std::vector<std::string>& warnings) {
  // Only an odd-sized chunk has a pad byte, and only one whose body ends before `end` can show it;
  // at the end of the file or of the RIFF size the pad is not looked for.
  if (!chunk.odd() || chunk.dataEnd() >= end) return;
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

// What is wrong with an RF64 file's ds64 chunk, if anything.
void Ds64Warning(const WaveForm& form, std::vector<std::string>& warnings) {
  // The form type is checked first, so an RF64 file that is not WAVE gets no ds64 warning.
  if (form.header.formType != MakeFourCC("WAVE")) {
    warnings.push_back("an RF64 file of form '" + Id(form.header.formType) + "', not WAVE");
    return;
  }
  switch (form.ds64Status) {
    case Ds64Status::Valid:
      return;
    case Ds64Status::Missing:
      warnings.push_back("an RF64 file without a ds64 chunk behind its header: its sizes are unknown");
      return;
    case Ds64Status::TooShort:
      warnings.push_back("the ds64 chunk is too short for its sizes and table, or cut short");
      return;
    case Ds64Status::Unfinished:
      warnings.push_back("the ds64 sizes are not filled in: still being recorded, or streamed");
      return;
    case Ds64Status::Inconsistent:
      warnings.push_back("the ds64 sizes do not fit the file");
      return;
  }
}

}  // namespace

std::string CartProblem(const CartFinding& cart) {
  // Without a chunk there is nothing to describe, whatever the state.
  if (!cart.chunk) return {};
  const std::string chunk = "the cart chunk at " + Hex(cart.chunk->offset);
  switch (cart.state) {
    case CartState::Read:
    case CartState::Absent:
      return {};
    case CartState::TooShort:
      return chunk + " is " + std::to_string(cart.chunk->length) + " bytes, shorter than the " +
             std::to_string(kCartFixedSize) + " of its fixed fields: ignored";
    case CartState::TooLarge:
      return chunk + " is larger than " + std::to_string(kMaxCartSize) + " bytes: ignored";
    case CartState::Cut:
      return chunk + " reaches past the end of the file: ignored";
  }
  return {};
}

Inspection Inspect(const ByteSource& source) {
  Inspection result;
  result.fileSize = source.Size();
  const WaveForm form = ReadWaveForm(source);
  result.header = form.header;
  result.ds64 = form.ds64;
  result.saveStatus = CheckSaveable(source);
  const RiffHeader& header = result.header;
  // An incomplete header leaves nothing to walk, so the report stops with this one warning.
  if (!header.complete) {
    result.warnings.push_back("the file is shorter than a RIFF header");
    return result;
  }
  if (header.id == MakeFourCC("RF64"))
    Ds64Warning(form, result.warnings);
  else if (header.id == MakeFourCC("RIFX"))
    result.warnings.push_back("a big-endian RIFX file: not supported");
  else if (header.id != MakeFourCC("RIFF"))
    result.warnings.push_back("not a RIFF file");
  else if (header.formType != MakeFourCC("WAVE"))
    result.warnings.push_back("a RIFF file of form '" + Id(header.formType) + "', not WAVE");
  // The warnings above do not stop the report; only a form that ReadWaveForm finds unreadable
  // does.
  if (!form.readable()) return result;

  const std::uint64_t riffEnd = form.riffEnd();
  const WalkEnd how = form.Walk(source, [&](const Chunk& chunk) {
    result.chunks.push_back(chunk);
    if (!result.data && chunk.id == MakeFourCC("data")) result.data = chunk;
    // Pads are checked against the nearer of the RIFF end and the file end, so a pad beyond either
    // one is not read.
    CheckPad(source, chunk, std::min(riffEnd, result.fileSize), result.warnings);
    return true;
  });
  if (!result.chunks.empty()) {
    const Chunk& last = result.chunks.back();
    // The missing count is how far the last chunk's body runs past the file: a data chunk that
    // ends at 1,000,044 in a 500,044-byte file lacks 500,000 bytes.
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
  // A walk that ran past the file end has already said the file is short, so the RIFF size is not
  // reported again.
  if (how != WalkEnd::PastFileEnd && riffEnd > result.fileSize)
    result.warnings.push_back("the RIFF size promises " +
                              std::to_string(riffEnd - result.fileSize) +
                              " bytes more than the file holds");
  if (how == WalkEnd::TooMany) result.warnings.push_back("too many chunks to list them all");
  if (riffEnd < result.fileSize) {
    result.warnings.push_back(std::to_string(result.fileSize - riffEnd) +
                              " bytes lie beyond the RIFF size");
    // Only the first chunk beyond the RIFF size is looked at, because the callback returns false.
    // It is reported only when it is an INFO list that lies wholly inside the file.
    WalkChunks(source, riffEnd, result.fileSize, [&](const Chunk& chunk) {
      if (IsInfoList(chunk) && chunk.dataEnd() <= result.fileSize)
        result.warnings.push_back(
            "an INFO list starts right where the RIFF size ends, at " + Hex(riffEnd) +
            ": other programs show its comment, Spotcard does not; a save merges it into its "
            "own list");
      return false;
    });
  }
  if (!result.data) result.warnings.push_back("no data chunk");
  if (result.data && result.ds64 && result.data->length != result.ds64->dataSize)
    result.warnings.push_back("the data chunk declares " + std::to_string(result.data->size) +
                              " bytes, its ds64 " + std::to_string(result.ds64->dataSize));

  bool firstList = true;
  for (const Chunk& chunk : result.chunks) {
    if (!IsInfoList(chunk)) continue;
    // The walk starts 4 bytes into the list body, past its list type, and stays within the list's
    // declared end.
    WalkChunks(source, chunk.dataOffset() + 4, chunk.dataEnd(), [&](const Chunk& sub) {
      if (sub.id != MakeFourCC("ICMT")) return true;
      ++result.commentCount;
      // commentCount counts the ICMT chunks of every INFO list, but the playout comment is only
      // the first ICMT of the first INFO list. The flag passed with it is whether that list starts
      // at or after the end of the data body.
      if (firstList && !result.playoutComment)
        result.playoutComment = CommentLocation{
            chunk, sub, result.data && chunk.offset >= result.data->dataEnd()};
      return true;
    });
    firstList = false;
  }
  result.cart = FindCart(source);
  // A count over 1 means FindCart has kept the first chunk, so chunk is set here.
  if (result.cart.count > 1)
    result.warnings.push_back(std::to_string(result.cart.count) + " cart chunks: the first, at " +
                              Hex(result.cart.chunk->offset) + ", is read");
  if (const std::string problem = CartProblem(result.cart); !problem.empty())
    result.warnings.push_back(problem);
  result.comment = FindComment(source);
  const auto offsetOf = [](const std::optional<CommentLocation>& at) {
    return at ? "the one at " + Hex(at->comment.offset) : std::string("none");
  };
  // The two comments are the same when both exist at one chunk offset, and then a single phrase
  // says both readers agree. With one comment or none, only a comment outside the first INFO list
  // earns a warning.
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
