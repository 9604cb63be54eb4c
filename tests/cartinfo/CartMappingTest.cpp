/*
 * Tests the mapping between a WAV cart chunk and the cart record. It covers reading a chunk into
 * field values, filling a record from those values, and writing a record into a new or existing
 * chunk. Chunks are built by CartBody from texts, timers, a size and a pad byte, then read through
 * CartChunk::FromBody. An AudioClock with a sample rate and the audio's length in samples turns
 * timer positions into seconds and back.
 */
#include "cartinfo/CartMapping.h"

#include <gtest/gtest.h>

#include "cartinfo/CommentCodec.h"
#include "support/CartBuilder.h"

namespace spotcard::cartinfo {
namespace {

using testing::CartBody;
using wave::AudioClock;
using wave::CartChunk;

// Timer positions divide by 44100 to give seconds. The outro is measured back from sample 441000.
constexpr AudioClock k44k{44100, 441000};  // ten seconds

// FromBody's result is dereferenced unchecked, so every body built here must be the full 2048
// bytes.
CartChunk Cart(std::initializer_list<testing::CartText> texts,
               std::initializer_list<testing::CartTimerSlot> timers = {}, char pad = '\0') {
  return *CartChunk::FromBody(CartBody(texts, timers, 2048, pad));
}

// The values a chunk gives, as "field=value" in the order given.
std::string Values(const CartChunk& cart, const AudioClock& clock = k44k) {
  std::string out;
  for (const FieldValue& value : RecordFromCart(cart, clock))
    out += std::string(value.field->name) + "=" + value.text + ";";
  return out;
}

// Year-first dates with dashes or slashes come back month-first, and blank or space-padded fields
// give no value. Days and times that are not real are dropped rather than guessed: February 30,
// hour 24, a two-digit year followed by spaces, and a time without seconds.
TEST(RecordFromCart, TextsAndMomentsReadLiberally) {
  using namespace testing;
  const struct {
    const char* name;
    CartChunk cart;
    const char* values;
  } kCases[] = {
      {"every text and both moments",
       Cart({{kCartTitle, "Spot"}, {kCartArtist, "Client"}, {kCartOutCue, "buy now"},
             {kCartCategory, "COM"}, {kCartStartDate, "2016-07-04"}, {kCartStartTime, "06:00:00"},
             {kCartEndDate, "2016/12/31"}, {kCartEndTime, "23:59:59"}}),
       "description=Spot;artist=Client;outcue=buy now;category=COM;startDate=07/04/2016;"
       "startTime=06:00:00;stopDate=12/31/2016;stopTime=23:59:59;"},
      {"space padding", Cart({{kCartTitle, "Spot"}, {kCartStartDate, "2016-07-04"}}, {}, ' '),
       "description=Spot;startDate=07/04/2016;"},
      {"blank dates and times", Cart({{kCartTitle, "Spot"}}, {}, ' '), "description=Spot;"},
      {"no real day or time",
       Cart({{kCartStartDate, "2016-02-30"}, {kCartStartTime, "24:00:00"},
             {kCartEndDate, "16-07-04  "}, {kCartEndTime, "6:00"}}),
       ""},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Values(c.cart), c.values);
  }
}

// Case one: (176400 − 44100) / 44100 = 3.00 s of intro, and (441000 − 396900) / 44100 = 1.00 s of
// outro. Case two: INT alone counts from sample 0, giving 66150 / 44100 = 1.50 s. EOD stands in
// for the end, giving (400000 − 300000) / 44100 ≈ 2.27 s.
TEST(RecordFromCart, TimersGiveIntroAndOutroSeconds) {
  // Case three: INTe at 441 gives 0.01 s, and SEGs at 436590 gives (441000 − 436590) / 44100 =
  // 0.10 s. A bare SEG at 220500 leaves 5.00 s. Inverted or out-of-range timers, or a clock with
  // no rate, give nothing. With no length, only the intro can be measured.
  const struct {
    const char* name;
    CartChunk cart;
    AudioClock clock;
    const char* values;
  } kCases[] = {
      {"INTs/INTe and SEGs to the data's end",
       Cart({}, {{"INTs", 44100}, {"INTe", 176400}, {"SEGs", 396900}}), k44k,
       "introTime=3.00;outroTime=1.00;"},
      {"INT alone, SEC1, EOD ends the audio",
       Cart({}, {{"INT ", 66150}, {"SEC1", 300000}, {"EOD ", 400000}}), k44k,
       "introTime=1.50;outroTime=2.27;"},
      {"INTe wins over INT and INT1; SEGs over SEC1",
       Cart({}, {{"INT1", 1}, {"INT ", 2}, {"INTe", 441}, {"SEC1", 1}, {"SEGs", 436590}}), k44k,
       "introTime=0.01;outroTime=0.10;"},
      {"a bare SEG", Cart({}, {{"SEG ", 220500}}), k44k, "outroTime=5.00;"},
      {"duplicated AUDs are not intro timers", Cart({}, {{"AUDs", 0}, {"AUDs", 441000}}), k44k, ""},
      {"no sample rate", Cart({}, {{"INTe", 44100}}), AudioClock{}, ""},
      {"an end before its start, a segue past the end",
       Cart({}, {{"INTs", 500}, {"INTe", 100}, {"SEGs", 500000}}), k44k, ""},
      {"without the audio's length only the intro", Cart({}, {{"INTe", 88200}, {"SEGs", 1}}),
       AudioClock{44100, std::nullopt}, "introTime=2.00;"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Values(c.cart, c.clock), c.values);
  }
}

// Without overwrite, a date counts as holding a value only if its line in the stored comment
// loads. A blank or missing line means the record's date is just a default, so the chunk's date is
// taken.
TEST(FillFromCart, FillsOnlyFieldsWithoutAValueUnlessOverwriting) {
  const FieldValue title{FindCartField("description"), "Spot"};
  const FieldValue artist{FindCartField("artist"), "Client"};
  const FieldValue start{FindCartField("startDate"), "07/04/2016"};
  const FieldValue startTime{FindCartField("startTime"), "06:00:00"};
  const FieldValue stop{FindCartField("stopDate"), "12/31/2016"};
  const std::vector<FieldValue> values{title, artist, start, startTime, stop};

  CartInfo record;
  record.description = "Typed";
  record.startDate = "05/17/2024";  // the default of a comment without the line
  record.stopDate = "01/01/2030";
  // A stored stop line that loads holds a value; a start line that does not load holds none.
  const std::string comment = "KELOBEGN\r\nKELOSTRT: \r\nKELOSTOP:01/01/2030 00:00:00\r\nKELOENDL\r\n";

  // The typed description and the loaded stop date stay. The empty artist and start time, and the
  // start date whose line did not load, are filled.
  const CartInfo filled = FillFromCart(record, values, false, comment);
  EXPECT_EQ(filled.description, "Typed");
  EXPECT_EQ(filled.artist, "Client");
  EXPECT_EQ(filled.startDate, "07/04/2016");
  EXPECT_EQ(filled.startTime, "06:00:00");
  EXPECT_EQ(filled.stopDate, "01/01/2030");

  // With overwrite, every value the chunk gives wins.
  const CartInfo overwritten = FillFromCart(record, values, true, comment);
  EXPECT_EQ(overwritten.description, "Spot");
  EXPECT_EQ(overwritten.stopDate, "12/31/2016");
  // Without a comment no date counts as stored, so even the stop date is taken from the chunk.
  EXPECT_EQ(FillFromCart(record, values, false, std::nullopt).stopDate, "12/31/2016");
}

// Intro and outro are given in seconds; export turns them into sample positions.
CartInfo Exported() {
  CartInfo record;
  record.description = "Summer Song, live";
  record.artist = "Band";
  record.outcue = "fade";
  record.category = "ROCK";
  record.startDate = "07/04/2016";
  record.startTime = "06:00:00";
  record.stopDate = "12/30/2031";
  record.stopTime = "23:59:59";
  record.introTime = "3.5";
  record.outroTime = "2.25";
  return record;
}

// A fresh chunk is 2048 bytes, starts with version "0101", and holds start and end moments as
// dashed dates with times, 36 bytes from offset 452. Timers: INTe = 3.5 × 44100 = 154350, and SEGs
// = 441000 − 2.25 × 44100 = 341775. SEGe sits at the audio's end.
TEST(CartFromRecord, AFreshChunkReadsBackAsTheRecord) {
  const CartExport out = CartFromRecord(Exported(), std::nullopt, k44k);
  EXPECT_TRUE(out.notes.empty());
  EXPECT_EQ(out.cart.body().size(), 2048u);
  EXPECT_EQ(out.cart.body().substr(0, 4), "0101");
  EXPECT_EQ(out.cart.body().substr(452, 36), "2016-07-0406:00:002031-12-3023:59:59");
  EXPECT_EQ(Values(out.cart),
            "description=Summer Song, live;artist=Band;outcue=fade;category=ROCK;"
            "startDate=07/04/2016;startTime=06:00:00;stopDate=12/30/2031;stopTime=23:59:59;"
            "introTime=3.50;outroTime=2.25;");
  // The four timers written fill the first four slots in the order INTs, INTe, SEGs, SEGe.
  const auto timers = wave::ReadTimers(out.cart);
  EXPECT_EQ(timers[0]->samples, 0u);                  // INTs
  EXPECT_EQ(timers[1]->samples, 154350u);             // INTe
  EXPECT_EQ(timers[2]->samples, 441000u - 99225u);    // SEGs
  EXPECT_EQ(timers[3]->samples, 441000u);             // SEGe
  // A second export of the same record changes nothing.
  EXPECT_EQ(CartFromRecord(Exported(), out.cart, k44k).cart.body(), out.cart.body());
}

// The body is 2060 bytes with space padding, so the 12 bytes past the fixed 2048 hold tag text.
TEST(CartFromRecord, AnExistingChunkKeepsEverythingTheRecordDoesNotSay) {
  using namespace testing;
  std::string body = CartBody({{kCartTitle, "Old title"}, {kCartStartDate, "2016/07/04"},
                               {kCartStartTime, "06:00:00"}, {132, "CUT-1"}, {kCartUrl, "http://x"}},
                              {{"MRK1", 5}, {"INTs", 100}, {"INT ", 9}}, 2060, ' ');
  body.replace(680, 4, Le32(0xFFFFFF38));                   // level reference -200
  body.replace(kCartReserved, 4, "VEND");                   // a vendor's reserved bytes
  // The explicit length keeps the two NULs, which a C string literal alone would stop at.
  body.replace(2048, 12, "tag text\r\n\0\0", 12);           // tag text
  const CartChunk existing = *CartChunk::FromBody(body);

  CartInfo record = Exported();
  // 70 bytes are over the 64-byte title, so the export truncates it and leaves one note.
  record.description = std::string(70, 'T');
  const CartExport out = CartFromRecord(record, existing, k44k);
  ASSERT_EQ(out.notes.size(), 1u);
  EXPECT_EQ(out.notes[0], "title cut to 64 bytes");
  const std::string& after = out.cart.body();
  ASSERT_EQ(after.size(), body.size());
  // The title field occupies bytes 4 through 67.
  EXPECT_EQ(after.substr(4, 64), std::string(64, 'T'));
  // The start moment means what the record says: its bytes stay, slash and all.
  EXPECT_EQ(after.substr(452, 18), body.substr(452, 18));
  // Untouched: version, cut id, level reference, reserved, URL, tag text, other timers.
  for (const auto& [from, size] : {std::pair<std::size_t, std::size_t>{0, 4}, {132, 64},
                                   {680, 12}, {748, 1312}}) {
    // The first timer slot (MRK1) is included in 680 to 691. From 748 on, past the eight 8-byte
    // timer slots that begin at 684, everything runs to the body's end.
    SCOPED_TRACE(from);
    EXPECT_EQ(after.substr(from, size), body.substr(from, size));
  }
  // The intro keeps its start and ends 3.5 s later; "INT " stays as it was.
  const auto timers = wave::ReadTimers(out.cart);
  // The intro's existing start in slot 1 is reused. Its end goes into the first free slot, 3, at
  // 100 + 3.5 × 44100.
  EXPECT_EQ(timers[1]->samples, 100u);
  EXPECT_EQ(std::string(timers[3]->id.begin(), timers[3]->id.end()), "INTe");
  EXPECT_EQ(timers[3]->samples, 100u + 154350u);
  EXPECT_EQ(after.substr(684 + 16, 8), body.substr(684 + 16, 8));
  // Exporting onto the result again changes no byte.
  EXPECT_EQ(CartFromRecord(record, out.cart, k44k).cart.body(), after);
}

// An intro that is not a number and an outro of 20 s over 10 s of audio each give one note naming
// the problem. Neither pair is written, so the first timer slot stays empty.
TEST(CartFromRecord, TimersThatCannotBeWrittenAreNamed) {
  CartInfo record = Exported();
  record.introTime = "about 3";
  record.outroTime = "20.00";  // longer than the ten seconds of audio
  const CartExport out = CartFromRecord(record, std::nullopt, k44k);
  ASSERT_EQ(out.notes.size(), 2u);
  EXPECT_NE(out.notes[0].find("introTime 'about 3'"), std::string::npos);
  EXPECT_NE(out.notes[1].find("does not fit"), std::string::npos);
  EXPECT_FALSE(wave::ReadTimers(out.cart)[0]);

  // Seven of the eight slots are taken, which leaves one, while each pair needs two. Both are
  // refused and the timer bytes stay as they were.
  const CartChunk full = *CartChunk::FromBody(CartBody(
      {}, {{"MRK1", 1}, {"MRK2", 2}, {"MRK3", 3}, {"MRK4", 4}, {"MRK5", 5}, {"MRK6", 6}, {"MRK7", 7}}));
  const CartExport crowded = CartFromRecord(Exported(), full, k44k);
  EXPECT_EQ(crowded.notes.size(), 2u);  // one slot left: neither pair fits
  EXPECT_EQ(crowded.cart.body().substr(684, 64), full.body().substr(684, 64));
  // With no sample rate no seconds can become samples; one note is given in all, not one per
  // timer.
  EXPECT_EQ(CartFromRecord(Exported(), std::nullopt, AudioClock{}).notes.size(), 1u);
}

}  // namespace
}  // namespace spotcard::cartinfo
