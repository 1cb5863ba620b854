/*
 * Keeps a picture's bytes under its name and gives the widget only that name; showing a name again
 * replaces its stored bytes.
 */
#include "platform/web/PictureStore.h"

#include "platform/engine/widgets/Image.h"

namespace ringside {

void PictureStore::Show(Image& image, const Picture& picture) {
  if (picture.empty()) return;
  pictures_[picture.name] = picture.bytes;
  image.picture = picture.name;
}

std::size_t PictureStore::SizeOf(const std::string& name) const {
  auto it = pictures_.find(name);
  return it == pictures_.end() ? 0 : it->second->size();
}

}  // namespace ringside
