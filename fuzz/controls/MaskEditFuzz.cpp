// Key sequences against the date and the time field on the model edit box;
// aborts on the first broken invariant (see MaskEditDriver.h).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "MaskEditDriver.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto result = spotcard::controls::fuzz::PlayKeys(std::span<const std::uint8_t>(data, size));
  if (!result.violation.empty()) {
    std::fprintf(stderr, "maskedit: %s\n", result.violation.c_str());
    std::abort();
  }
  return 0;
}
