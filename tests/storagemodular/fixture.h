#pragma once

// A modular chassis with modules, made of the catalogue's simulated products on the system store.

#include <gtest/gtest.h>

#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"

namespace nTest {

using namespace nQWMS100;

// The catalogue's chassis: four and eight slots, networked, and an embedded controller.
constexpr tSSGUID kChassis4{0x4B7A2C90, 0x3E15, 0x5D68, {0x9A, 0x41, 0x0C, 0x6E, 0x2F, 0x8B, 0x17, 0xD3}};
constexpr tSSGUID kChassis8{0x8E2D5F14, 0x6A37, 0x5B09, {0xB1, 0xC8, 0x3D, 0x94, 0xE0, 0x7A, 0x62, 0xF5}};
constexpr tSSGUID kNetworkChassis{
    0x3C6F0E21, 0x9A41, 0x5B7D, {0x8E, 0x2C, 0x41, 0xA7, 0xD3, 0xF0, 0x9B, 0x15}};
constexpr tSSGUID kController{0x2F9C6A03, 0xB548, 0x5E71, {0x8D, 0x26, 0xA1, 0xE7, 0x43, 0x0C, 0x95, 0xB8}};
// Its modules: analog input with two ports, analog output, digital with two ports, and one of another
// family.
constexpr tSSGUID kInputModule{0x6D13B8E7, 0x2C94, 0x5A0F, {0x97, 0xE3, 0x5B, 0x28, 0xD1, 0xF0, 0x4C, 0x6A}};
constexpr tSSGUID kOutputModule{0xA5E0471C, 0x9B6D, 0x5F23, {0x84, 0xCA, 0xE6, 0x19, 0x3B, 0x7D, 0x0F, 0x28}};
constexpr tSSGUID kDigitalModule{
    0x1C8F3E52, 0xD7A0, 0x5B94, {0xA3, 0x6E, 0x90, 0xB4, 0xC2, 0x5F, 0x7E, 0x1D}};
constexpr tSSGUID kForeignModule{
    0xE74B9D20, 0x5F18, 0x5C3A, {0xB9, 0xD7, 0x48, 0xA6, 0xC0, 0x3E, 0x1F, 0x95}};

// A terminal block that the input module's connector takes.
constexpr tSSGUID kTerminalBlock{
    0x9A3C6E10, 0x5B27, 0x5F48, {0xA1, 0xD9, 0x3E, 0x07, 0xC6, 0xB2, 0xF8, 0x14}};

/// ASCII text for failure messages.
inline std::string narrowed(std::u16string_view text) { return std::string(text.begin(), text.end()); }

class tModularFixture : public testing::Test {
 protected:
  void SetUp() override {
    tStatus2 status;
    session = tStorageSessionBuilderAndBroker::getSession(tURL(), status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    tStatus2 status;
    tStorageSessionBuilderAndBroker::releaseSession(session, status);
    EXPECT_EQ(tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(status), 0u);
  }

  /// A simulated chassis of the class with modules of the classes in slots 1, 2 and so on, saved. The
  /// names of the chassis and of the modules, in that order.
  std::vector<tCaseInsensitiveWString> saveChassis(const tSSGUID& chassisClass,
                                                   std::initializer_list<tSSGUID> modules, tStatus2& status) {
    std::vector<tCaseInsensitiveWString> names;
    tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, chassisClass, 1, status);
    std::uint32_t slot = 1;
    std::vector<tSSGUID> added{chassis};
    for (const tSSGUID& module : modules)
      added.push_back(
          nStorageSessionMultiClass::createModuleProduct(writer, module, chassis, slot++, status));
    for (const tSSGUID& each : added) writer.getName(each, names.emplace_back(), status);
    writer.save(status);
    return names;
  }

  /// The stored object of that name and storage class; the all-zero GUID when there is none.
  tSSGUID find(tStorageClass storageClass, const tCaseInsensitiveWString& name) {
    tStatus2 status;
    tStorageSessionReaderWithLock reader(session, status);
    tSSGUID object{};
    reader.getObjectGUIDFromName(storageClass, name, object, status);
    return status.isFatal() ? tSSGUID{} : object;
  }

  iStorageSession* session = nullptr;
};

}  // namespace nTest
