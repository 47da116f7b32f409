#pragma once

// A simulated switch of the catalogue saved on this machine's store: a PXI-2800 carrier with one SW-2810
// switch device of 16-channel multiplexer cards in slots 1 and on.

#include <gtest/gtest.h>

#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"

namespace nTest {

using namespace nQWMS100;
using tString = tCaseInsensitiveWString;

constexpr tSSGUID kCarrierProduct{
    0x5B3E8C14, 0x72A9, 0x5D06, {0x9F, 0x41, 0xC8, 0x2D, 0x6A, 0x17, 0xE3, 0xB0}};
constexpr tSSGUID kCardProduct{0xA6D20F93, 0x3E57, 0x5B8C, {0x8D, 0x14, 0xF0, 0x7B, 0x92, 0x5C, 0x61, 0xE4}};
constexpr tSSGUID kSwitchProduct{
    0xE48C71B5, 0x0D26, 0x5A3F, {0xB7, 0xE9, 0x3C, 0x5A, 0x18, 0xF4, 0x02, 0xD7}};

/// Saves the switch with that many cards; its device name.
inline tString saveSimulatedSwitch(std::uint32_t cards, tStatus2& status) {
  tString name;
  iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(tURL(), status);
  {
    tStorageSessionWriterWithLock writer(session, status);
    const tSSGUID carrier = nStorageSessionMultiClass::createProduct(writer, kCarrierProduct, 1, status);
    const tSSGUID device = nStorageSessionTrellix::createTrellixDevice(writer, kSwitchProduct, carrier,
                                                                       tString(u"1-Wire 16x1"), status);
    for (std::uint32_t slot = 1; slot <= cards; ++slot)
      nStorageSessionTrellix::createTrellixCard(writer, kCardProduct, carrier, slot, device,
                                                tString(u"1-Wire 16x1"), status);
    writer.getName(device, name, status);
    writer.save(status);
  }
  tStorageSessionBuilderAndBroker::releaseSession(session, status);
  return name;
}

}  // namespace nTest
