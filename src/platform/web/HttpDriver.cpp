/*
 * Keeps the factory that a driver module hands to Provide in one slot named "web", and lets Make
 * build drivers from it.
 */
#include "platform/web/HttpDriver.h"

#include "platform/engine/ProgramModules.h"

namespace ringside {
namespace {

ModuleSlot<HttpDriver::Factory>& Slot() {
  // Built at first use, so Provide may run during static initialisation.
  static ModuleSlot<HttpDriver::Factory> slot("web");
  return slot;
}

}  // namespace

bool HttpDriver::Provide(Factory factory) { return Slot().Provide(factory); }

std::unique_ptr<HttpDriver> HttpDriver::Make(const WebConfig& limits, std::string& error) {
  const Factory* factory = Slot().Get(error);
  return factory ? (*factory)(limits) : nullptr;
}

}  // namespace ringside
