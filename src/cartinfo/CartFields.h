#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "cartinfo/CartInfo.h"

namespace spotcard::cartinfo {

// What a field holds, and so how its text is checked and stored.
enum class FieldKind {
  Text,   // any bytes
  Date,   // mm/dd/yyyy; shares its tag line with the Time field after it
  Time,   // hh:mm:ss on the 24-hour clock
  Count,  // a signed 32-bit number, stored as decimal text
};

// One field of the record: the name tools address it by, the tag of the
// stored line that holds it, where that line is written among the field
// lines (a date and its time share one line), and the member. `text` is null
// for the count, the only member that is not text.
struct CartField {
  std::string_view name;
  std::string_view tag;
  int line;
  FieldKind kind;
  std::string CartInfo::*text;
};

// Every field of CartInfo, in declaration order. The tag block, loading,
// the command line, its tables and the form's bindings all derive from it.
inline constexpr std::array<CartField, 23> kCartFields{{
    {"description", "KELODESC", 1, FieldKind::Text, &CartInfo::description},
    {"outcue", "KELOOUTC", 2, FieldKind::Text, &CartInfo::outcue},
    {"lastPlayed", "KELOLPLD", 3, FieldKind::Text, &CartInfo::lastPlayed},
    {"savedBy", "KELOSAVD", 5, FieldKind::Text, &CartInfo::savedBy},
    {"category", "KELOCATG", 6, FieldKind::Text, &CartInfo::category},
    {"status", "KELOSTAT", 7, FieldKind::Text, &CartInfo::status},
    {"artist", "KELOARST", 8, FieldKind::Text, &CartInfo::artist},
    {"startDate", "KELOSTRT", 9, FieldKind::Date, &CartInfo::startDate},
    {"stopDate", "KELOSTOP", 10, FieldKind::Date, &CartInfo::stopDate},
    {"introTime", "KELOINTM", 11, FieldKind::Text, &CartInfo::introTime},
    {"outroTime", "KELOOTTM", 12, FieldKind::Text, &CartInfo::outroTime},
    {"introFade", "KELOINFD", 13, FieldKind::Text, &CartInfo::introFade},
    {"outroFade", "KELOOTFD", 14, FieldKind::Text, &CartInfo::outroFade},
    {"startTime", "KELOSTRT", 9, FieldKind::Time, &CartInfo::startTime},
    {"stopTime", "KELOSTOP", 10, FieldKind::Time, &CartInfo::stopTime},
    {"timesPlayed", "KELOTPLD", 4, FieldKind::Count, nullptr},
    {"album", "KELOALBM", 19, FieldKind::Text, &CartInfo::album},
    {"year", "KELOYEAR", 20, FieldKind::Text, &CartInfo::year},
    {"isrc", "KELOISRC", 21, FieldKind::Text, &CartInfo::isrc},
    {"iscii", "KELOISCI", 17, FieldKind::Text, &CartInfo::iscii},
    {"tag1", "KELOTAG1", 18, FieldKind::Text, &CartInfo::tag1},
    {"createdDate", "KELOCDAT", 15, FieldKind::Text, &CartInfo::createdDate},
    {"modifiedDate", "KELOMDAT", 16, FieldKind::Text, &CartInfo::modifiedDate},
}};

// The number of field lines a tag block holds.
inline constexpr int kTagLineCount = 21;

// The field named `name` (exact case), or null.
const CartField* FindCartField(std::string_view name);

// The field's value as text: the count in decimal, anything else as stored.
std::string FieldText(const CartInfo& info, const CartField& field);

// Why `text` cannot be the field's value ("must be a date mm/dd/yyyy"), or
// nullopt when it can: dates must name a real day, times a real time of
// day, counts a 32-bit integer.
std::optional<std::string> CheckFieldText(const CartField& field, std::string_view text);

// Sets the field from text that CheckFieldText accepts.
void SetFieldText(CartInfo& info, const CartField& field, std::string_view text);

}  // namespace spotcard::cartinfo
