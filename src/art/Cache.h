#pragma once
// The art cache: generated files kept on disk under a digest of what made them, so a file is
// made once per recipe and generator version and then reused. Nothing in it is committed; a
// folder wiped is simply filled again.
//
// The folder is $XDG_CACHE_HOME/ridgeline/art, else ~/.cache/ridgeline/art (tests pass their
// own). A file is named "GENERATOR-DIGEST.EXT", DIGEST the FNV-1a 64 of the generator's name, its
// version and the recipe's canonical bytes (16 hex digits). It is written to a temporary name
// beside it and renamed into place, so a reader never sees half a file.
//
// Index: Digest · Cache

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace art {

// --- Digest ---

std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t start = 0xCBF29CE484222325ull);
// What a generated file is keyed by: the generator, its version and the recipe.
std::uint64_t ArtDigest(std::string_view generator, int version, std::string_view canonicalRecipe);
std::string HexDigest(std::uint64_t digest);  // 16 lower-case hex digits

// --- Cache ---

class Cache {
 public:
  Cache();                                           // the user's cache folder (DefaultFolder)
  explicit Cache(std::filesystem::path folder);      // a folder of the caller's (tests)
  // $XDG_CACHE_HOME/ridgeline/art when XDG_CACHE_HOME is set and absolute, else
  // $HOME/.cache/ridgeline/art, else ./ridgeline-art-cache.
  static std::filesystem::path DefaultFolder();

  const std::filesystem::path& folder() const { return folder_; }
  // Where the file for this generator, version and recipe lives (made or not).
  std::filesystem::path PathFor(std::string_view generator, int version, std::string_view canonicalRecipe,
                                std::string_view extension) const;

  using Generate = std::function<std::vector<std::uint8_t>()>;
  // The file's path, calling generate and writing its bytes only when the file is missing.
  // nullopt with error "FOLDER: cannot …" when the folder or the file cannot be written.
  std::optional<std::filesystem::path> Get(std::string_view generator, int version, std::string_view canonicalRecipe,
                                           std::string_view extension, const Generate& generate, std::string* error);

 private:
  std::filesystem::path folder_;
};

}  // namespace art
