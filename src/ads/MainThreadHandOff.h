#pragma once

#include <functional>

#include "platform/engine/Engine.h"

namespace ringside {

// SDK events may arrive on the SDK's own thread; game work runs on `engine`'s main
// thread: at once when already there, else posted to its next frame.
inline void OnMainThread(Engine* engine, std::function<void()> work) {
  if (!engine) return;
  if (Engine::CurrentOrNull() == engine)
    work();
  else
    engine->Post(std::move(work));
}

}  // namespace ringside
