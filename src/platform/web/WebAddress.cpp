/*
 * Splits an address into parts and joins them again, so that secret parts can be starred out in
 * between. Parse takes the scheme and authority from the front, then the fragment and query, and
 * what is left is the path. An absent part stays distinct from an empty one, so ToString gives
 * back exactly the text that was parsed. MaskedAddresses finds addresses inside longer text and
 * hands each one to MaskedAddress.
 */
#include "platform/web/WebAddress.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace ringside {
namespace {

// The cast is needed because the <cctype> functions have undefined behaviour for a negative char.
bool SchemeChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

std::string Lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Matches anywhere in the name and in any case: "apiKey" counts as secret, and so does "design",
// which contains "sig".
bool SecretName(std::string_view name) {
  static const char* const words[] = {"token", "key", "secret", "pass", "auth", "sig", "session"};
  std::string lower = Lower(name);
  return std::any_of(std::begin(words), std::end(words),
                     [&](const char* w) { return lower.find(w) != std::string::npos; });
}

// name=value pairs joined by '&', each secret-looking value replaced.
std::string MaskedQuery(std::string_view query) {
  // "a=1&token=xy&b" becomes "a=1&token=***&b"; a pair without '=' is copied whole, and empty
  // pairs keep their '&'.
  std::string out;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = query.find('&', start);
    std::string_view pair = query.substr(start, end == std::string_view::npos ? end : end - start);
    std::size_t eq = pair.find('=');
    if (eq != std::string_view::npos && SecretName(pair.substr(0, eq))) {
      out.append(pair.substr(0, eq));
      out.append("=***");
    } else {
      out.append(pair);
    }
    if (end == std::string_view::npos) return out;
    out += '&';
    start = end + 1;
  }
}

}  // namespace

std::optional<WebAddress> WebAddress::Parse(std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0 ||
      !std::isalpha(static_cast<unsigned char>(text[0])) ||
      !std::all_of(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(colon), SchemeChar))
    return std::nullopt;
  WebAddress address;
  address.scheme = std::string(text.substr(0, colon));
  std::string_view rest = text.substr(colon + 1);
  if (rest.substr(0, 2) == "//") {
    address.hasAuthority = true;
    rest.remove_prefix(2);
    std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
    // The last '@' ends the user information: "u@v:p@h" gives "u@v:p" and the host "h".
    if (std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
      address.userInfo = std::string(authority.substr(0, at));
      authority.remove_prefix(at + 1);
    }
    address.host = std::string(authority);
  }
  // The fragment must come off before the query, since a '?' after '#' belongs to the fragment:
  // "/a#b?c" has the fragment "b?c" and no query.
  std::size_t hash = rest.find('#');
  if (hash != std::string_view::npos) {
    address.fragment = std::string(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  std::size_t question = rest.find('?');
  if (question != std::string_view::npos) {
    address.query = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }
  address.path = std::string(rest);
  return address;
}

bool WebAddress::IsWeb(std::string_view text) {
  if (std::any_of(text.begin(), text.end(), [](char c) {
        return std::isspace(static_cast<unsigned char>(c)) ||
               std::iscntrl(static_cast<unsigned char>(c));
      }))
    return false;
  std::optional<WebAddress> address = Parse(text);
  if (!address || !address->hasAuthority || address->host.empty()) return false;
  std::string scheme = Lower(address->scheme);
  return scheme == "http" || scheme == "https";
}

std::string WebAddress::ToString() const {
  std::string out = scheme + ":";
  if (hasAuthority) {
    out += "//";
    if (userInfo) out += *userInfo + "@";
    out += host;
  }
  out += path;
  if (query) out += "?" + *query;
  if (fragment) out += "#" + *fragment;
  return out;
}

std::string MaskedAddress(std::string_view text) {
  std::optional<WebAddress> address = WebAddress::Parse(text);
  if (!address) return std::string(text);
  if (address->userInfo) address->userInfo = "***";
  if (address->query) address->query = MaskedQuery(*address->query);
  return address->ToString();
}

std::string MaskedAddresses(std::string_view text) {
  std::string out;
  std::size_t copied = 0;
  std::size_t from = 0;
  for (std::size_t mark; (mark = text.find("://", from)) != std::string_view::npos;) {
    // Moving past the mark first lets the search go on when no scheme is found before it.
    from = mark + 3;
    std::size_t start = mark;
    while (start > copied && SchemeChar(text[start - 1])) --start;
    while (start < mark && !std::isalpha(static_cast<unsigned char>(text[start]))) ++start;
    if (start == mark) continue;  // no scheme before it
    std::size_t end = from;
    while (end < text.size() && !std::isspace(static_cast<unsigned char>(text[end])) &&
           std::string_view("\"'<>").find(text[end]) == std::string_view::npos)
      ++end;
    // The text between two addresses is copied unchanged.
    out.append(text.substr(copied, start - copied));
    out.append(MaskedAddress(text.substr(start, end - start)));
    copied = from = end;
  }
  out.append(text.substr(copied));
  return out;
}

}  // namespace ringside
