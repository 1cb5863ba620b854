#include "sim/MpiTransport.h"

#include <stdexcept>

#include "platform/engine/ProgramModules.h"

namespace ringside {
namespace {

ModuleSlot<MpiTransport::Factory>& Slot() {
  static ModuleSlot<MpiTransport::Factory> slot("mpi");
  return slot;
}

}  // namespace

bool MpiTransport::Provide(Factory factory) { return Slot().Provide(factory); }

std::unique_ptr<MpiTransport> MpiTransport::Join() {
#ifdef RINGSIDE_HAVE_MPI
  std::string error;
  if (const Factory* factory = Slot().Get(error)) return (*factory)();
  throw std::runtime_error("started by an MPI launcher, but MPI cannot be had: " + error);
#else
  // Each rank would play the whole run alone and print it: refuse rather than waste a cluster.
  throw std::runtime_error(
      "started by an MPI launcher, but this build has no MPI (install libopenmpi-dev and "
      "build again)");
#endif
}

}  // namespace ringside
