#pragma once

#include <stdexcept>

namespace ringside {

// A file of a data folder that cannot be read: the message is one line naming the file.
class ReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace ringside
