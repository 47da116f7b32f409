// Loads the library and prints its version.
//
//   version [--help]

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "package/version.h"

int main(int argc, char** argv) {
  // Only the first argument decides: "--help extra" prints the usage and ends with 0, while "extra
  // --help" is refused with 2.
  if (argc > 1) {
    if (std::strcmp(argv[1], "--help") == 0) {
      std::puts(
          "usage: version\nPrints the version of the library and the oldest version whose callers it "
          "serves.");
      return 0;
    }
    std::fprintf(stderr, "version: %s is not an option of this program (see --help)\n", argv[1]);
    return 2;
  }
  std::int32_t status = 0;
  tSSVersion current = nQWKVRF100::getCurrentVersion(status);
  tSSVersion oldest = nQWKVRF100::getOldestCompatibleVersion(status);
  // A string that toString() returns by value lives until this whole statement ends, so its
  // c_str() pointer stays valid while printf reads it.
  std::printf("qwkvrfu %s (serves callers of %s and later)\n", current.toString().c_str(),
              oldest.toString().c_str());
  return 0;
}
