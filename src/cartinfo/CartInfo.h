#pragma once

#include <cstdint>
#include <string>

namespace spotcard::cartinfo {

// The cart information of one recording, as the form shows it and the tag
// block stores it. Texts are bytes in the locale's encoding, kept exactly.
struct CartInfo {
  std::string description;
  std::string outcue;
  std::string lastPlayed;
  std::string savedBy;
  std::string category;
  std::string status;
  std::string artist;
  std::string startDate;  // mm/dd/yyyy
  std::string stopDate;   // mm/dd/yyyy
  std::string introTime;
  std::string outroTime;
  std::string introFade;
  std::string outroFade;
  std::string startTime;  // hh:mm:ss
  std::string stopTime;   // hh:mm:ss
  std::int32_t timesPlayed = 0;
  std::string album;
  std::string year;
  std::string isrc;
  std::string iscii;
  std::string tag1;
  std::string createdDate;
  std::string modifiedDate;

  bool operator==(const CartInfo&) const = default;
};

}  // namespace spotcard::cartinfo
