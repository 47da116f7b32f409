#pragma once

// Signal-conditioning configurations built on the catalogue's simulated products, kept in configuration
// files and read back in new sessions.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "qwavl/tValue.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classWriters/classWriters.h"
#include "qwms/classes/conditioningObjects.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "support/home.h"
#include "support/iniSessions.h"

namespace nTest {

using namespace nQWMS100;
using nQWAVL100::tValue;

inline std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// Classes of the shipped catalogue.
constexpr tSSGUID kPCIDevice{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
constexpr tSSGUID kChassis4{0x5B2E91C4, 0x7D30, 0x5A86, {0xB1, 0xF2, 0x0C, 0x9A, 0x4E, 0x6D, 0x3B, 0x71}};
constexpr tSSGUID kChassis12{0xA41C7F08, 0x2E95, 0x5D3B, {0x8C, 0x60, 0x9F, 0x1B, 0x7E, 0x2A, 0x4D, 0x05}};
constexpr tSSGUID kChassis1{0xE6073B2D, 0x58C1, 0x5F4A, {0x9D, 0x2E, 0xB3, 0xA0, 0xC7, 0x1F, 0x8E, 0x49}};
constexpr tSSGUID kModule770{0x0D8F2A63, 0x91B4, 0x5C7E, {0xA0, 0x35, 0x6E, 0x2B, 0x9F, 0x14, 0xC8, 0xD7}};
constexpr tSSGUID kModule772{0x3A6E0C19, 0xB74D, 0x52F8, {0x9E, 0x21, 0xD4, 0xC8, 0xA0, 0x5F, 0x7B, 0x36}};
constexpr tSSGUID kModule774{0xC95B1E47, 0x0A3F, 0x5D62, {0x87, 0xB9, 0x2F, 0x64, 0xE1, 0xD0, 0xA3, 0xC8}};
constexpr tSSGUID kModule776{0x72F4D8A0, 0x6C15, 0x5B93, {0xA4, 0xE7, 0x18, 0xB0, 0xC3, 0xF9, 0x5D, 0x2E}};
constexpr tSSGUID kModule836{0xB8130E5F, 0x4D27, 0x5A9C, {0xB6, 0xF1, 0x7C, 0x3E, 0x9A, 0x28, 0xD0, 0x4B}};
constexpr tSSGUID kModule809{0x4E9A7C31, 0xF208, 0x5B6D, {0x9C, 0x45, 0xA1, 0xD7, 0x3E, 0x0B, 0x86, 0x2F}};

class tConditioningFixture : public tIniSessionsFixture {
 protected:
  static void write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path) << text;
  }

  static tSSGUID find(const tStorageSessionReaderWithLock& view, tStorageClass storageClass,
                      std::u16string_view name) {
    tStatus2 status;
    tSSGUID object;
    view.getObjectGUIDFromName(storageClass, tCaseInsensitiveWString(name), object, status);
    EXPECT_EQ(status.code, 0) << narrow(name);
    return object;
  }
  static tCaseInsensitiveWString text(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                      tAttributeID id) {
    tStatus2 status;
    tCaseInsensitiveWString value;
    view.getAttributeString(object, id, value, status);
    EXPECT_EQ(status.code, 0) << id;
    return value;
  }

  /// Dev1, a simulated PCI device; chassis LM1 of four slots through Dev1's cable in slot 1; a 770 module
  /// cabled to Dev1 and digitized by it in parallel at the first offset, in slot 1.
  struct tConfiguration {
    tSSGUID device, chassis, module;
  };
  static tConfiguration buildCabledChassis(tStorageSessionWriterWithLock& writer, tStatus2& status) {
    tConfiguration made;
    made.device = nStorageSessionMultiClass::createProduct(writer, kPCIDevice, 1, status);
    made.chassis = nStorageSessionMultiClass::createProduct(writer, kChassis4, 1, status);
    made.module = nStorageSessionMultiClass::createModuleProduct(writer, kModule770, made.chassis, 1, status);
    nStorageSessionLMBR::configureLMBRChassisCommunication(writer, made.chassis, 0, made.device,
                                                           kLMBRCommThroughSlot, 1, status);
    nStorageSessionLMBR::configureLMBRModuleConnectedDevice(writer, made.module, made.device, status);
    nStorageSessionLMBR::configureLMBRModuleDigitizingDevice(writer, made.module, made.device,
                                                             kLMBRDigitizeParallel, status);
    writer.setAttributeI32(made.module, 9513, 13602, status);
    return made;
  }
};

}  // namespace nTest
