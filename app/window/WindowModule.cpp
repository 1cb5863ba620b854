// Opened as the module "window", this is the program's window host.
#include "WindowFace.h"
#include "window/WindowOptions.h"
#include "window/WindowPlay.h"
#include "window/WindowScenario.h"

namespace {
[[maybe_unused]] const bool ringside_window_face = ::ringside::WindowFace::Provide(
    {&::ringside::WindowOptions::DisplayAvailable, &::ringside::PlayInWindow,
     &::ringside::WindowScenario::Attach});
}  // namespace
