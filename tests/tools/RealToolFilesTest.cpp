// Saves into wave files that real tools write, generated at test time in a
// temporary folder: the comment must read back, the audio and every other
// chunk must survive, and the tools stations use must still accept the file
// and see the comment. Files a save must refuse come out byte-identical.
// The same holds for recordings of any length, made here as sparse files.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cartinfo/CartInfo.h"
#include "cartinfo/LoadCartInfo.h"
#include "cartinfo/TagBlock.h"
#include "platform/CommentStore.h"
#include "support/TempDir.h"
#include "wave/ByteSources.h"
#include "wave/Inspection.h"
#include "wave/WaveReader.h"
#include "wave/WriteResult.h"

namespace spotcard {
namespace {

using cartinfo::CartInfo;
using wave::WriteStatus;

// ---------------------------------------------------------------------------
// Running the tools

struct CommandResult {
  int status = -1;  // the exit status; -1 when the shell did not exit normally
  std::string out;  // standard output
  std::string err;  // standard error
};

// Runs `command` with /bin/sh in `dir`, in the C locale, and captures what it
// prints. Tools' own chatter goes to `err`, so `out` holds only their answer.
CommandResult RunTool(const std::string& command, const testing::TempDir& dir) {
  const std::string errFile = dir.File(".stderr");
  const std::string line = "cd '" + dir.path().string() + "' && LC_ALL=C && export LC_ALL && (" +
                           command + ") 2>'" + errFile + "'";
  CommandResult result;
  std::FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) return result;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
    result.out.append(buffer, n);
  const int wait = pclose(pipe);
  result.status = wait != -1 && WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
  result.err = testing::ReadFile(errFile);
  return result;
}

// The tools each case needs; scripts/setup installs them all.
::testing::AssertionResult ToolsPresent(std::string_view tools, const testing::TempDir& dir) {
  std::string missing;
  for (std::size_t at = 0; at < tools.size();) {
    std::size_t end = tools.find(' ', at);
    if (end == std::string_view::npos) end = tools.size();
    const std::string tool(tools.substr(at, end - at));
    if (!tool.empty() && RunTool("command -v " + tool, dir).status != 0) missing += " " + tool;
    at = end + 1;
  }
  if (missing.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "tools not found:" << missing << " (scripts/setup installs them)";
}

constexpr std::string_view kReaders =
    "ffprobe exiftool sndfile-metadata-get sndfile-info mediainfo";

// ---------------------------------------------------------------------------
// Splitting a file into its chunks, independently of the code under test

struct Piece {
  std::string id;
  std::string listType;      // for LIST chunks
  std::uint64_t offset = 0;  // of the header
  std::uint64_t size = 0;    // as declared, or from ds64 in RF64
  std::string bytes;         // header, data and pad byte, as far as the file has them
  bool cut = false;          // the chunk reaches past the end of the file

  std::string_view payload() const {
    return std::string_view(bytes).substr(8, size);
  }
};

std::uint64_t LeAt(std::string_view bytes, std::size_t at, int width) {
  std::uint64_t value = 0;
  for (int i = width - 1; i >= 0; --i)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}
std::uint32_t Le32At(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(LeAt(bytes, at, 4));
}

// The sibling chunks in [begin, end) of `bytes`, stopping at the first that
// is cut short. In RF64, a data chunk of size 0xFFFFFFFF has `rf64DataSize`.
std::vector<Piece> SplitChunks(std::string_view bytes, std::uint64_t begin, std::uint64_t end,
                               std::optional<std::uint64_t> rf64DataSize = std::nullopt) {
  std::vector<Piece> pieces;
  end = std::min<std::uint64_t>(end, bytes.size());
  for (std::uint64_t at = begin; at + 8 <= end;) {
    Piece piece;
    piece.id = std::string(bytes.substr(at, 4));
    piece.offset = at;
    piece.size = Le32At(bytes, at + 4);
    if (rf64DataSize && piece.id == "data" && piece.size == 0xFFFFFFFF) piece.size = *rf64DataSize;
    const std::uint64_t next = at + 8 + piece.size + (piece.size & 1u);
    piece.cut = at + 8 + piece.size > bytes.size();
    piece.bytes = std::string(bytes.substr(at, std::min<std::uint64_t>(next, bytes.size()) - at));
    if (piece.id == "LIST" && piece.size >= 4 && piece.bytes.size() >= 12)
      piece.listType = piece.bytes.substr(8, 4);
    pieces.push_back(std::move(piece));
    if (pieces.back().cut) break;
    at = next;
  }
  return pieces;
}

struct RiffMap {
  std::string id, form;
  std::uint64_t size = 0;     // the header's, or the ds64's in RF64
  std::vector<Piece> chunks;  // top level; only for little-endian RIFF or RF64 WAVE
  std::string beyond;         // bytes beyond the RIFF size

  std::optional<std::size_t> dataIndex() const {
    for (std::size_t i = 0; i < chunks.size(); ++i)
      if (chunks[i].id == "data") return i;
    return std::nullopt;
  }
};

RiffMap SplitFile(std::string_view bytes) {
  RiffMap map;
  if (bytes.size() < 12) return map;
  map.id = std::string(bytes.substr(0, 4));
  map.size = Le32At(bytes, 4);
  map.form = std::string(bytes.substr(8, 4));
  if (map.form != "WAVE") return map;
  std::optional<std::uint64_t> rf64DataSize;
  if (map.id == "RF64" && bytes.size() >= 36 && bytes.substr(12, 4) == "ds64") {
    map.size = LeAt(bytes, 20, 8);
    rf64DataSize = LeAt(bytes, 28, 8);
  } else if (map.id != "RIFF") {
    return map;
  }
  const std::uint64_t riffEnd = 8 + map.size;
  map.chunks = SplitChunks(bytes, 12, riffEnd, rf64DataSize);
  if (riffEnd < bytes.size()) map.beyond = std::string(bytes.substr(riffEnd));
  return map;
}

bool IsInfoList(const Piece& piece) { return piece.id == "LIST" && piece.listType == "INFO"; }

std::vector<Piece> SubChunks(const Piece& list) {
  return SplitChunks(list.bytes, 12, 8 + static_cast<std::uint64_t>(list.size));
}

std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// "RIFF WAVE: fmt:fffe fact LIST:INFO data=4800": what a tool wrote, so that
// each case shows (and checks) the layout it exists for.
std::string Layout(std::string_view bytes) {
  const RiffMap map = SplitFile(bytes);
  std::string text = map.id + " " + Trimmed(map.form);
  if (map.chunks.empty()) return text;
  text += ":";
  for (const Piece& piece : map.chunks) {
    text += " " + Trimmed(piece.id);
    if (piece.id == "fmt " && piece.size >= 4 && piece.bytes.size() >= 12) {
      char tag[8];  // the format tag: 0001 PCM, 0003 float, fffe extensible
      std::snprintf(tag, sizeof tag, ":%04x", Le32At(piece.bytes, 8) & 0xFFFFu);
      text += tag;
    }
    if (!piece.listType.empty()) text += ":" + piece.listType;
    if (piece.id == "data") text += "=" + std::to_string(piece.size);
    if (piece.cut) text += "(cut)";
  }
  return text;
}

std::uint64_t Fnv1a(std::string_view bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return hash;
}

// ---------------------------------------------------------------------------
// The cases

// Every generator writes `take.wav` in the case's folder.
#define FFMPEG                                                       \
  "ffmpeg -nostdin -hide_banner -loglevel error -y "                 \
  "-f lavfi -i sine=frequency=440:sample_rate=8000:duration=0.2 "
#define SOX "sox -R -V1 -r 8000 -n -c 1 "
#define SOX16 SOX "-b 16 "
#define SINE " synth 0.2 sine 440"

struct ToolCase {
  const char* name;
  const char* tools;    // the programs the command runs
  const char* command;  // writes take.wav
  const char* layout;   // what the tool is known to write
  WriteStatus expected;
  const char* title = nullptr;  // an INFO title the tool wrote, still seen after a save
};

void PrintTo(const ToolCase& c, std::ostream* out) { *out << c.name; }

const ToolCase kCases[] = {
    // Saveable.
    {"FfmpegDefault", "ffmpeg", FFMPEG "take.wav",
     "RIFF WAVE: fmt:0001 LIST:INFO data=3200", WriteStatus::Written},
    {"FfmpegInfoInFrontWithoutComment", "ffmpeg",
     FFMPEG "-metadata title=Intro -metadata artist=Band take.wav",
     "RIFF WAVE: fmt:0001 LIST:INFO data=3200", WriteStatus::Written, "Intro"},
    {"FfmpegInfoInFrontWithComment", "ffmpeg",
     FFMPEG "-metadata title=Intro -metadata comment='recorder note' take.wav",
     "RIFF WAVE: fmt:0001 LIST:INFO data=3200", WriteStatus::Written, "Intro"},
    {"FfmpegFloatExtensibleWithFact", "ffmpeg", FFMPEG "-c:a pcm_f32le take.wav",
     "RIFF WAVE: fmt:fffe fact LIST:INFO data=6400", WriteStatus::Written},
    {"FfmpegJunkInFront", "ffmpeg", FFMPEG "-rf64 auto take.wav",
     "RIFF WAVE: JUNK fmt:0001 LIST:INFO data=3200", WriteStatus::Written},
    {"FfmpegBextInFrontPeakBehind", "ffmpeg",
     FFMPEG "-write_bext 1 -write_peak on -metadata comment='recorder note' take.wav",
     "RIFF WAVE: fmt:0001 bext LIST:INFO data=3200 levl", WriteStatus::Written},
    {"SoxDefault", "sox", SOX "take.wav" SINE, "RIFF WAVE: fmt:fffe fact data=6400",
     WriteStatus::Written},
    {"Sox16BitPcm", "sox", SOX16 "take.wav" SINE, "RIFF WAVE: fmt:0001 data=3200",
     WriteStatus::Written},
    {"Sox8BitMonoOddData", "sox", SOX "-b 8 take.wav synth 1601s sine 440",
     "RIFF WAVE: fmt:0001 data=1601", WriteStatus::Written},
    {"Sox24BitExtensibleWithFact", "sox", SOX "-b 24 take.wav" SINE,
     "RIFF WAVE: fmt:fffe fact data=4800", WriteStatus::Written},
    {"LibsndfileInfoBehindWithComment", "sox sndfile-metadata-set",
     SOX16 "base.wav" SINE " && sndfile-metadata-set --str-title Intro --str-artist Band "
         "--str-comment 'library note' base.wav take.wav",
     "RIFF WAVE: fmt:0001 data=3200 LIST:INFO", WriteStatus::Written, "Intro"},
    {"LibsndfileBextInFrontInfoBehind", "sox sndfile-metadata-set",
     SOX16 "base.wav" SINE " && sndfile-metadata-set --bext-description 'Morning show' "
         "--bext-originator Studio2 --str-title Intro base.wav take.wav",
     "RIFF WAVE: fmt:0001 bext data=3200 LIST:INFO", WriteStatus::Written, "Intro"},
    {"LibsndfileFloatWithFactAndPeak", "sox sndfile-convert",
     SOX16 "base.wav" SINE " && sndfile-convert -float32 base.wav take.wav",
     "RIFF WAVE: fmt:0003 fact PEAK data=6400", WriteStatus::Written},
    {"LibsndfileRf64", "sox sndfile-convert",
     SOX16 "base.wav" SINE " && sndfile-convert base.wav take.rf64 && mv take.rf64 take.wav",
     "RF64 WAVE: ds64 fmt:fffe data=3200", WriteStatus::Written},

    // Refused. A stream's placeholder sizes of 0xFFFFFFFF promise more than
    // the file holds.
    {"FfmpegStreamedThroughAPipe", "ffmpeg", FFMPEG "-f wav - | cat > take.wav",
     "RIFF WAVE: fmt:0001 LIST:INFO data=4294967295(cut)", WriteStatus::Incomplete},
    {"FfmpegRf64StreamedThroughAPipe", "ffmpeg", FFMPEG "-rf64 always -f wav - | cat > take.wav",
     "RF64 WAVE", WriteStatus::Incomplete},
    {"SoxStreamedThroughAPipe", "sox", SOX16 "-t wav -" SINE " | cat > take.wav",
     "RIFF WAVE: fmt:0001 data=2147479552(cut)", WriteStatus::Incomplete},
    {"CopyCutInTheAudio", "sox", SOX16 "full.wav" SINE " && head -c 2000 full.wav > take.wav",
     "RIFF WAVE: fmt:0001 data=3200(cut)", WriteStatus::Incomplete},
    {"SoxBigEndianRifx", "sox", SOX16 "-B take.wav" SINE, "RIFX WAVE", WriteStatus::NotWave},
    {"LibsndfileBigEndianRifx", "sox sndfile-convert",
     SOX16 "base.wav" SINE " && sndfile-convert -endian=big base.wav take.wav", "RIFX WAVE",
     WriteStatus::NotWave},
    {"FfmpegRf64", "ffmpeg", FFMPEG "-rf64 always take.wav",
     "RF64 WAVE: ds64 fmt:0001 LIST:INFO data=3200", WriteStatus::Written},
    {"FfmpegAviIsRiffButNotWave", "ffmpeg", FFMPEG "-c:a pcm_s16le -f avi take.wav",
     "RIFF AVI", WriteStatus::NotWave},
};

CartInfo Record(std::string description) {
  CartInfo info;
  info.description = std::move(description);
  info.outcue = "fade";
  info.lastPlayed = "03/01/2026";
  info.timesPlayed = 12;
  info.savedBy = "JS";
  info.category = "ROCK";
  info.status = "Active";
  info.artist = "The Band";
  info.startDate = "07/04/2016";
  info.startTime = "06:30:00";
  info.stopDate = "01/31/2027";
  info.stopTime = "18:00:00";
  info.introTime = "3.25";
  info.album = "Live";
  info.year = "2016";
  info.isrc = "USRC17607839";
  return info;
}

// ---------------------------------------------------------------------------
// Checks

std::optional<std::string> OurComment(const std::string& path) {
  const auto source = wave::StdioSource::Open(path);
  if (!source) return std::nullopt;
  return wave::ReadComment(*source);
}

WriteStatus OurVerdict(const std::string& path) {
  const auto source = wave::StdioSource::Open(path);
  return source ? wave::CheckSaveable(*source) : WriteStatus::OpenFailed;
}

// The lines libsndfile marks as problems ("***").
std::vector<std::string> SndfileComplaints(const std::string& info) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < info.size();) {
    std::size_t end = info.find('\n', at);
    if (end == std::string::npos) end = info.size();
    const std::string line = info.substr(at, end - at);
    if (line.find("***") != std::string::npos) lines.push_back(line);
    at = end + 1;
  }
  return lines;
}

// After a save of `block` into a file that was `before`: the chunks in front
// of the data are byte-identical, the audio is unchanged, one INFO list with
// the comment first and the other INFO sub-chunks after it stands right behind
// the data, and every other chunk behind the data follows in order.
void ExpectOnlyTheCommentChanged(const std::string& before, const std::string& after,
                                 std::string_view block) {
  const RiffMap old = SplitFile(before);
  const RiffMap now = SplitFile(after);
  const std::size_t data = *old.dataIndex();

  ASSERT_EQ(now.id, old.id);
  ASSERT_EQ(now.form, "WAVE");
  EXPECT_EQ(now.size, after.size() - 8 - now.beyond.size());
  if (now.id == "RF64") {
    EXPECT_EQ(after.substr(4, 4), "\xFF\xFF\xFF\xFF") << "the header's RIFF size stays 0xFFFFFFFF";
  }
  ASSERT_GT(now.chunks.size(), data + 1) << Layout(after);
  for (std::size_t i = 0; i < data; ++i) {
    SCOPED_TRACE("chunk '" + old.chunks[i].id + "' in front of the data");
    EXPECT_EQ(now.chunks[i].offset, old.chunks[i].offset);
    std::string oldBytes = old.chunks[i].bytes;
    if (old.chunks[i].id == "ds64") oldBytes.replace(8, 8, now.chunks[i].bytes.substr(8, 8));
    EXPECT_TRUE(now.chunks[i].bytes == oldBytes) << "only the ds64's RIFF size may change";
  }
  const Piece& oldData = old.chunks[data];
  const Piece& newData = now.chunks[data];
  ASSERT_EQ(newData.id, "data");
  EXPECT_EQ(newData.offset, oldData.offset);
  EXPECT_EQ(newData.size, oldData.size);
  EXPECT_EQ(Fnv1a(newData.payload()), Fnv1a(oldData.payload())) << "the audio changed";
  if (newData.size % 2 != 0) {
    EXPECT_EQ(newData.bytes.back(), '\0') << "pad byte";
  }

  std::vector<Piece> keptSubChunks, keptChunks;
  for (std::size_t i = data + 1; i < old.chunks.size(); ++i) {
    if (!IsInfoList(old.chunks[i])) {
      keptChunks.push_back(old.chunks[i]);
      continue;
    }
    for (Piece& sub : SubChunks(old.chunks[i]))
      if (sub.id != "ICMT") keptSubChunks.push_back(std::move(sub));
  }

  const Piece& list = now.chunks[data + 1];
  ASSERT_TRUE(IsInfoList(list)) << Layout(after);
  const std::vector<Piece> subs = SubChunks(list);
  ASSERT_EQ(subs.size(), keptSubChunks.size() + 1) << "sub-chunks of the new INFO list";
  EXPECT_EQ(subs[0].id, "ICMT");
  EXPECT_TRUE(subs[0].payload() == block) << "the comment as stored";
  for (std::size_t i = 0; i < keptSubChunks.size(); ++i) {
    SCOPED_TRACE("INFO sub-chunk '" + keptSubChunks[i].id + "'");
    EXPECT_EQ(subs[i + 1].bytes, keptSubChunks[i].bytes);
  }

  ASSERT_EQ(now.chunks.size(), data + 2 + keptChunks.size()) << Layout(after);
  for (std::size_t i = 0; i < keptChunks.size(); ++i) {
    SCOPED_TRACE("chunk '" + keptChunks[i].id + "' behind the data");
    EXPECT_TRUE(now.chunks[data + 2 + i].bytes == keptChunks[i].bytes);
  }
  EXPECT_EQ(now.beyond, old.beyond);
}

// The readers stations use accept the file and show the comment (the whole
// block: ffprobe and libsndfile with its line breaks, exiftool with ".." for
// them, mediainfo with " / " between lines and after any comment in front).
void ExpectExternalReadersSeeTheComment(const testing::TempDir& dir, const std::string& needle,
                                        const std::vector<std::string>& oldComplaints,
                                        const char* title) {
  const CommandResult ffprobe =
      RunTool("ffprobe -v error -show_entries format_tags=comment -of default=nw=1:nk=1 take.wav",
          dir);
  EXPECT_EQ(ffprobe.status, 0) << ffprobe.err;
  EXPECT_EQ(ffprobe.err, "") << "ffprobe complains";
  EXPECT_NE(ffprobe.out.find(needle), std::string::npos) << "ffprobe shows: " << ffprobe.out;

  const CommandResult exiftool = RunTool("exiftool -s -RIFF:Comment -Warning take.wav", dir);
  EXPECT_EQ(exiftool.status, 0) << exiftool.err;
  EXPECT_NE(exiftool.out.find(needle), std::string::npos) << "exiftool shows: " << exiftool.out;
  EXPECT_EQ(exiftool.out.find("Warning"), std::string::npos) << exiftool.out;

  const CommandResult metadata = RunTool("sndfile-metadata-get --str-comment take.wav", dir);
  EXPECT_EQ(metadata.status, 0) << metadata.out << metadata.err;
  EXPECT_NE(metadata.out.find(needle), std::string::npos)
      << "sndfile-metadata-get shows: " << metadata.out;

  const CommandResult info = RunTool("sndfile-info take.wav", dir);
  EXPECT_EQ(info.status, 0) << info.out << info.err;
  for (const std::string& complaint : SndfileComplaints(info.out)) {
    bool old = false;
    for (const std::string& known : oldComplaints) old = old || known == complaint;
    EXPECT_TRUE(old) << "sndfile-info: new complaint after the save: " << complaint;
  }

  const CommandResult mediainfo = RunTool("mediainfo --Inform='General;%Comment%' take.wav", dir);
  EXPECT_EQ(mediainfo.status, 0) << mediainfo.err;
  EXPECT_NE(mediainfo.out.find(needle), std::string::npos)
      << "mediainfo shows: " << mediainfo.out;

  if (title != nullptr) {
    const CommandResult titles = RunTool(
        "ffprobe -v error -show_entries format_tags=title -of default=nw=1:nk=1 take.wav", dir);
    EXPECT_EQ(titles.out, std::string(title) + "\n") << "the tool's title is lost";
  }
}

// ---------------------------------------------------------------------------
// The tests

class RealToolFiles : public ::testing::TestWithParam<ToolCase> {
 protected:
  // Runs the case's tool; the file's bytes, or an empty string on failure.
  std::string Generate() {
    const ToolCase& c = GetParam();
    EXPECT_TRUE(ToolsPresent(c.tools, dir_));
    const CommandResult made = RunTool(c.command, dir_);
    EXPECT_EQ(made.status, 0) << c.command << "\n" << made.err;
    const std::string bytes = testing::ReadFile(path_);
    EXPECT_FALSE(bytes.empty()) << c.command << "\n" << made.err;
    return bytes;
  }

  testing::TempDir dir_;
  std::string path_ = dir_.File("take.wav");
};

TEST_P(RealToolFiles, SaveKeepsEverythingOrRefusesAndTouchesNothing) {
  const ToolCase& c = GetParam();
  const std::string before = Generate();
  ASSERT_FALSE(before.empty());
  ASSERT_EQ(Layout(before), c.layout) << "the tool wrote another layout than this case is for";
  EXPECT_EQ(OurVerdict(path_), c.expected) << "CheckSaveable before the save";

  const CartInfo record = Record("Morning Jingle 7");
  const std::string block = cartinfo::BuildTagBlock(record);

  if (c.expected != WriteStatus::Written) {
    const wave::WriteResult result = platform::WriteCommentChunk(path_, block);
    EXPECT_EQ(result.status, c.expected) << result.message();
    EXPECT_FALSE(result.message().empty());
    EXPECT_TRUE(testing::ReadFile(path_) == before) << "a refused save changed the file";
    return;
  }

  ASSERT_TRUE(ToolsPresent(kReaders, dir_));
  const std::vector<std::string> oldComplaints =
      SndfileComplaints(RunTool("sndfile-info take.wav", dir_).out);

  const wave::WriteResult result = platform::WriteCommentChunk(path_, block);
  ASSERT_TRUE(result.ok()) << result.message();
  const std::string after = testing::ReadFile(path_);
  ExpectOnlyTheCommentChanged(before, after, block);
  EXPECT_EQ(OurComment(path_), block);
  CartInfo loaded;
  EXPECT_TRUE(cartinfo::LoadCartInfo(path_, loaded).commentFound);
  EXPECT_EQ(loaded, record);
  ExpectExternalReadersSeeTheComment(dir_, "KELODESC:Morning Jingle 7", oldComplaints, c.title);

  // A second save replaces the list it wrote; the rest stays as the tool left it.
  const std::string second = cartinfo::BuildTagBlock(Record("Evening Promo"));
  ASSERT_TRUE(platform::WriteCommentChunk(path_, second).ok());
  ExpectOnlyTheCommentChanged(before, testing::ReadFile(path_), second);
  EXPECT_EQ(OurComment(path_), second);
}

INSTANTIATE_TEST_SUITE_P(Tools, RealToolFiles, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ToolCase>& info) {
                           return std::string(info.param.name);
                         });

// A copy cut inside the INFO list that libsndfile put behind the audio: the
// audio is whole, but the list (and the RIFF size) promise 12 bytes more than
// the file holds. Like any cut copy it is refused and left as it is; keeping
// the cut list would leave a second INFO list behind the new one, and ffprobe
// would show the cut old comment.
TEST(RealToolFilesCut, CutInsideTheListBehindTheAudioIsRefused) {
  const testing::TempDir dir;
  const std::string path = dir.File("take.wav");
  ASSERT_TRUE(ToolsPresent("sox sndfile-metadata-set ffprobe", dir));
  const CommandResult made = RunTool(
      SOX16 "base.wav" SINE " && sndfile-metadata-set --str-title Intro "
            "--str-comment 'library note' base.wav full.wav && head -c 3280 full.wav > take.wav",
      dir);
  ASSERT_EQ(made.status, 0) << made.err;
  const std::string before = testing::ReadFile(path);
  ASSERT_EQ(Layout(before), "RIFF WAVE: fmt:0001 data=3200 LIST:INFO(cut)");

  const std::string block = cartinfo::BuildTagBlock(Record("Morning Jingle 7"));
  EXPECT_EQ(platform::WriteCommentChunk(path, block).status, wave::WriteStatus::Incomplete);
  EXPECT_TRUE(testing::ReadFile(path) == before) << "a refused save changed the file";
}

// ---------------------------------------------------------------------------
// Recordings of any length: sparse files (a hole made by ftruncate costs no
// disk space) with recognisable bytes in a few windows of the audio. A save
// leaves those windows, the bytes at the audio's end and every header byte
// in front of it as they were, the size field aside; a refused one leaves
// the file as it was. The tools still read what we saved.

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
constexpr std::uint64_t kWindow = 4096;

struct LargeCase {
  const char* name;
  bool rf64;
  std::uint64_t audioBytes;  // declared by the headers
  std::uint64_t heldBytes;   // of them in the file
  WriteStatus expected;
};

void PrintTo(const LargeCase& c, std::ostream* out) { *out << c.name; }

const LargeCase kLargeCases[] = {
    {"WaveOf2GiBPlus1", false, 2 * kGiB + 1, 2 * kGiB + 1, WriteStatus::Written},
    {"WaveOf4GiBMinus1KiB", false, 4 * kGiB - 1024, 4 * kGiB - 1024, WriteStatus::Written},
    {"Rf64Of5GiB", true, 5 * kGiB, 5 * kGiB, WriteStatus::Written},
    {"WavePromising3GiBHolding1MiB", false, 3 * kGiB, 1 << 20, WriteStatus::Incomplete},
    {"WaveThatWouldPass4GiB", false, 4 * kGiB - 256, 4 * kGiB - 256, WriteStatus::TooLarge},
};

// 16-bit stereo PCM at 48 kHz; the data chunk's header ends the string.
std::string LargeHeader(bool rf64, std::uint64_t audioBytes) {
  const auto le32 = [](std::uint64_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8),
                       static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
  };
  const auto le64 = [&](std::uint64_t v) { return le32(v) + le32(v >> 32); };
  const std::string fmt = "fmt " + le32(16) + std::string("\x01\x00\x02\x00", 4) + le32(48000) +
                          le32(192000) + std::string("\x04\x00\x10\x00", 4);
  const std::uint64_t pad = audioBytes & 1u;
  if (!rf64)
    return "RIFF" + le32(4 + fmt.size() + 8 + audioBytes + pad) + "WAVE" + fmt + "data" +
           le32(audioBytes);
  const std::uint64_t riffSize = 4 + 36 + fmt.size() + 8 + audioBytes + pad;
  return "RF64" + le32(0xFFFFFFFF) + "WAVE" + "ds64" + le32(28) + le64(riffSize) +
         le64(audioBytes) + le64(audioBytes / 4) + le32(0) + fmt + "data" + le32(0xFFFFFFFF);
}

// Offsets in the audio of the windows: its start, its middle, across the
// 2 GiB mark of the file, and its end.
std::vector<std::uint64_t> Windows(std::uint64_t audioAt, std::uint64_t heldBytes) {
  std::vector<std::uint64_t> at = {0, heldBytes / 2, heldBytes - kWindow};
  if (audioAt + heldBytes > 2 * kGiB + kWindow) at.push_back(2 * kGiB - audioAt - kWindow / 2);
  return at;
}

bool MakeSparse(const std::string& path, const std::string& header, std::uint64_t heldBytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return false;
  bool ok = pwrite(fd, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size()) &&
            ftruncate(fd, static_cast<off_t>(header.size() + heldBytes)) == 0;
  for (const std::uint64_t at : Windows(header.size(), heldBytes)) {
    std::string bytes(kWindow, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>((at + i) * 131 >> 3);
    ok = ok && pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(header.size() + at)) ==
                   static_cast<ssize_t>(bytes.size());
  }
  return close(fd) == 0 && ok;
}

// `count` bytes at `offset`; fewer at the end of the file.
std::string ReadAt(const std::string& path, std::uint64_t offset, std::size_t count) {
  std::string bytes(count, '\0');
  const int fd = open(path.c_str(), O_RDONLY);
  const ssize_t n = fd < 0 ? -1 : pread(fd, bytes.data(), count, static_cast<off_t>(offset));
  if (fd >= 0) close(fd);
  bytes.resize(n < 0 ? 0 : static_cast<std::size_t>(n));
  return bytes;
}

std::uint64_t FileLength(const std::string& path) {
  std::error_code error;
  return std::filesystem::file_size(path, error);
}

// The sampled audio windows, hashed.
std::vector<std::uint64_t> AudioHashes(const std::string& path, std::uint64_t audioAt,
                                       std::uint64_t heldBytes) {
  std::vector<std::uint64_t> hashes;
  for (const std::uint64_t at : Windows(audioAt, heldBytes))
    hashes.push_back(Fnv1a(ReadAt(path, audioAt + at, kWindow)));
  return hashes;
}

class LargeRecordings : public ::testing::TestWithParam<LargeCase> {
 protected:
  testing::TempDir dir_;
  std::string path_ = dir_.File("take.wav");
};

TEST_P(LargeRecordings, SavedWithoutTouchingTheAudioOrRefusedUntouched) {
  const LargeCase& c = GetParam();
  const std::string header = LargeHeader(c.rf64, c.audioBytes);
  const std::uint64_t audioAt = header.size();
  ASSERT_TRUE(MakeSparse(path_, header, c.heldBytes));
  const std::uint64_t oldLength = FileLength(path_);
  const std::vector<std::uint64_t> audio = AudioHashes(path_, audioAt, c.heldBytes);
  // Whether the result outgrows 4 GiB depends on the block, which a check
  // before the save does not know.
  EXPECT_EQ(OurVerdict(path_),
            c.expected == WriteStatus::TooLarge ? WriteStatus::Written : c.expected)
      << "CheckSaveable before the save";
  ASSERT_TRUE(ToolsPresent("ffprobe sndfile-info", dir_));
  const std::vector<std::string> oldComplaints =
      SndfileComplaints(RunTool("sndfile-info take.wav", dir_).out);

  const std::string block = cartinfo::BuildTagBlock(Record("Morning Show hour 3"));
  const wave::WriteResult result = platform::WriteCommentChunk(path_, block);
  ASSERT_EQ(result.status, c.expected) << result.message();
  EXPECT_EQ(AudioHashes(path_, audioAt, c.heldBytes), audio) << "the audio changed";
  const std::string front = ReadAt(path_, 0, audioAt);
  if (c.expected != WriteStatus::Written) {
    EXPECT_FALSE(result.message().empty());
    EXPECT_EQ(FileLength(path_), oldLength);
    EXPECT_TRUE(front == header) << "a refused save changed the headers";
    return;
  }

  const std::uint64_t dataEnd = audioAt + c.audioBytes;
  const std::uint64_t length = FileLength(path_);
  EXPECT_EQ(length, dataEnd + (c.audioBytes & 1u) + 20 + block.size());
  EXPECT_TRUE(ReadAt(path_, dataEnd, 4 + (c.audioBytes & 1u)) ==
              (c.audioBytes & 1u ? std::string(1, '\0') : std::string()) + "LIST")
      << "the list stands right behind the audio, after a pad byte for odd audio";
  // Only the RIFF size changes in front of the audio: the header's for WAVE,
  // the ds64's for RF64, whose header keeps 0xFFFFFFFF.
  const std::size_t field = c.rf64 ? 20 : 4, width = c.rf64 ? 8 : 4;
  EXPECT_EQ(LeAt(front, field, static_cast<int>(width)), length - 8) << "RIFF size";
  EXPECT_TRUE(front.substr(0, field) == header.substr(0, field));
  EXPECT_TRUE(front.substr(field + width) == header.substr(field + width));
  EXPECT_EQ(OurComment(path_), block);

  const CommandResult ffprobe = RunTool(
      "ffprobe -v error -show_entries format_tags=comment:stream=duration_ts "
      "-of default=nw=1:nk=1 take.wav",
      dir_);
  EXPECT_EQ(ffprobe.status, 0) << ffprobe.err;
  EXPECT_EQ(ffprobe.err, "") << "ffprobe complains";
  EXPECT_NE(ffprobe.out.find(std::to_string(c.audioBytes / 4) + "\n"), std::string::npos)
      << "ffprobe's sample count: " << ffprobe.out;
  EXPECT_NE(ffprobe.out.find("KELODESC:Morning Show hour 3"), std::string::npos)
      << "ffprobe shows: " << ffprobe.out;
  const CommandResult info = RunTool("sndfile-info take.wav", dir_);
  EXPECT_EQ(info.status, 0) << info.out << info.err;
  EXPECT_EQ(SndfileComplaints(info.out), oldComplaints) << info.out;
}

INSTANTIATE_TEST_SUITE_P(Sparse, LargeRecordings, ::testing::ValuesIn(kLargeCases),
                         [](const ::testing::TestParamInfo<LargeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace spotcard
