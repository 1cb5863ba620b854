#pragma once

#include <stdexcept>

namespace ringside {

// A JSON document that cannot be read: one line naming the file or address it came from.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ringside
