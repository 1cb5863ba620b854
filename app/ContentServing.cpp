/*
 * Hands out the content server through one shared slot: Provide stores the factory, and Make
 * fetches it and calls it.
 */
#include "ContentServing.h"

#include <stdexcept>

#include "platform/engine/ProgramModules.h"

namespace ringside {
namespace {

ModuleSlot<ContentServing::Factory>& Slot() {
  // Built on the first call, so Provide works even during static initialisation.
  static ModuleSlot<ContentServing::Factory> slot("serve");
  return slot;
}

}  // namespace

bool ContentServing::Provide(Factory factory) { return Slot().Provide(factory); }

std::unique_ptr<ContentServing> ContentServing::Make(std::string contentDir) {
  std::string error;
  const Factory* factory = Slot().Get(error);
  if (!factory) throw std::runtime_error("no server: " + error);
  return (*factory)(std::move(contentDir));
}

}  // namespace ringside
