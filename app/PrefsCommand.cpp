// `ringside prefs`: the maker's view of the stored values in a data folder.
#include <filesystem>
#include <iostream>

#include "CommandLine.h"
#include "platform/prefs/DataFolderLock.h"
#include "platform/prefs/PrefStore.h"

namespace ringside {
namespace {

void SetupPrefs(CLI::App& root, CommonOptions& options) {
  auto* prefs = root.add_subcommand("prefs", "list, get, set or delete stored values");
  prefs->require_subcommand(1);
  auto key = std::make_shared<std::string>();
  auto value = std::make_shared<int>(0);
  auto report = [](const std::string& text) { std::cerr << "[error] " << text << '\n'; };
  // Reads work while a game runs in the folder; they change nothing there. A folder that
  // is not there (a mistyped path) is said so, not listed as empty.
  auto read = [&options, report](const char* what) -> std::unique_ptr<PrefStore> {
    const std::string dir = options.DataDir();
    if (!std::filesystem::is_directory(dir)) {
      std::cerr << "ringside prefs " << what << ": " << dir << ": no such folder\n";
      options.exitCode = 1;
      return nullptr;
    }
    return PrefStore::ReadOnly(dir, report);
  };
  // A change waits for no one: with the folder in use it is refused, as the game would
  // write its own values over it.
  auto change = [&options, report](const char* what, const std::function<void(PrefStore&)>& edit) {
    try {
      DataFolderLock lock(options.DataDir());
      PrefStore store(options.DataDir(), report);
      edit(store);
      // A folder that cannot be written (read-only, or a file) keeps the change in memory
      // only, which ends with this command.
      if (!store.IsDurable()) {
        std::cerr << "ringside prefs " << what << ": nothing was stored\n";
        options.exitCode = kExitFailure;
      }
    } catch (const DataFolderInUse& e) {
      std::cerr << "ringside prefs " << what << ": " << e.what() << "; nothing changed\n";
      options.exitCode = 1;
    }
  };
  prefs->add_subcommand("list", "every key and value")->callback([read] {
    auto store = read("list");
    if (!store) return;
    for (const auto& [k, v] : store->All()) std::cout << k << " = " << v << '\n';
  });
  auto* get = prefs->add_subcommand("get", "one value");
  get->add_option("KEY", *key)->required();
  get->callback([read, key, &options] {
    auto store = read("get");
    if (!store) return;
    if (!store->HasKey(*key)) {
      std::cout << *key << " is absent\n";
      options.exitCode = 1;
      return;
    }
    std::cout << store->GetInt(*key, 0) << '\n';
  });
  auto* set = prefs->add_subcommand("set", "store a value");
  set->add_option("KEY", *key)->required()->check(kNotEmpty);
  set->add_option("VALUE", *value, "32-bit integer")->required();
  set->callback([change, key, value] {
    change("set", [&](PrefStore& store) { store.SetInt(*key, *value); });
  });
  auto* del = prefs->add_subcommand("delete", "delete a key");
  del->add_option("KEY", *key)->required();
  del->callback(
      [change, key] { change("delete", [&](PrefStore& store) { store.DeleteKey(*key); }); });
}

}  // namespace

RINGSIDE_SUBCOMMAND(prefs, SetupPrefs)

}  // namespace ringside
