#include "support.h"

#include <fstream>

#include "os/loader.h"
#include "support/home.h"

namespace nJsonReport {

namespace {

/// The string packs are a device library: loaded once, for the whole program.
const bool kPacksLoaded = [] {
  std::string error;
  return nOS::loadLibrary("libqwstringpacks.so", error) != nullptr;
}();

}  // namespace

tPack pack(const char* className) {
  nQWOBK100::tLongStatus status = 0;
  const nQWOBK100::tClass type = nQWOBK100::tClass::forName(className, status);
  nQWMERC100::iStringResource* resource =
      kPacksLoaded && status >= 0 ? nQWMERC100::createStringResource(type, status) : nullptr;
  return tPack(resource, nQWMERC100::deleteStringResource);
}

std::string utf8(const std::u16string& text) {
  std::string out;
  nQWSDX100::tStatus2 status;
  nQWMERC100::convertWideStringToUTF8(text, out, status);
  return out;
}

std::string textOf(const nQWJLT100::tErrorTextRecord& record) { return record.text ? record.text : ""; }

void writeRegistry(const std::string& sharedFolder, const std::string& more) {
  std::ofstream(nTest::home() / "registry")
      << "[SOFTWARE\\Quorwell\\Common\\Installer]\nQWSHAREDDIR = string: \"" << sharedFolder << "\"\n"
      << more;
}

}  // namespace nJsonReport
