#pragma once
// The two store pages the menus open: the game's own page (rate, and the exit dialogue's first
// button) and the maker's page (more games). The addresses are designer data in
// assets/store_pages.json, read once at start through the one data reader.
//
// They reach the URL opener as they stand, so only https:// addresses are accepted: a file with
// any other address, a blank or a control character in one is refused with one message naming
// the file and the key, and the pages already in use stay.

#include <string>

class StorePages {
 public:
  // Process-wide: empty until a file has been read
  static inline std::string gamePage;       // the game's store page
  static inline std::string developerPage;  // the maker's store page

  static std::string DefaultFile();  // RIDGELINE_ASSETS_DIR + "/store_pages.json"
  // Reads both addresses; on a fault error is "FILE: KEY: PROBLEM" and nothing is replaced.
  static bool Load(const std::string& file, std::string* error);
};
