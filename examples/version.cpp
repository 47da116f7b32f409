// Loads the library and prints its version.

#include <cstdint>
#include <cstdio>

#include "package/version.h"

int main() {
  std::int32_t status = 0;
  tSSVersion current = nQWKVRF100::getCurrentVersion(status);
  tSSVersion oldest = nQWKVRF100::getOldestCompatibleVersion(status);
  std::printf("qwkvrfu %s (serves callers of %s and later)\n", current.toString().c_str(),
              oldest.toString().c_str());
  return 0;
}
