// Opened as the module "serve", this is the server of `ringside serve`.
#include "ContentServer.h"

namespace {
[[maybe_unused]] const bool ringside_content_server =
    ::ringside::ContentServing::Provide([](std::string contentDir) {
      return std::unique_ptr<::ringside::ContentServing>(
          std::make_unique<::ringside::ContentServer>(std::move(contentDir)));
    });
}  // namespace
