#include <cstdio>
#include <iostream>
#include <string>

#include "cartinfo/CartFields.h"
#include "cartinfo/LoadCartInfo.h"
#include "cli/Commands.h"
#include "cli/JsonValue.h"

namespace spotcard::cli {
namespace {

using cartinfo::CartInfo;
using cartinfo::kCartFields;

void PrintLines(const CartInfo& info) {
  for (const auto& field : kCartFields) {
    std::cout << field.name << ": ";
    if (field.text != nullptr)
      std::cout << info.*field.text;
    else
      std::cout << info.timesPlayed;
    std::cout << '\n';
  }
}

void PrintJson(const std::string& path, const CartInfo& info) {
  nlohmann::ordered_json object;
  object["path"] = JsonText(path);
  for (const auto& field : kCartFields) {
    if (field.text != nullptr)
      object[std::string(field.name)] = JsonText(info.*field.text);
    else
      object[std::string(field.name)] = info.timesPlayed;
  }
  std::cout << object.dump() << '\n';
}

}  // namespace

int RunShow(const Args& args) {
  bool json = false;
  Args files;
  for (const std::string& arg : args) {
    if (arg == "--json")
      json = true;
    else
      files.push_back(arg);
  }
  if (files.empty()) {
    PrintError("show: no file given (see --help)");
    return 1;
  }
  int status = 0;
  for (std::size_t i = 0; i < files.size(); ++i) {
    CartInfo info;
    if (!cartinfo::LoadCartInfo(files[i], info).opened) {
      PrintError(files[i] + ": cannot be opened for reading");
      status = 1;
      continue;
    }
    if (json) {
      PrintJson(files[i], info);
    } else {
      if (files.size() > 1) std::cout << (i > 0 ? "\n" : "") << "==> " << files[i] << " <==\n";
      PrintLines(info);
    }
  }
  std::cout.flush();
  return status;
}

}  // namespace spotcard::cli
