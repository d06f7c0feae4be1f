#pragma once

#include <string>

// Where the store buttons lead. Phones with the store app take "market:"
// links; a desktop has no such scheme and opens the store's web pages
// instead. The publisher name of the more-games search is a setting too.
struct StoreLinks {
  static inline std::string publisherName = "Quillfen Games";
#ifdef __ANDROID__
  static inline std::string detailsPrefix = "market://details?id=";
  static inline std::string searchPrefix = "market://search?q=pub%3A";
#else
  static inline std::string detailsPrefix = "https://play.google.com/store/apps/details?id=";
  static inline std::string searchPrefix = "https://play.google.com/store/search?q=pub%3A";
#endif

  // The game's own store page.
  static std::string Details(const std::string& packageId);
  // The store search for the publisher's other apps.
  static std::string PublisherSearch();
  // Percent-escapes everything but letters, digits and "-._~", so a name
  // with spaces or "&" stays one query value.
  static std::string Escape(const std::string& text);
};
