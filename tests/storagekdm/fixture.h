#pragma once

// Signal-conditioning carriers and their modules built on the catalogue's simulated products, kept in
// configuration files and read back in new sessions.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/kdmObjects.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwsdxu/reportables.h"
#include "qwsdxu/tStatus2Description.h"
#include "support/home.h"
#include "support/iniSessions.h"

namespace nTest {

using namespace nQWMS100;

inline std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// Classes of the shipped catalogue.
constexpr tSSGUID kPCIDevice{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
/// Its one connector digitizes a carrier.
constexpr tSSGUID kCarrierDevice{
    0xE35B9A07, 0x1C6F, 0x5D82, {0xB4, 0xE0, 0x8A, 0x2F, 0x6C, 0x19, 0xD5, 0x73}};
constexpr tSSGUID kCarrier8{0x6D3A0E51, 0x92B4, 0x5C07, {0xA1, 0xE8, 0x4F, 0x2B, 0x7C, 0x90, 0xD3, 0x16}};
constexpr tSSGUID kCarrier16D{0xB81F4C27, 0x05E9, 0x5A63, {0x9D, 0x4A, 0xE2, 0xC0, 0x7B, 0x13, 0xF6, 0x58}};
constexpr tSSGUID kModuleV10{0x0E7C93A1, 0x4D58, 0x5B2F, {0x8E, 0x16, 0xC3, 0xA9, 0xF0, 0x72, 0x5B, 0x84}};
constexpr tSSGUID kModuleT20{0x5A92E6D0, 0xB137, 0x5C48, {0xA0, 0xF3, 0x7D, 0x1E, 0x2B, 0x86, 0x9C, 0x45}};
constexpr tSSGUID kModuleS2{0xC4F1078B, 0x6E2D, 0x5A39, {0xB5, 0xC8, 0x19, 0xD7, 0xE4, 0xA0, 0x3F, 0x62}};
constexpr tSSGUID kPowerModule{0x7B0D52E8, 0xC94A, 0x5F16, {0x8D, 0x2B, 0xA6, 0xE3, 0x15, 0x0C, 0x9F, 0x47}};

/// The 64-bit numbers that the status reports under the usage, in order.
inline std::vector<std::int64_t> numbersOf(const tStatus2& status, std::int32_t usage) {
  std::vector<std::int64_t> numbers;
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  if (!description) return numbers;
  for (std::uint32_t index = 0; index < description->getNumberOfReportItems(); ++index) {
    const auto* item =
        description->getReportableAtIndex<nQWSDX100::tIntrinsicTypeReportable<std::int64_t>>(index);
    if (description->getUsageTypeAtIndex(index) == usage && item)
      numbers.insert(numbers.end(), item->values.begin(), item->values.end());
  }
  return numbers;
}

class tKDMFixture : public tIniSessionsFixture {
 protected:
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

  /// Dev1 of the product whose connector digitizes a carrier; carrier KDM1 of eight slots cabled to its
  /// connector 0, with a module of each given class in slots 1, 2 and onward. Simulated alike.
  struct tConfiguration {
    tSSGUID device, carrier;
    std::vector<tSSGUID> modules;
  };
  static tConfiguration buildCabledCarrier(tStorageSessionWriterWithLock& writer, std::uint32_t simulated,
                                           std::initializer_list<tSSGUID> moduleClasses, tStatus2& status,
                                           const tSSGUID& carrierClass = kCarrier8,
                                           const tSSGUID& deviceClass = kCarrierDevice) {
    tConfiguration made;
    made.device = nStorageSessionMultiClass::createProduct(writer, deviceClass, simulated, status);
    made.carrier = nStorageSessionMultiClass::createProduct(writer, carrierClass, simulated, status);
    nStorageSessionKDM::configureKDMCarrierConnectedDev(writer, made.carrier, made.device, 0, status);
    std::uint32_t slot = 0;
    for (const tSSGUID& moduleClass : moduleClasses)
      made.modules.push_back(
          nStorageSessionMultiClass::createModuleProduct(writer, moduleClass, made.carrier, ++slot, status));
    return made;
  }
};

}  // namespace nTest
