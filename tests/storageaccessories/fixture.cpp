#include "fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "qwms/classes/storedObjectKinds.h"

namespace nTest {

tCaseInsensitiveWString tStoreFixture::saveDevice(const tSSGUID& classID) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session, status);
  const tSSGUID device = nStorageSessionDevice::createDevice(writer, classID, 1, status);
  tCaseInsensitiveWString name;
  writer.getName(device, name, status);
  writer.save(status);
  EXPECT_EQ(status.code, 0);
  return name;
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

void tScratchFile::write(const std::string& bytes) const {
  std::ofstream(_path, std::ios::binary) << bytes;
}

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
