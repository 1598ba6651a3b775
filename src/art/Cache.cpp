/*
 * Hands out generated files by path, making one only when it is not yet on disk. The file name is
 * built from a digest of generator, version and recipe, so a change in one of them leads to a new
 * name and the old file is simply no longer asked for. Get ties the parts together: look up,
 * generate, write aside, rename.
 */
#include "art/Cache.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace art {

// --- Digest ---

std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t start) {
  // Passing an earlier result as start continues that hash, as if the pieces had been one string.
  std::uint64_t h = start;
  for (const char c : bytes) {
    // Without the cast, a byte from 0x80 up could be sign-extended and flip the upper bits too.
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001B3ull;
  }
  return h;
}

std::uint64_t ArtDigest(std::string_view generator, int version, std::string_view canonicalRecipe) {
  // Separated by a byte no name or number holds, so ("ab", 1) and ("a", "b1…") never meet.
  std::uint64_t h = Fnv1a64(generator);
  // The explicit length 1 is needed: built from the literal alone, the view would end at the zero
  // byte and be empty.
  h = Fnv1a64(std::string_view("\0", 1), h);
  h = Fnv1a64(std::to_string(version), h);
  h = Fnv1a64(std::string_view("\0", 1), h);
  return Fnv1a64(canonicalRecipe, h);
}

std::string HexDigest(std::uint64_t digest) {
  // Sixteen digits and the closing zero; small digests are padded, so 255 gives 00000000000000ff.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(digest));
  return text;
}

// --- Cache ---

Cache::Cache() : folder_(DefaultFolder()) {}
Cache::Cache(std::filesystem::path folder) : folder_(std::move(folder)) {}

std::filesystem::path Cache::DefaultFolder() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "ridgeline" / "art";
  const char* home = std::getenv("HOME");
  if (home && home[0]) return std::filesystem::path(home) / ".cache" / "ridgeline" / "art";
  return "ridgeline-art-cache";
}

std::filesystem::path Cache::PathFor(std::string_view generator, int version, std::string_view canonicalRecipe,
                                     std::string_view extension) const {
  return folder_ / (std::string(generator) + "-" + HexDigest(ArtDigest(generator, version, canonicalRecipe)) + "." +
                    std::string(extension));
}

std::optional<std::filesystem::path> Cache::Get(std::string_view generator, int version, std::string_view canonicalRecipe,
                                                std::string_view extension, const Generate& generate, std::string* error) {
  const std::filesystem::path path = PathFor(generator, version, canonicalRecipe, extension);
  std::error_code ec;
  // A lookup error also counts as missing here and leads on to the steps below, which report their
  // own failures.
  if (std::filesystem::is_regular_file(path, ec)) return path;
  auto fail = [&](const std::string& problem) -> std::optional<std::filesystem::path> {
    if (error) *error = folder_.string() + ": " + problem;
    return std::nullopt;
  };
  // Done before generate, so an unusable folder fails without the cost of making the file.
  std::filesystem::create_directories(folder_, ec);
  if (ec) return fail("cannot be made (" + ec.message() + ")");

  const std::vector<std::uint8_t> bytes = generate();
  // A name of this process's own, so two games baking the same file never share a half-written one.
  std::filesystem::path temporary = path;
  temporary += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last buffered bytes, so the test below also sees a write that fails only
    // then.
    out.close();
    if (!out) {
      std::filesystem::remove(temporary, ec);
      return fail("cannot write " + temporary.filename().string());
    }
  }
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ec);
    return fail("cannot rename into " + path.filename().string());
  }
  return path;
}

}  // namespace art
