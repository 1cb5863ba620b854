/*
 * Walks the machine's interface list once and keeps the first private and the first other IPv4
 * address it meets, so a private one later in the list still wins.
 */
#include "platform/framework/net/LocalAddress.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace ringside {

namespace {

// Wants host byte order, so that the first octet is in the top bits: 0xAC1F0001 gives a = 172 and
// b = 31, private, while b = 32 is not.
bool IsPrivate(std::uint32_t host) {
  const std::uint32_t a = host >> 24, b = (host >> 16) & 0xff;
  return a == 10 || (a == 172 && b >= 16 && b < 32) || (a == 192 && b == 168);
}

}  // namespace

std::string LocalAddress::Find() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return "127.0.0.1";
  std::string privateAddress, otherAddress;
  for (const ifaddrs* i = list; i; i = i->ifa_next) {
    if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET) continue;
    if (!(i->ifa_flags & IFF_UP) || (i->ifa_flags & IFF_LOOPBACK)) continue;
    const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
    char text[INET_ADDRSTRLEN] = {};
    if (!inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) continue;
    std::string& slot = IsPrivate(ntohl(in->sin_addr.s_addr)) ? privateAddress : otherAddress;
    if (slot.empty()) slot = text;
  }
  freeifaddrs(list);
  if (!privateAddress.empty()) return privateAddress;
  if (!otherAddress.empty()) return otherAddress;
  return "127.0.0.1";
}

}  // namespace ringside
