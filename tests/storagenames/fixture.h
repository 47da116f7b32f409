#pragma once

// One device named by every kind of stored object that can name it, built from the catalogue's simulated
// products, in a configuration file or in the configuration store of this machine.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qwavl/tValue.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/accessoryKinds.h"
#include "qwms/classes/conditioningObjects.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"

namespace nTest {

using namespace nQWMS100;
using tNames = std::vector<tCaseInsensitiveWString>;

inline std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// The catalogue's device with two accessory connectors that also takes a trigger-bus cable, the terminal
// block of its connector 0, its TEDS interface, a signal-conditioning chassis of four slots with its
// module, and a modular chassis of four slots with an analog-input module.
constexpr tSSGUID kNamedDevice{0x6E1D2A47, 0x93B8, 0x5C05, {0x8F, 0x3A, 0xD2, 0x7C, 0x4B, 0x91, 0xE0, 0x6A}};
constexpr tSSGUID kTerminalBlock{
    0x9A3C6E10, 0x5B27, 0x5F48, {0xA1, 0xD9, 0x3E, 0x07, 0xC6, 0xB2, 0xF8, 0x14}};
constexpr tSSGUID kTEDSInterface{
    0x5F2A9D36, 0xC81E, 0x5B07, {0x9E, 0x44, 0x0D, 0x7B, 0x3A, 0x61, 0xE8, 0x25}};
constexpr tSSGUID kLMBRChassis4{0x5B2E91C4, 0x7D30, 0x5A86, {0xB1, 0xF2, 0x0C, 0x9A, 0x4E, 0x6D, 0x3B, 0x71}};
constexpr tSSGUID kLMBRModule770{
    0x0D8F2A63, 0x91B4, 0x5C7E, {0xA0, 0x35, 0x6E, 0x2B, 0x9F, 0x14, 0xC8, 0xD7}};
constexpr tSSGUID kZMODChassis4{0x4B7A2C90, 0x3E15, 0x5D68, {0x9A, 0x41, 0x0C, 0x6E, 0x2F, 0x8B, 0x17, 0xD3}};
constexpr tSSGUID kZMODInput{0x6D13B8E7, 0x2C94, 0x5A0F, {0x97, 0xE3, 0x5B, 0x28, 0xD1, 0xF0, 0x4C, 0x6A}};

/// The objects of one configuration, by the GUIDs they had when made.
struct tNamedConfiguration {
  tSSGUID device, accessory, teds, chassis, module, modularChassis, modularModule, cable, physical, channel;
};

class tNamesFixture : public testing::Test {
 protected:
  void TearDown() override { closeAll(); }

  /// A session of the INI file, or of the store of this machine for an empty path; released at the end.
  iStorageSession* open(const std::filesystem::path& path = {});
  /// Lets go of the sessions, so that the next open reads anew.
  void closeAll();

  /// Builds the device with an accessory on connector 0, a TEDS interface on connector 1 at address 3
  /// serving ai0, a cable, a signal-conditioning chassis through its slot 1 with a module cabled to it
  /// and digitized by it, a modular chassis with one module, the physical channel ai0 and a channel on
  /// ai0:1, all simulated or all real; the cable only when asked. Every step is checked.
  static tNamedConfiguration build(tStorageSessionWriterWithLock& writer, std::uint32_t simulated = 1,
                                   bool cable = true);

  static tSSGUID find(const tStorageSessionReaderWithLock& view, tStorageClass storageClass,
                      std::u16string_view name);
  static tCaseInsensitiveWString text(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                      tAttributeID id);
  static tNames list(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tAttributeID id);
  static std::vector<tSSGUID> dependencies(const tStorageSessionReaderWithLock& view, const tSSGUID& object);

 private:
  std::vector<iStorageSession*> _sessions;
};

}  // namespace nTest
