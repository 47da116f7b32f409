#include "fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nTest {

tCaseInsensitiveWString tStoreFixture::saveDevice(const tSSGUID& classID, std::uint32_t simulated) {
  tStatus2 status;
  // A real device is one that the system found, which only the system's own writer adds.
  tStorageSessionWriterWithLock writer(session, simulated ? 0 : 1, status);
  tSSGUID device;
  if (simulated) {
    device = nStorageSessionDevice::createDevice(writer, classID, simulated, status);
  } else {
    tURL url;
    tPropertyBag bag;
    tCaseInsensitiveWString type;
    std::uint32_t number = 0;
    tCapabilitiesAccessor::getClassStringAttribute(url, classID, 10690, type, status);
    tCapabilitiesAccessor::getClassU32Attribute(url, classID, 8989, number, status);
    put(bag, 10688, classID);
    put(bag, 9553, u"Real1");
    put(bag, 1585, type);
    put(bag, 8989, number);
    device = writer.addObject(tStorageClass::Device, bag, status);
  }
  tCaseInsensitiveWString name;
  writer.getName(device, name, status);
  writer.save(status);
  EXPECT_EQ(status.code, 0);
  return name;
}

tDirectAccessor::tDirectAccessor() {
  tStatus2 status;
  _store = tZYSStorageBroker::createStorage(tURL(), status);
  _configuration = nQWTVC100::tTVCConfiguration::initialize4(_store, status);
  _accessor = std::make_unique<tStorageAccessorZYS>(tURL(), _store, _configuration, status);
  EXPECT_EQ(status.code, 0);
}

tDirectAccessor::~tDirectAccessor() {
  _accessor.reset();
  tStatus2 closing;
  nQWTVC100::tTVCConfiguration::finalize(_configuration, closing);
  if (_store) _store->release();
}

tScratchFile::tScratchFile(const std::string& leaf) {
  const char* home = std::getenv("QWKVRF_HOME");
  std::filesystem::path folder = home ? home : std::filesystem::temp_directory_path().string();
  std::filesystem::create_directories(folder);
  _path = (folder / leaf).string();
}

tScratchFile::~tScratchFile() {
  std::error_code ignored;
  std::filesystem::remove(_path, ignored);
}

void tScratchFile::write(const std::string& bytes) const { std::ofstream(_path, std::ios::binary) << bytes; }

std::string virtualTedsFile(const std::vector<std::uint8_t>& stream, const std::string& header) {
  std::string content;
  auto spell = [&](std::uint8_t byte) {
    for (int bit = 0; bit < 8; ++bit) content.push_back((byte >> bit) & 1 ? '1' : '\0');
  };
  for (char c : header) spell(static_cast<std::uint8_t>(c));
  for (std::uint8_t byte : stream) spell(byte);
  return content;
}

}  // namespace nTest
