#include "platform/framework/InputSource.h"

namespace ringside {

void InputSource::Latch() {
  current_ = queued_;
  queued_ = 0;
  // Opposite presses in one step cancel out, as on a pad's axis.
  horizontal_ = (Has(InputKey::Right) ? 1 : 0) - (Has(InputKey::Left) ? 1 : 0);
  vertical_ = (Has(InputKey::Up) ? 1 : 0) - (Has(InputKey::Down) ? 1 : 0);
}

}  // namespace ringside
