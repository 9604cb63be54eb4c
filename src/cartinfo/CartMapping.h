#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cartinfo/CartFields.h"
#include "cartinfo/CartInfo.h"
#include "wave/CartChunk.h"

namespace spotcard::cartinfo {

// The bridge between a broadcast cart chunk and the record: Title, Artist,
// OutCue and Category are texts of both; the start and end moments become
// the start and stop dates and times; the post timers give the intro and
// outro times in seconds at the file's sample rate.

// One value for one field of the record.
struct FieldValue {
  const CartField* field;
  std::string text;
  bool operator==(const FieldValue&) const = default;
};

// The record's values that `cart` gives, read liberally: texts without
// their padding (empty ones give nothing); dates "yyyy-mm-dd" or
// "yyyy/mm/dd" and times "hh:mm:ss" as mm/dd/yyyy and hh:mm:ss, skipped when
// blank or not a real day or time; introTime = intro end ("INTe", else
// "INT ", else "INT1") minus "INTs" (0 when absent); outroTime = from the
// segue ("SEGs", else "SEG ", else "SEC1") to the end of the audio ("EOD "
// where present, else `clock`'s frames). Times are seconds with two
// decimals, skipped without a sample rate or when they would be negative.
std::vector<FieldValue> RecordFromCart(const wave::CartChunk& cart, const wave::AudioClock& clock);

// Whether the record holds no value of its own for `field`: a text that is
// empty; a date or time when the stored comment (nullopt: none) has no line
// for it that loads, so that it shows a default.
bool HoldsNoValue(const CartInfo& record, const CartField& field,
                  std::optional<std::string_view> comment);

// `record` with `values` applied: all of them with `overwrite`, otherwise
// only to fields that hold no value (HoldsNoValue).
CartInfo FillFromCart(const CartInfo& record, const std::vector<FieldValue>& values,
                      bool overwrite, std::optional<std::string_view> comment);

// A cart chunk that holds the record.
struct CartExport {
  wave::CartChunk cart;
  std::vector<std::string> notes;  // values cut to their width, values that could not be written
};

// `existing` (or a fresh chunk, version 0101, when there is none) with the
// record written into it strictly: the four texts (cut to their width, with
// a note), the dates as yyyy-mm-dd and the times, "INTs"/"INTe" from
// introTime and "SEGs"/"SEGe" from outroTime in samples. A value that still
// means what the chunk holds keeps the chunk's bytes; the rest of the body
// (version, other texts, level reference, other timers, reserved bytes, URL,
// tag text) stays byte for byte. A timer needs a sample rate, an outro also
// the end of the audio, and a free slot when the chunk has none of its id;
// an empty or unreadable time writes no timer.
CartExport CartFromRecord(const CartInfo& record, const std::optional<wave::CartChunk>& existing,
                          const wave::AudioClock& clock);

}  // namespace spotcard::cartinfo
