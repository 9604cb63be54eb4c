// Random keystrokes against the date and the time field on the model edit
// box, from fixed seeds, checked step by step (see MaskEditDriver.h).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "MaskEditDriver.h"

namespace spotcard::controls::fuzz {
namespace {

TEST(MaskEditProperty, RandomKeysKeepTheInvariants) {
  constexpr int kRuns = 2000;
  constexpr int kBytesPerRun = 120;
  PlayResult total;
  for (std::uint32_t seed = 1; seed <= kRuns; ++seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(kBytesPerRun);
    for (auto& b : bytes) b = static_cast<std::uint8_t>(random() & 0xFFu);

    const PlayResult result = PlayKeys(bytes);
    ASSERT_EQ(result.violation, "") << "seed " << seed;
    total.acceptedDigits += result.acceptedDigits;
    total.refusedDigits += result.refusedDigits;
    total.hourCorrections += result.hourCorrections;
  }
  // The runs reached every branch the invariants watch.
  EXPECT_GT(total.acceptedDigits, 0);
  EXPECT_GT(total.refusedDigits, 0);
  EXPECT_GT(total.hourCorrections, 0);
}

}  // namespace
}  // namespace spotcard::controls::fuzz
