#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ringside {

// An address split into its parts, scheme:[//[userinfo@]host]path[?query][#fragment]:
// the one reader of addresses that the web pieces share. Any scheme parses
// ("market://details?id=x" too); IsWeb() picks out what the HTTP client may fetch.
struct WebAddress {
  std::string scheme;  // as written
  bool hasAuthority = false;
  std::optional<std::string> userInfo;  // before the '@', without it
  std::string host;                     // host and port
  std::string path;
  std::optional<std::string> query;     // after the '?', without it
  std::optional<std::string> fragment;  // after the '#', without it

  // Empty when the text does not start with a scheme.
  static std::optional<WebAddress> Parse(std::string_view text);
  // An http: or https: address with a host and no white space or control character.
  static bool IsWeb(std::string_view text);

  std::string ToString() const;
};

// The address with its user information and secret-looking query values ("token",
// "key", "secret", "pass", "auth", "sig", "session" in the name) replaced by "***":
// what the log shows of any address. Text that is no address comes back as it is.
std::string MaskedAddress(std::string_view address);
// `text` with every address in it ("scheme://" up to white space, a quote or an angle
// bracket) masked as MaskedAddress masks one: for logging a body that carries addresses.
std::string MaskedAddresses(std::string_view text);

}  // namespace ringside
