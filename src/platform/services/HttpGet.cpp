/*
 * Turns one HttpTransfers fetch into a result that holds either a body with ok set or an error
 * text.
 */
#include "platform/services/HttpGet.h"

#include "platform/web/HttpTransfers.h"
#include "platform/web/WebAddress.h"

namespace ringside {

HttpGetResult HttpGet(const std::string& address, double timeoutSeconds, std::size_t maxBytes) {
  HttpGetResult result;
  if (!WebAddress::IsWeb(address)) {
    result.error = "not an http address: " + MaskedAddress(address);
    return result;
  }
  WebConfig limits;
  limits.connectTimeoutSeconds = timeoutSeconds;
  limits.readTimeoutSeconds = timeoutSeconds;
  // The deadline bounds the whole request; connect and read limits alone could add up to more than
  // timeoutSeconds.
  limits.deadlineSeconds = timeoutSeconds;
  limits.maxBodyBytes = maxBytes;
  HttpOutcome answer = HttpTransfers::Fetch(limits, address);
  if (answer.networkError) {
    result.error = std::move(answer.error);
    return result;
  }
  result.status = answer.status;
  // Other 2xx answers fail too, with their status kept; a network error leaves it 0.
  if (answer.status != 200) {
    result.error = "HTTP status " + std::to_string(answer.status);
    return result;
  }
  result.body = std::move(answer.body);
  result.ok = true;
  return result;
}

}  // namespace ringside
