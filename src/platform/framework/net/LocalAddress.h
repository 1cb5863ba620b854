#pragma once

#include <string>

namespace ringside {

// The address of this machine that a player on the same network can reach.
class LocalAddress {
 public:
  // The first IPv4 address of an interface that is up and not the loopback one (private
  // ranges first); "127.0.0.1" when there is nothing else.
  static std::string Find();
};

}  // namespace ringside
