// Fuzzes the reader of compiled catalogues (a .mo file a player may have in a locale folder) and
// the Plural-Forms rules, whatever their bytes: they must refuse or read, never crash or hang.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "runtime/translate.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (auto c = orvik::rt::Catalogue::parse(bytes, &error)) {
    c->header("Plural-Forms");
    c->find("Играть");
    for (std::uint64_t n : {0ull, 1ull, 2ull, 5ull, 11ull, 21ull, 101ull, ~0ull}) c->find_plural("+{n} очко", n);
  } else if (error.empty()) {
    std::abort();  // a refusal always says why
  }
  // The same bytes as a Plural-Forms value.
  if (auto rule = orvik::rt::PluralRule::parse(bytes)) {
    for (std::uint64_t n : {0ull, 1ull, 3ull, 12ull, 1000ull, ~0ull}) {
      if (rule->index(n) >= rule->forms()) std::abort();
    }
  }
  orvik::rt::fill(std::string(bytes), {{"n", "1"}, {"level", "2-1"}});
  return 0;
}
