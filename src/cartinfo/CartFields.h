#pragma once

#include <array>
#include <string>
#include <string_view>

#include "cartinfo/CartInfo.h"

namespace spotcard::cartinfo {

// One field of the record by name, for tools that address fields by text.
// `text` is null for `timesPlayed`, the only number.
struct CartField {
  std::string_view name;
  std::string CartInfo::*text;
};

// Every field of CartInfo, in declaration order.
inline constexpr std::array<CartField, 23> kCartFields{{
    {"description", &CartInfo::description},
    {"outcue", &CartInfo::outcue},
    {"lastPlayed", &CartInfo::lastPlayed},
    {"savedBy", &CartInfo::savedBy},
    {"category", &CartInfo::category},
    {"status", &CartInfo::status},
    {"artist", &CartInfo::artist},
    {"startDate", &CartInfo::startDate},
    {"stopDate", &CartInfo::stopDate},
    {"introTime", &CartInfo::introTime},
    {"outroTime", &CartInfo::outroTime},
    {"introFade", &CartInfo::introFade},
    {"outroFade", &CartInfo::outroFade},
    {"startTime", &CartInfo::startTime},
    {"stopTime", &CartInfo::stopTime},
    {"timesPlayed", nullptr},
    {"album", &CartInfo::album},
    {"year", &CartInfo::year},
    {"isrc", &CartInfo::isrc},
    {"iscii", &CartInfo::iscii},
    {"tag1", &CartInfo::tag1},
    {"createdDate", &CartInfo::createdDate},
    {"modifiedDate", &CartInfo::modifiedDate},
}};

// The field named `name` (exact case), or null.
const CartField* FindCartField(std::string_view name);

}  // namespace spotcard::cartinfo
