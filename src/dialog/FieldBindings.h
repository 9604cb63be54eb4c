#pragma once

#include <array>
#include <string>

#include "cartinfo/CartInfo.h"

namespace spotcard::dialog {

// Which control shows which field, in the order the form fills them.
// `text` is null for the times-played count, the only number.
struct FieldBinding {
  int id;
  std::string cartinfo::CartInfo::*text;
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

using cartinfo::CartInfo;
inline constexpr std::array<FieldBinding, 21> kFieldBindings{{
    {1003, &CartInfo::description},
    {kIdTimesPlayed, nullptr},
    {1000, &CartInfo::savedBy},
    {1011, &CartInfo::outroTime},
    {kIdOutroFade, &CartInfo::outroFade},
    {1005, &CartInfo::outcue},
    {1013, &CartInfo::lastPlayed},
    {kIdIntroFade, &CartInfo::introFade},
    {1006, &CartInfo::artist},
    {kIdCategory, &CartInfo::category},
    {kIdStatus, &CartInfo::status},
    {1007, &CartInfo::introTime},
    {1004, &CartInfo::startDate},
    {1010, &CartInfo::startTime},
    {1008, &CartInfo::stopDate},
    {1014, &CartInfo::stopTime},
    {1019, &CartInfo::album},
    {1020, &CartInfo::year},
    {1021, &CartInfo::isrc},
    {1022, &CartInfo::iscii},
    {kIdTag1, &CartInfo::tag1},
}};

}  // namespace spotcard::dialog
