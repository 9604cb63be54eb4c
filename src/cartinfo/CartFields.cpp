#include "cartinfo/CartFields.h"

namespace spotcard::cartinfo {

const CartField* FindCartField(std::string_view name) {
  for (const CartField& field : kCartFields)
    if (field.name == name) return &field;
  return nullptr;
}

}  // namespace spotcard::cartinfo
