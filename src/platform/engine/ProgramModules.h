#pragma once

#include <optional>
#include <string>
#include <utility>

namespace ringside {

// Parts of the program built as modules of their own: shared objects with the libraries
// only they need (the window's SDL, MPI, libcurl), opened the first time a command needs
// one, so that a command that does not (--version, prefs, report) never loads them. A
// module's code registers what it provides in the program's own registries while it is
// opened; where that code is linked into the program itself (the tests), it registered at
// start and nothing is opened.
//
// A module is looked for beside the program (the build folder), then in the install's
// module folder (PREFIX/lib/ringside beside PREFIX/bin), never on a search path, so no
// other library stands in for one.
class ProgramModules {
 public:
  // Opens ringside-NAME.so once; later calls answer at once. False, with the file and the
  // loader's reason in `error`, when it cannot be opened.
  static bool Open(const std::string& name, std::string& error);
};

// What one module provides: set by its registrar while it is opened.
template <class Face>
class ModuleSlot {
 public:
  explicit ModuleSlot(const char* module) : module_(module) {}

  bool Provide(Face face) {
    face_ = std::move(face);
    return true;
  }

  // The face, opening the module the first time; null, with why in `error`, when the
  // module cannot be had.
  const Face* Get(std::string& error) {
    if (!face_ && ProgramModules::Open(module_, error) && !face_)
      error = std::string("the module ") + module_ + " provides nothing";
    return face_ ? &*face_ : nullptr;
  }

 private:
  const char* module_;
  std::optional<Face> face_;
};

}  // namespace ringside
