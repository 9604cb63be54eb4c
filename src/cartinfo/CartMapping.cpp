/*
 * Maps between the cart record and a wave file's cart chunk in both directions. RecordFromCart
 * collects the chunk's shared texts, dates and times, and intro and outro lengths derived from its
 * timers, as FieldValues; FillFromCart applies them to a record, either overwriting or only where
 * the record holds no value. CartFromRecord writes the record into a copy of the existing chunk,
 * or a fresh one, and returns notes on texts cut or timers not written. The kTextPairs and
 * kMomentPairs tables name the matching fields on each side, and the sample rate converts between
 * seconds text and sample counts.
 */
#include "cartinfo/CartMapping.h"

#include <array>
#include <cstdint>
#include <cstdio>

#include "cartinfo/CartDate.h"
#include "cartinfo/TagBlock.h"

namespace spotcard::cartinfo {
namespace {

using wave::CartChunk;
using wave::CartTimer;
using wave::FourCC;
using wave::MakeFourCC;

// The texts both hold: the record's field and the chunk's.
struct TextPair {
  std::string_view record;
  std::string_view cart;
};
constexpr std::array<TextPair, 4> kTextPairs{{
    {"description", "title"},
    {"artist", "artist"},
    {"outcue", "outCue"},
    {"category", "category"},
}};

// The moments both hold: the record's date and time, the chunk's.
struct MomentPair {
  std::string_view recordDate, recordTime, cartDate, cartTime;
};
constexpr std::array<MomentPair, 2> kMomentPairs{{
    {"startDate", "startTime", "startDate", "startTime"},
    {"stopDate", "stopTime", "endDate", "endTime"},
}};

// Dereferenced unchecked: every name passed, from the tables below, must exist in kCartFields or
// the chunk's text fields.
const CartField& Field(std::string_view name) { return *FindCartField(name); }
const wave::CartTextField& CartText(std::string_view name) { return *wave::FindCartText(name); }

bool IsDigits(std::string_view text) {
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  // An empty string is not digits.
  return !text.empty();
}

int Number(std::string_view digits) {
  int value = 0;
  // No overflow check; callers limit the length to nine digits at most.
  for (const char c : digits) value = value * 10 + (c - '0');
  return value;
}

// A cart date, "yyyy-mm-dd" or "yyyy/mm/dd", as the record's mm/dd/yyyy.
std::optional<std::string> RecordDate(std::string_view text) {
  // "2024/01/05" becomes "01/05/2024"; mixed separators or non-digits give nullopt.
  if (text.size() != 10 || (text[4] != '-' && text[4] != '/') || text[7] != text[4] ||
      !IsDigits(text.substr(0, 4)) || !IsDigits(text.substr(5, 2)) || !IsDigits(text.substr(8, 2)))
    return std::nullopt;
  DateTime value;
  value.year = Number(text.substr(0, 4));
  value.month = Number(text.substr(5, 2));
  value.day = Number(text.substr(8, 2));
  std::string date = FormatDate(value);
  // Checking the formatted text rejects days that do not exist, such as 2023-02-29, and years
  // below 100.
  if (!IsValidDateText(date)) return std::nullopt;
  return date;
}

// The record's mm/dd/yyyy as a cart date, yyyy-mm-dd.
std::optional<std::string> CartDate(std::string_view date) {
  if (!IsValidDateText(date)) return std::nullopt;
  // "01/05/2024" becomes "2024-01-05".
  return std::string(date.substr(6, 4)) + "-" + std::string(date.substr(0, 2)) + "-" +
         std::string(date.substr(3, 2));
}

std::optional<std::string> TimeText(std::string_view text) {
  if (!IsValidTimeText(text)) return std::nullopt;
  return std::string(text);
}

// A sample count as seconds with two decimals, rounded; nullopt beyond any
// real recording.
std::optional<std::string> Seconds(std::uint64_t samples, std::uint32_t rate) {
  // At 48000 Hz, 72000 samples give whole 1, remainder 24000, centis 100 + (2400000 + 24000) /
  // 48000 = 150, so "1.50"; a remainder of 47999 rounds up to "2.00".
  const std::uint64_t whole = samples / rate;
  // The cap keeps whole * 100 within 64 bits.
  if (whole > 1'000'000'000'000ull) return std::nullopt;
  const std::uint64_t centis = whole * 100 + ((samples % rate) * 100 + rate / 2) / rate;
  char text[32];
  std::snprintf(text, sizeof text, "%llu.%02llu", static_cast<unsigned long long>(centis / 100),
                static_cast<unsigned long long>(centis % 100));
  return text;
}

// Seconds as the operator types them (digits, optionally a point and up to
// six decimals) in samples at `rate`, rounded; nullopt for anything else or
// beyond a 32-bit count.
std::optional<std::uint64_t> Samples(std::string_view text, std::uint32_t rate) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // ".5" and "5." are accepted; "." alone, a sign or a second point is not.
  if ((whole.empty() && fraction.empty()) || whole.size() > 9 || fraction.size() > 6 ||
      (!whole.empty() && !IsDigits(whole)) || (!fraction.empty() && !IsDigits(fraction)))
    return std::nullopt;
  std::uint64_t scale = 1;
  for (std::size_t i = 0; i < fraction.size(); ++i) scale *= 10;
  // "1.5" at 44100 Hz: 1 * 44100 + (5 * 44100 + 5) / 10 = 66150 samples.
  const std::uint64_t samples = static_cast<std::uint64_t>(whole.empty() ? 0 : Number(whole)) * rate +
                                (Number(fraction) * std::uint64_t{rate} + scale / 2) / scale;
  // Timer positions are 32-bit sample counts.
  if (samples > UINT32_MAX) return std::nullopt;
  return samples;
}

using Timers = std::array<std::optional<wave::NamedTimer>, wave::kCartTimerCount>;

// The first timer with one of `ids`, in the order of the ids.
std::optional<wave::NamedTimer> FirstOf(const Timers& timers,
                                        std::initializer_list<std::string_view> ids) {
  // The ids loop outermost, so an earlier id wins over an earlier slot.
  for (const std::string_view id : ids)
    for (const auto& timer : timers)
      if (timer && timer->id == MakeFourCC(id)) return timer;
  return std::nullopt;
}

// The intro in samples: its end less its start.
std::optional<std::uint64_t> IntroSamples(const Timers& timers) {
  // The end may carry any of three ids; a missing start counts as sample 0, and an end before the
  // start gives nullopt.
  const auto end = FirstOf(timers, {"INTe", "INT ", "INT1"});
  if (!end) return std::nullopt;
  const auto start = FirstOf(timers, {"INTs"});
  const std::uint32_t from = start ? start->samples : 0;
  if (end->samples < from) return std::nullopt;
  return end->samples - from;
}

// Where the audio ends, in samples: "EOD ", else the data's length.
std::optional<std::uint64_t> AudioEnd(const Timers& timers, const wave::AudioClock& clock) {
  if (const auto eod = FirstOf(timers, {"EOD "})) return eod->samples;
  return clock.frames;
}

// The outro in samples: from the segue to the end of the audio.
std::optional<std::uint64_t> OutroSamples(const Timers& timers, const wave::AudioClock& clock) {
  const auto segue = FirstOf(timers, {"SEGs", "SEG ", "SEC1"});
  const auto end = AudioEnd(timers, clock);
  // A segue past the end of the audio gives nullopt.
  if (!segue || !end || *end < segue->samples) return std::nullopt;
  return *end - segue->samples;
}

// Writes timers into a chunk: into the slot that holds the id, else into a
// free slot.
class TimerWriter {
 public:
  explicit TimerWriter(CartChunk& cart) : cart_(cart) {}
  // The slot `id` would be written to, or nullopt when none is free.
  std::optional<int> SlotFor(std::string_view id, int skipFree = 0) const {
    for (int slot = 0; slot < wave::kCartTimerCount; ++slot) {
      const CartTimer timer = cart_.Timer(slot);
      if (timer.used() && wave::TimerId(timer.id) == MakeFourCC(id)) return slot;
    }
    for (int slot = 0; slot < wave::kCartTimerCount; ++slot)
      if (!cart_.Timer(slot).used() && skipFree-- == 0) return slot;
    return std::nullopt;
  }
  // Sets both timers of a pair, or neither when there is no room.
  bool SetPair(std::string_view startId, std::uint32_t start, std::string_view endId,
               std::uint32_t end) {
    const std::optional<int> first = SlotFor(startId);
    // When both ids need a free slot, the end must not be given the same one, since nothing is
    // written until both are found: with slots 2 and 5 free, the start takes 2 and the end 5.
    const bool firstIsFree = first && !cart_.Timer(*first).used();
    const std::optional<int> second = SlotFor(endId, firstIsFree ? 1 : 0);
    if (!first || !second) return false;
    cart_.SetTimer(*first, {MakeFourCC(startId), start});
    cart_.SetTimer(*second, {MakeFourCC(endId), end});
    return true;
  }

 private:
  CartChunk& cart_;
};

}  // namespace

std::vector<FieldValue> RecordFromCart(const CartChunk& cart, const wave::AudioClock& clock) {
  std::vector<FieldValue> values;
  for (const TextPair& pair : kTextPairs)
    if (std::string text = cart.Text(CartText(pair.cart)); !text.empty())
      values.push_back({&Field(pair.record), std::move(text)});
  for (const MomentPair& pair : kMomentPairs) {
    // Dates that do not convert to a real day, and times not in hh:mm:ss, are left out.
    if (auto date = RecordDate(cart.Text(CartText(pair.cartDate))))
      values.push_back({&Field(pair.recordDate), std::move(*date)});
    if (auto time = TimeText(cart.Text(CartText(pair.cartTime))))
      values.push_back({&Field(pair.recordTime), std::move(*time)});
  }
  // Without a sample rate no timer can be read as seconds.
  if (!clock.sampleRate) return values;
  const Timers timers = wave::ReadTimers(cart);
  if (const auto intro = IntroSamples(timers))
    if (auto text = Seconds(*intro, *clock.sampleRate))
      values.push_back({&Field("introTime"), std::move(*text)});
  if (const auto outro = OutroSamples(timers, clock))
    if (auto text = Seconds(*outro, *clock.sampleRate))
      values.push_back({&Field("outroTime"), std::move(*text)});
  return values;
}

bool HoldsNoValue(const CartInfo& record, const CartField& field,
                  std::optional<std::string_view> comment) {
  switch (field.kind) {
    case FieldKind::Text:
      return (record.*field.text).empty();
    case FieldKind::Count:
      // The count always holds a value, so it is replaced only when overwriting.
      return false;
    case FieldKind::Date:
    case FieldKind::Time:
      break;
  }
  // A date or time is judged by its stored tag line, shared by the date and its time; with no
  // comment it holds nothing.
  if (!comment) return true;
  // The line that loading takes is the last with the tag.
  std::optional<std::string> value;
  // The comment is read only up to its first NUL.
  for (const TagPair& pair : ParseTagBlock(comment->substr(0, comment->find('\0'))))
    if (pair.tag == field.tag) value = pair.value;
  // A tag that is missing or whose value ParseDateTime rejects counts as no value.
  return !value || !ParseDateTime(*value);
}

CartInfo FillFromCart(const CartInfo& record, const std::vector<FieldValue>& values,
                      bool overwrite, std::optional<std::string_view> comment) {
  CartInfo filled = record;
  for (const FieldValue& value : values)
    if (overwrite || HoldsNoValue(record, *value.field, comment))
      SetFieldText(filled, *value.field, value.text);
  return filled;
}

CartExport CartFromRecord(const CartInfo& record, const std::optional<CartChunk>& existing,
                          const wave::AudioClock& clock) {
  // Starting from the existing chunk keeps everything the record does not map.
  CartExport out{existing ? *existing : CartChunk::Fresh(), {}};
  CartChunk& cart = out.cart;
  for (const TextPair& pair : kTextPairs) {
    const wave::CartTextField& field = CartText(pair.cart);
    const std::string& value = record.*Field(pair.record).text;
    // An unchanged text is not rewritten, so it cannot raise a note; SetText returning true means
    // the text was cut to the field's width.
    if (cart.Text(field) == value) continue;
    if (cart.SetText(field, value))
      out.notes.push_back(std::string(pair.cart) + " cut to " + std::to_string(field.width) +
                          " bytes");
  }
  for (const MomentPair& pair : kMomentPairs) {
    const wave::CartTextField& dateField = CartText(pair.cartDate);
    const wave::CartTextField& timeField = CartText(pair.cartTime);
    const std::optional<std::string> date = CartDate(record.*Field(pair.recordDate).text);
    // Both sides are normalized, so a chunk date in "yyyy/mm/dd" that matches the record is left
    // alone; a record date that is not valid writes an empty date.
    if (RecordDate(cart.Text(dateField)) != RecordDate(date.value_or("")))
      (void)cart.SetText(dateField, date.value_or(""));
    const std::optional<std::string> time = TimeText(record.*Field(pair.recordTime).text);
    if (TimeText(cart.Text(timeField)) != time) (void)cart.SetText(timeField, time.value_or(""));
  }

  // The missing rate is noted only when the record holds a time that would have been written.
  const bool anyTime = !record.introTime.empty() || !record.outroTime.empty();
  if (!clock.sampleRate) {
    if (anyTime) out.notes.push_back("no sample rate in the fmt chunk: no timers written");
    return out;
  }
  const std::uint32_t rate = *clock.sampleRate;
  TimerWriter writer(cart);
  // Read once before any writing, so the outro's end and stored length see the timers as they
  // stood before the intro pair was set.
  const Timers timers = wave::ReadTimers(cart);

  if (!record.introTime.empty()) {
    const std::optional<std::uint64_t> intro = Samples(record.introTime, rate);
    const std::optional<std::uint64_t> stored = IntroSamples(timers);
    const auto start = FirstOf(timers, {"INTs"});
    // An existing intro start is kept and the end placed after it: INTs at 1000 and "2" at 48000
    // Hz put INTe at 97000.
    const std::uint64_t from = start ? start->samples : 0;
    if (!intro || from + *intro > UINT32_MAX)
      out.notes.push_back("introTime '" + record.introTime + "' is not seconds n.nn: no intro timers written");
    else if (!stored || Seconds(*stored, rate) != Seconds(*intro, rate))
      if (!writer.SetPair("INTs", static_cast<std::uint32_t>(from), "INTe",
                          static_cast<std::uint32_t>(from + *intro)))
        out.notes.push_back("no free timer slot: no intro timers written");
  }
  if (!record.outroTime.empty()) {
    const std::optional<std::uint64_t> outro = Samples(record.outroTime, rate);
    const std::optional<std::uint64_t> end = AudioEnd(timers, clock);
    const std::optional<std::uint64_t> stored = OutroSamples(timers, clock);
    if (!outro)
      out.notes.push_back("outroTime '" + record.outroTime + "' is not seconds n.nn: no segue timers written");
    else if (!end || *end > UINT32_MAX || *outro > *end)
      out.notes.push_back("outroTime '" + record.outroTime +
                          "' does not fit the audio's length: no segue timers written");
    else if (!stored || Seconds(*stored, rate) != Seconds(*outro, rate))
      if (!writer.SetPair("SEGs", static_cast<std::uint32_t>(*end - *outro), "SEGe",
                          static_cast<std::uint32_t>(*end)))
        out.notes.push_back("no free timer slot: no segue timers written");
  }
  return out;
}

}  // namespace spotcard::cartinfo
