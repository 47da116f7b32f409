#pragma once

// Sessions over the configuration store of this machine, and the catalogue's simulated products of
// accessories, TEDS interfaces and boot loaders.

#include <gtest/gtest.h>

#include <string>

#include "qwavl/tValue.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/zys/tStorageAccessorZYS.h"

namespace nTest {

using namespace nQWMS100;

/// The catalogue's multifunction device whose analog inputs read TEDS; one accessory connector.
inline constexpr tSSGUID kPCIDevice{
    0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
/// Its variant with two accessory connectors: 0 takes the terminal block and the sensor box, 1 the terminal
/// block and the TEDS interface, and reads TEDS.
inline constexpr tSSGUID kTwoConnectorDevice{
    0x2B7E51C4, 0x0F6A, 0x5D83, {0x9C, 0x1E, 0x84, 0xA6, 0xD0, 0xF3, 0xB5, 0x72}};
/// A terminal block whose presence is its own; a sensor box named by its display name.
inline constexpr tSSGUID kTerminalBlock{
    0x9A3C6E10, 0x5B27, 0x5F48, {0xA1, 0xD9, 0x3E, 0x07, 0xC6, 0xB2, 0xF8, 0x14}};
inline constexpr tSSGUID kSensorBox{
    0xC4D81F25, 0x73A0, 0x5E6B, {0x8F, 0x12, 0x6B, 0x9E, 0x0A, 0x4D, 0x3C, 0x71}};
inline constexpr tSSGUID kTEDSInterface{
    0x5F2A9D36, 0xC81E, 0x5B07, {0x9E, 0x44, 0x0D, 0x7B, 0x3A, 0x61, 0xE8, 0x25}};
/// Boot loaders identified by a text and by a number.
inline constexpr tSSGUID kTextBootLoader{
    0x7E14B0A9, 0x2D65, 0x5C38, {0xB7, 0xF0, 0x91, 0xC4, 0xE3, 0xA2, 0x8D, 0x56}};
inline constexpr tSSGUID kNumberBootLoader{
    0xA81D3F62, 0x9B04, 0x5E7C, {0x8A, 0x35, 0xC2, 0xF6, 0xD1, 0x9B, 0x07, 0xE4}};

template <class T>
void put(tPropertyBag& bag, tAttributeID id, const T& value) {
  tStatus2 status;
  bag.setValue(id, nQWAVL100::tValue<T>(value), status);
}
inline void put(tPropertyBag& bag, tAttributeID id, const char16_t* text) {
  put(bag, id, tCaseInsensitiveWString(text));
}
/// The value of an attribute of the bag; `fallback` when it is absent or of another type.
template <class T>
T get(const tPropertyBag& bag, tAttributeID id, T fallback = {}) {
  tStatus2 status;
  T value = fallback;
  return bag.findTypedAttribute(id, value, status) ? value : fallback;
}

/// The configuration-store accessor itself, as a session's save reaches it, over the store of this machine.
class tDirectAccessor {
 public:
  tDirectAccessor();
  ~tDirectAccessor();
  tStorageAccessorZYS& operator*() { return *_accessor; }
  tStorageAccessorZYS* operator->() { return _accessor.get(); }

 private:
  nZYS::IzysStorage* _store = nullptr;
  nQWTVC100::tTVCConfiguration* _configuration = nullptr;
  std::unique_ptr<tStorageAccessorZYS> _accessor;
};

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
  /// A saved device of the class, simulated unless told otherwise; its name.
  tCaseInsensitiveWString saveDevice(const tSSGUID& classID = kPCIDevice, std::uint32_t simulated = 1);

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
