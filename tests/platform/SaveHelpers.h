#pragma once

// What the save path's tests share: a host that records, an editor that
// sets the description, and the description a file stores.
#include <string>
#include <vector>

#include "cartinfo/LoadCartInfo.h"
#include "platform/SavePath.h"

namespace spotcard::platform {

// Records what the save path asks of its surroundings; never sleeps.
class RecordingHost final : public SaveHost {
 public:
  void Wait(std::chrono::milliseconds) override { ++waits; }
  void Warn(SaveCheck check) override { warnings.push_back(check); }
  int waits = 0;
  std::vector<SaveCheck> warnings;
};

inline SaveEditor Describe(const std::string& description) {
  return [description](const StoredCart& stored) {
    cartinfo::CartInfo record = stored.record;
    record.description = description;
    return SaveDecision{record, {}};
  };
}

inline std::string DescriptionOf(const std::string& path) {
  cartinfo::CartInfo info;
  (void)cartinfo::LoadCartInfo(path, info);
  return info.description;
}

}  // namespace spotcard::platform
