/*
 * Builds store links from a platform-dependent prefix and an escaped value.
 */
#include "game/menu/StoreLinks.h"

#include <cctype>

std::string StoreLinks::Details(const std::string& packageId) { return detailsPrefix + Escape(packageId); }

std::string StoreLinks::PublisherSearch() { return searchPrefix + Escape(publisherName) + "&c=apps"; }

std::string StoreLinks::Escape(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The unsigned type matters: a negative char would be invalid for isalnum and would index
  // outside the hex table. A space, 0x20, becomes "%20".
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}
