// Arbitrary bytes as the body of the more-games feed and of the promotion record: the
// readers fill what they can, warn about the rest and never throw.
#include <cstdint>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/web/JsonRecord.h"
#include "promo/ChartboostManager.h"
#include "promo/JsonParsing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  ringside::Log log;
  (void)ringside::ReadJsonRecord<ringside::Credentials>(body, log, "Credentials");
  (void)ringside::ReadJsonRecord<ringside::ChartBoostCredentials>(body, log,
                                                                  "ChartBoostCredentials");
  return 0;
}
