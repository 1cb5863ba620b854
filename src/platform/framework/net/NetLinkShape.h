#pragma once

namespace ringside {

// How a simulated link treats what crosses it, the same in both directions.
struct NetLinkShape {
  double roundTripMs = 0;  // the round trip without jitter; each way takes half
  double jitterMs = 0;     // each datagram is late by up to this much more, evenly drawn
  double loss = 0;         // chance that a datagram is lost (0 .. 1)
  double duplicate = 0;    // chance that a datagram arrives twice (0 .. 1)
};

}  // namespace ringside
