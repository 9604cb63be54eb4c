/*
 * Checks that FindCart finds cart chunks anywhere in a RIFF WAVE byte stream and reports a state,
 * how many it saw, the parsed chunk and the audio clock. It also checks that CartChunk reads and
 * writes its fixed-width texts and timers. Files are built in memory with the test builders and
 * read through MemorySource.
 */
#include "wave/CartChunk.h"

#include <gtest/gtest.h>

#include "support/CartBuilder.h"
#include "support/RiffBuilder.h"
#include "wave/ByteSources.h"

namespace spotcard::wave {
namespace {

using testing::Audio;
using testing::CartBody;
using testing::Chunk;
using testing::ChunkHeader;
using testing::FmtChunk44k;
using testing::Riff;

// Copies the four ID bytes into a string so they compare with literals and print readably on
// failure.
std::string Id(const FourCC& id) { return std::string(id.begin(), id.end()); }

TEST(FindCart, ReadsTheFirstWholeCartChunkAndTheAudioClock) {
  const std::string titled = CartBody({{testing::kCartTitle, "First"}});
  const std::string other = CartBody({{testing::kCartTitle, "Second"}});
  const std::string audio = Chunk("data", Audio(1000));
  // count covers every cart chunk seen, whole or not, while the first one alone sets the state, so
  // a short chunk ahead of a whole one still gives TooShort and no cart. A header claiming more
  // than kMaxCartSize gives TooLarge even with no body behind it, and a declared size running past
  // the end of the file gives Cut.
  const struct {
    const char* name;
    std::string file;
    CartState state;
    int count;
    const char* title;  // of the chunk read
  } kCases[] = {
      {"in front of the audio", Riff(FmtChunk44k() + Chunk("cart", titled) + audio),
       CartState::Read, 1, "First"},
      {"behind the audio", Riff(FmtChunk44k() + audio + Chunk("cart", titled)), CartState::Read, 1,
       "First"},
      {"two chunks", Riff(FmtChunk44k() + Chunk("cart", titled) + audio + Chunk("cart", other)),
       CartState::Read, 2, "First"},
      {"with tag text", Riff(FmtChunk44k() + Chunk("cart", titled + "tags\r\n\0") + audio),
       CartState::Read, 1, "First"},
      {"short", Riff(FmtChunk44k() + Chunk("cart", titled.substr(0, 2047)) + audio),
       CartState::TooShort, 1, nullptr},
      {"short, then a whole one",
       Riff(FmtChunk44k() + Chunk("cart", titled.substr(0, 100)) + audio + Chunk("cart", other)),
       CartState::TooShort, 2, nullptr},
      {"cut by the end of the file",
       Riff(FmtChunk44k() + audio + Chunk("cart", titled)).substr(0, 44 + 1008 + 1000),
       CartState::Cut, 1, nullptr},
      {"too large to read", Riff(FmtChunk44k() + audio + ChunkHeader("cart", kMaxCartSize + 2)),
       CartState::TooLarge, 1, nullptr},
      {"none", Riff(FmtChunk44k() + audio), CartState::Absent, 0, nullptr},
      {"not a wave file", "RIFX" + Riff(Chunk("cart", titled)).substr(4), CartState::Absent, 0,
       nullptr},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const CartFinding found = FindCart(MemorySource(c.file));
    EXPECT_EQ(found.state, c.state);
    EXPECT_EQ(found.count, c.count);
    // A cart comes back only in the Read state, which the title check below relies on.
    ASSERT_EQ(found.cart.has_value(), c.title != nullptr);
    if (c.title) {
      EXPECT_EQ(found.cart->Text(*FindCartText("title")), c.title);
    }
  }
  // Tag text is whatever follows the fixed part of the body, here the bare "tags".
  const CartFinding found =
      FindCart(MemorySource(Riff(FmtChunk44k() + Chunk("cart", titled + "tags") + audio)));
  EXPECT_EQ(found.clock.sampleRate, 44100u);
  EXPECT_EQ(found.clock.frames, 500u);  // 1000 bytes of 16-bit mono
  EXPECT_EQ(found.cart->TagText(), "tags");
}

TEST(CartChunk, TextsReadWithoutTheirPaddingAndAreStoredWithNuls) {
  // These fields are padded with spaces rather than NULs. Reading drops the padding, leading
  // spaces included, and stops at the first NUL, so the bytes after it in the artist are ignored.
  const CartChunk spaced = *CartChunk::FromBody(CartBody(
      {{testing::kCartTitle, "  Summer Song"}, {testing::kCartArtist, "Band\0junk"}}, {}, 2048, ' '));
  EXPECT_EQ(spaced.Text(*FindCartText("title")), "Summer Song");
  EXPECT_EQ(spaced.Text(*FindCartText("artist")), "Band");
  EXPECT_EQ(spaced.Text(*FindCartText("category")), "");

  CartChunk cart = CartChunk::Fresh();
  EXPECT_EQ(cart.body().size(), kCartFixedSize);
  EXPECT_EQ(cart.body().substr(0, 4), "0101");
  // SetText returns false when the text fits and true for the eleven-character text, whose last
  // character the ten-byte date field drops, leaving the following bytes NUL.
  EXPECT_FALSE(cart.SetText(*FindCartText("startDate"), "2016-07-04"));
  EXPECT_TRUE(cart.SetText(*FindCartText("startDate"), "2016-07-04X"));
  EXPECT_EQ(cart.body().substr(452, 18), std::string("2016-07-04") + std::string(8, '\0'));
  // A body one byte shorter than the fixed part is refused.
  EXPECT_FALSE(CartChunk::FromBody(std::string(2047, '\0')));
}

TEST(CartChunk, TimersReadAsMeant) {
  const CartChunk cart = *CartChunk::FromBody(CartBody(
      {}, {{"AUDs", 900}, {std::string_view("INT\0", 4), 44100}, {"AUDs", 10}, {"MRK1", 7}}));
  const auto timers = ReadTimers(cart);
  ASSERT_TRUE(timers[0] && timers[1] && timers[2] && timers[3]);
  EXPECT_FALSE(timers[4]);
  // Two AUDs: the smaller is the start, the larger the end.
  EXPECT_EQ(Id(timers[0]->id), "AUDe");
  EXPECT_EQ(Id(timers[2]->id), "AUDs");
  // The NUL closing this ID reads as a space.
  EXPECT_EQ(Id(timers[1]->id), "INT ");
  EXPECT_EQ(timers[1]->samples, 44100u);
  EXPECT_EQ(Id(timers[3]->id), "MRK1");
}

}  // namespace
}  // namespace spotcard::wave
