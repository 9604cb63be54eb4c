#pragma once

#include <optional>

#include "cartinfo/CartDate.h"

namespace spotcard::testing {

// A clock that says what the test tells it: by default 05/17/2024 10:00:00,
// or no time at all (a clock that cannot be read).
class FixedClock final : public cartinfo::Clock {
 public:
  FixedClock() = default;
  explicit FixedClock(std::optional<cartinfo::DateTime> now) : now_(now) {}
  std::optional<cartinfo::DateTime> LocalNow() const override { return now_; }

 private:
  std::optional<cartinfo::DateTime> now_ = cartinfo::DateTime{2024, 5, 17, 10, 0, 0};
};
inline constexpr const char* kFixedToday = "05/17/2024";

}  // namespace spotcard::testing
