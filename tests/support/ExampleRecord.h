#pragma once

#include "cartinfo/CartInfo.h"

namespace spotcard::testing {

// The record whose stored block is known byte for byte: 343 bytes of text
// and one NUL.
inline cartinfo::CartInfo ExampleRecord() {
  cartinfo::CartInfo info;
  info.description = "Summer Song, live";
  info.outcue = "fade";
  info.timesPlayed = 3;
  info.category = "ROCK";
  info.startDate = "07/04/2016";
  info.startTime = "00:00:00";
  info.stopDate = "12/30/2031";
  info.stopTime = "23:59:59";
  info.introFade = "None";
  info.outroFade = "None";
  info.tag1 = "line one\r\nline two";
  return info;
}

}  // namespace spotcard::testing
