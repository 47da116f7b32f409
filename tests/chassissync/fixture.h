#pragma once

// Modular chassis whose modules have two synchronisation ports each, on this machine's store, and the
// simulated cables between them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "os/paths.h"
#include "qwkvra/storageAttributes.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwmsai/chassisSync/zMODSyncDetection.h"
#include "qwmsai/listFunctions.h"

namespace nTest {

using namespace nQWMS100;
using namespace nQWMSAI100;
using tString = nQWKVRS100::tCaseInsensitiveWString;
using tNames = std::vector<tString>;

// The catalogue's four-slot chassis and its module with two synchronisation ports.
constexpr tSSGUID kChassis4{0x4B7A2C90, 0x3E15, 0x5D68, {0x9A, 0x41, 0x0C, 0x6E, 0x2F, 0x8B, 0x17, 0xD3}};
constexpr tSSGUID kPortedModule{0x6D13B8E7, 0x2C94, 0x5A0F, {0x97, 0xE3, 0x5B, 0x28, 0xD1, 0xF0, 0x4C, 0x6A}};
// A module without ports.
constexpr tSSGUID kPlainModule{0xA5E0471C, 0x9B6D, 0x5F23, {0x84, 0xCA, 0xE6, 0x19, 0x3B, 0x7D, 0x0F, 0x28}};

inline std::string narrowed(std::u16string_view text) { return std::string(text.begin(), text.end()); }

class tChassisSyncFixture : public testing::Test {
 protected:
  void SetUp() override {
    tStatus2 status;
    session = tStorageSessionBuilderAndBroker::getSession(tURL(), status);
    ASSERT_EQ(status.code, 0);
  }
  void TearDown() override {
    tStatus2 status;
    tStorageSessionBuilderAndBroker::releaseSession(session, status);
  }

  /// A saved chassis (real unless `simulated`) with a module of each class in slots 1, 2 and so on; the
  /// names of the chassis and of its modules.
  tNames saveChassis(std::uint32_t simulated, std::initializer_list<tSSGUID> modules) {
    tStatus2 status;
    tNames names;
    // Real hardware is added only by the system's own writer.
    tStorageSessionWriterWithLock writer(session, 1, status);
    const tSSGUID chassis = nStorageSessionMultiClass::createProduct(writer, kChassis4, simulated, status);
    std::vector<tSSGUID> added{chassis};
    std::uint32_t slot = 1;
    for (const tSSGUID& module : modules)
      added.push_back(
          nStorageSessionMultiClass::createModuleProduct(writer, module, chassis, slot++, status));
    for (const tSSGUID& each : added) writer.getName(each, names.emplace_back(), status);
    writer.save(status);
    EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    return names;
  }

  /// Marks the real module as not present.
  void unplug(const tString& module) {
    tStatus2 status;
    tStorageSessionWriterWithLock writer(session, 1, status);
    tSSGUID guid{};
    writer.getObjectGUIDFromName(tStorageClass::ZMODModule, module, guid, status);
    writer.setAttributeU32(guid, kAttrNotPresent, 1, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }

  /// The module's stored connections, port by port.
  tNames linksOf(const tString& module) {
    tStatus2 status;
    tStorageSessionReaderWithLock reader(session, status);
    tSSGUID guid{};
    reader.getObjectGUIDFromName(tStorageClass::ZMODModule, module, guid, status);
    tNames links;
    reader.getAttributeStringVtr(guid, 12296, links, status);
    EXPECT_EQ(status.code, 0);
    return links;
  }

  /// The cables of the simulated hardware, one "a = b" or "hang" a line.
  static void cable(const std::string& lines) {
    const std::filesystem::path file = nOS::homeFolder() / "simulated" / "syncCabling";
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << lines;
  }

  /// The pairs of a connection list, each as it stands, in sorted order.
  static std::set<std::pair<tString, tString>> pairsOf(const tString& list) {
    tStatus2 status;
    tNames names;
    cpStringWcToVector(list, names, status);
    std::set<std::pair<tString, tString>> pairs;
    for (std::size_t i = 0; i + 1 < names.size(); i += 2) pairs.emplace(names[i], names[i + 1]);
    EXPECT_EQ(names.size() % 2, 0u);
    return pairs;
  }

  static tString stored() {
    tStatus2 status;
    tString text;
    getZMODSyncConnections(text, status);
    EXPECT_EQ(status.code, 0);
    return text;
  }

  static std::uint32_t open(const tString& names, tStatus2& status) {
    std::uint32_t handle = 7;
    openZMODSyncSession(names, handle, status);
    return handle;
  }

  iStorageSession* session = nullptr;
};

}  // namespace nTest
