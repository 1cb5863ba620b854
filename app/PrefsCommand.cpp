// `ringside prefs`: the maker's view of the stored values in a data folder.
#include <iostream>

#include "CommandLine.h"
#include "platform/prefs/PrefStore.h"

namespace ringside {
namespace {

void SetupPrefs(CLI::App& root, CommonOptions& options) {
  auto* prefs = root.add_subcommand("prefs", "list, get, set or delete stored values");
  prefs->require_subcommand(1);
  auto key = std::make_shared<std::string>();
  auto value = std::make_shared<int>(0);
  auto open = [&options] {
    return std::make_unique<PrefStore>(options.DataDir(), [](const std::string& text) {
      std::cerr << "[error] " << text << '\n';
    });
  };
  prefs->add_subcommand("list", "every key and value")->callback([open] {
    auto store = open();
    for (const auto& [k, v] : store->All()) std::cout << k << " = " << v << '\n';
  });
  auto* get = prefs->add_subcommand("get", "one value");
  get->add_option("KEY", *key)->required();
  get->callback([open, key, &options] {
    auto store = open();
    if (!store->HasKey(*key)) {
      std::cout << *key << " is absent\n";
      options.exitCode = 1;
      return;
    }
    std::cout << store->GetInt(*key, 0) << '\n';
  });
  auto* set = prefs->add_subcommand("set", "store a value");
  set->add_option("KEY", *key)->required();
  set->add_option("VALUE", *value, "32-bit integer")->required();
  set->callback([open, key, value] { open()->SetInt(*key, *value); });
  auto* del = prefs->add_subcommand("delete", "delete a key");
  del->add_option("KEY", *key)->required();
  del->callback([open, key] { open()->DeleteKey(*key); });
}

}  // namespace

RINGSIDE_SUBCOMMAND(prefs, SetupPrefs)

}  // namespace ringside
