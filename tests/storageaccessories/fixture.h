#pragma once

// Sessions over the configuration store of this machine, and the catalogue's simulated products of
// accessories, TEDS interfaces and boot loaders.

#include <gtest/gtest.h>

#include <string>

#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"

namespace nTest {

using namespace nQWMS100;

/// The catalogue's multifunction device whose analog inputs read TEDS; one accessory connector.
inline constexpr tSSGUID kPCIDevice{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};

/// A session over the store of this machine, released at the end.
class tStoreFixture : public testing::Test {
 protected:
  void SetUp() override { open(); }
  void TearDown() override { close(); }
  void open() {
    tStatus2 status;
    session = tStorageSessionBuilderAndBroker::getSession(tURL(), status);
    ASSERT_EQ(status.code, 0);
  }
  void close() {
    tStatus2 status;
    if (session) tStorageSessionBuilderAndBroker::releaseSession(session, status);
    session = nullptr;
    tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status);
  }
  /// A new session that reads the store afresh.
  void reopen() {
    close();
    open();
  }
  /// A saved simulated device of the class; its name.
  tCaseInsensitiveWString saveDevice(const tSSGUID& classID = kPCIDevice);

  iStorageSession* session = nullptr;
};

/// A file of its own under the test's state folder, removed at the end.
class tScratchFile {
 public:
  explicit tScratchFile(const std::string& leaf);
  ~tScratchFile();
  void write(const std::string& bytes) const;
  const std::string& path() const { return _path; }

 private:
  std::string _path;
};

/// A virtual TEDS file's content: the header, then one file byte per bit of `stream`.
std::string virtualTedsFile(const std::vector<std::uint8_t>& stream, const std::string& header = "[v03]");

}  // namespace nTest
