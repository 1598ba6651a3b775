#include "menus/StorePages.h"

#include <utility>

#include "platform/data/DataFile.h"

namespace {

struct Pages {
  std::string game, developer;
};

// An address the URL opener may be given: https, a host, and nothing a shell or the desktop's
// opener could read as a second word or a command.
std::string Address(const rl::data::Value& value) {
  const std::string address = value.NonEmptyString();
  constexpr std::string_view kScheme = "https://";
  if (address.rfind(kScheme, 0) != 0) value.Fail("must be an https:// address, found \"" + address + "\"");
  if (address.size() == kScheme.size() || address[kScheme.size()] == '/')
    value.Fail("names no host after https://");
  for (const char ch : address)
    if (static_cast<unsigned char>(ch) <= ' ' || ch == 0x7f) value.Fail("must not hold blanks or control characters");
  return address;
}

Pages ReadPages(const rl::data::Value& top) {
  top.OnlyKeys({"gamePage", "developerPage"});
  return {Address(top["gamePage"]), Address(top["developerPage"])};
}

}  // namespace

std::string StorePages::DefaultFile() { return std::string(RIDGELINE_ASSETS_DIR) + "/store_pages.json"; }

bool StorePages::Load(const std::string& file, std::string* error) {
  auto pages = rl::data::ReadFile(file, ReadPages, error);
  if (!pages) return false;
  gamePage = std::move(pages->game);
  developerPage = std::move(pages->developer);
  return true;
}
