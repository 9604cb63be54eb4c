#pragma once

#include <array>
#include <string_view>

#include "cartinfo/CartFields.h"

namespace spotcard::dialog {

// Which control shows which field of the record, in the order the form
// fills them. What a field holds and how it is read comes from the record's
// field table.
struct FieldBinding {
  int id;
  std::string_view field;  // its name in cartinfo::kCartFields
};

inline constexpr int kIdTimesPlayed = 1009;
inline constexpr int kIdCategory = 1001;
inline constexpr int kIdStatus = 1002;
inline constexpr int kIdIntroFade = 1015;
inline constexpr int kIdOutroFade = 1016;
inline constexpr int kIdTag1 = 1023;
inline constexpr int kIdFileName = 1017;
inline constexpr int kIdCustomFolder = 1018;
inline constexpr int kIdSavedBy = 1000;

inline constexpr std::array<FieldBinding, 21> kFieldBindings{{
    {1003, "description"},
    {kIdTimesPlayed, "timesPlayed"},
    {kIdSavedBy, "savedBy"},
    {1011, "outroTime"},
    {kIdOutroFade, "outroFade"},
    {1005, "outcue"},
    {1013, "lastPlayed"},
    {kIdIntroFade, "introFade"},
    {1006, "artist"},
    {kIdCategory, "category"},
    {kIdStatus, "status"},
    {1007, "introTime"},
    {1004, "startDate"},
    {1010, "startTime"},
    {1008, "stopDate"},
    {1014, "stopTime"},
    {1019, "album"},
    {1020, "year"},
    {1021, "isrc"},
    {1022, "iscii"},
    {kIdTag1, "tag1"},
}};

// Every binding names a field of the table.
constexpr bool BindingsNameFields() {
  for (const FieldBinding& binding : kFieldBindings) {
    bool found = false;
    for (const cartinfo::CartField& field : cartinfo::kCartFields) found |= field.name == binding.field;
    if (!found) return false;
  }
  return true;
}
static_assert(BindingsNameFields());

}  // namespace spotcard::dialog
