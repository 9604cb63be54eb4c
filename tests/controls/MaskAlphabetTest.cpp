/*
 * Tests MaskAdmits, which takes a mask character and a typed byte and returns a verdict. '0'
 * passes digits on to the field's rules (CheckRule), '9' drops a non-digit silently, and the other
 * classes beep on a mismatch.
 */
#include "controls/MaskAlphabet.h"

#include <gtest/gtest.h>

namespace spotcard::controls {
namespace {

// '#' takes a digit or a space but not a letter. Characters with no class, such as '/' and '_',
// beep even on an exact match.
TEST(MaskAlphabet, EachMaskCharacterAdmitsItsClass) {
  using enum MaskVerdict;
  const struct {
    char mask;
    char typed;
    MaskVerdict want;
  } kCases[] = {
      {'0', '5', CheckRule},      {'0', 'a', RefuseWithBeep}, {'0', ' ', RefuseWithBeep},
      {'9', '5', Accept},         {'9', 'a', RefuseSilently}, {'9', ' ', RefuseSilently},
      {'#', '5', Accept},         {'#', ' ', Accept},         {'#', 'k', RefuseWithBeep},
      {'#', 'm', RefuseWithBeep}, {'L', 'Q', Accept},         {'L', '1', RefuseWithBeep},
      {'L', ' ', RefuseWithBeep}, {'?', 'q', Accept},         {'?', ' ', Accept},
      {'?', '1', RefuseWithBeep}, {'A', 'z', Accept},         {'A', '7', Accept},
      {'A', ' ', RefuseWithBeep}, {'a', ' ', Accept},         {'a', 'Z', Accept},
      {'a', '-', RefuseWithBeep}, {'&', '~', Accept},         {'&', ' ', Accept},
      {'/', '/', RefuseWithBeep}, {'_', '1', RefuseWithBeep},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(testing::Message() << "mask '" << c.mask << "', typed '" << c.typed << "'");
    EXPECT_EQ(MaskAdmits(c.mask, static_cast<unsigned char>(c.typed)), c.want);
  }
}

}  // namespace
}  // namespace spotcard::controls
