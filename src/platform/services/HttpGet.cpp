#include "platform/services/HttpGet.h"

#include <httplib.h>

#include <regex>

namespace ringside {

HttpGetResult HttpGet(const std::string& address, double timeoutSeconds, std::size_t maxBytes) {
  HttpGetResult result;
  static const std::regex pattern(R"(^(https?://[^/?#]+)([^#]*)$)", std::regex::icase);
  std::smatch m;
  if (!std::regex_match(address, m, pattern)) {
    result.error = "not an http address: " + address;
    return result;
  }
  std::string path = m[2].str().empty() ? "/" : m[2].str();
  httplib::Client client(m[1].str());
  auto seconds = static_cast<time_t>(timeoutSeconds);
  auto micros = static_cast<time_t>((timeoutSeconds - static_cast<double>(seconds)) * 1e6);
  client.set_connection_timeout(seconds, micros);
  client.set_read_timeout(seconds, micros);
  client.set_write_timeout(seconds, micros);
  bool tooLarge = false;
  auto response = client.Get(path, [&](const char* data, std::size_t length) {
    if (result.body.size() + length > maxBytes) {
      tooLarge = true;
      return false;
    }
    result.body.append(data, length);
    return true;
  });
  if (tooLarge) {
    result.error = "the answer is larger than " + std::to_string(maxBytes) + " bytes";
    return result;
  }
  if (!response) {
    result.error = httplib::to_string(response.error());
    return result;
  }
  result.status = response->status;
  if (response->status != 200) {
    result.error = "HTTP status " + std::to_string(response->status);
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace ringside
