#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>

#include "platform/web/WebRequest.h"

namespace ringside {

class Image;

// Downloaded pictures by name, as an engine service: an image widget names its picture,
// and the bytes stay here so a host can tell a real picture is there.
class PictureStore {
 public:
  // Puts the picture into the widget (nothing for an empty picture).
  void Show(Image& image, const Picture& picture);
  // Size in bytes of a stored picture; 0 when there is none of that name.
  std::size_t SizeOf(const std::string& name) const;

 private:
  std::unordered_map<std::string, std::shared_ptr<const std::string>> pictures_;
};

}  // namespace ringside
