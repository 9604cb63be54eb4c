// Writes spotcard-cli's bash completion: the template with the field names of
// the record's field table put in place of @SPOTCARD_FIELDS@, so that the
// completion offers exactly the fields the program knows.
//   spotcard_write_completion TEMPLATE OUTPUT
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

#include "cartinfo/CartFields.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: spotcard_write_completion TEMPLATE OUTPUT\n";
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  constexpr std::string_view kPlaceholder = "@SPOTCARD_FIELDS@";
  const std::size_t at = text.find(kPlaceholder);
  if (!in || at == std::string::npos) {
    std::cerr << argv[1] << ": no " << kPlaceholder << " to replace\n";
    return 1;
  }
  std::string names;
  for (const auto& field : spotcard::cartinfo::kCartFields) {
    if (!names.empty()) names += ' ';
    names += field.name;
  }
  text.replace(at, kPlaceholder.size(), names);
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) {
    std::cerr << argv[2] << ": cannot write\n";
    return 1;
  }
  return 0;
}
