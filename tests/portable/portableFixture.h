/*
 * Fills a configuration store with a small set of objects that refer to each other, opens INI
 * files as further stores and copies one store into another through the expert. saveConfiguration
 * has to run before copyAll, which checks the conflicts it meets against the module names saved
 * there. Opened files are remembered by the fixture and released at tear-down, so tests pass the
 * sessions around without releasing them.
 */
#pragma once

// A configuration store with a chassis, a scale and a task, and INI files to copy them into.

#include "classaccessors/bags.h"
#include "explorer.h"
#include "storagemodular/fixture.h"
#include "support/home.h"

namespace nTest {

using tString = tCaseInsensitiveWString;

class tPortableFixture : public tModularFixture {
 protected:
  // The files are released before the base class tears down its own part. A file opened twice is
  // listed twice and so released once for each opening.
  void TearDown() override {
    tStatus2 status;
    for (iStorageSession* file : files) tStorageSessionBuilderAndBroker::releaseSession(file, status);
    tModularFixture::TearDown();
  }
  // A failed opening is recorded as a test failure but does not stop the test, so the caller may
  // get null.
  iStorageSession* openFile(const char* name) {
    tStatus2 status;
    tFileStorageURL url((home() / name).u16string(), tURL::kIni, status);
    iStorageSession* file = tStorageSessionBuilderAndBroker::getSession(url, status);
    EXPECT_EQ(status.code, 0);
    if (file) files.push_back(file);
    return file;
  }
  /// A chassis with two modules, a polynomial scale and a task whose channel measures on the first module
  /// through the scale, saved in the configuration store.
  void saveConfiguration(tStatus2& status) {
    names = saveChassis(kChassis4, {kInputModule, kOutputModule}, status);
    tPropertyBag scale, task, channel;
    put(scale, 8978, u"Gain");
    // Read as coefficients from the lowest power up, the two lists are inverse to each other: 0.5
    // + 2 * 1 = 2.5, and -0.25 + 0.5 * 2.5 = 1.
    put(scale, 4660, std::vector<double>{0.5, 2.0});
    put(scale, 4661, std::vector<double>{-0.25, 0.5});
    put(scale, 6391, std::int32_t{10302});
    put(scale, 6441, std::int32_t{10449});
    put(task, 4726, u"T1");
    // The objects are tied together by name only: this entry must match the channel's own name
    // below, and the channel in turn names the scale and a line of the first module.
    put(task, 4723, std::vector<tString>{u"T1/ai0"});
    put(channel, 8977, u"T1/ai0");
    put(channel, 6271, std::int32_t{10100});
    put(channel, 1685, std::int32_t{10322});
    put(channel, 6112, u"Gain");
    put(channel, 6389, tString(names[1].str() + u"/ai0"));
    tStorageSessionWriterWithLock writer(session, 1, status);
    writer.addObject(tStorageClass::Scale, scale, status);
    writer.addObject(tStorageClass::Task, task, status);
    writer.addObject(tStorageClass::Channel, channel, status);
    // One save follows all three additions, so the objects that refer to each other are stored
    // together.
    writer.save(status);
  }
  // Errors are not passed on: a failed read shows only as names missing from the result.
  static std::vector<tString> namesIn(iStorageSession* store, tStorageClass storageClass) {
    tStatus2 status;
    tStorageSessionReaderWithLock reader(store, status);
    std::vector<tString> found;
    reader.appendObjectNamesForStorageClass(storageClass, found, status);
    return found;
  }
  static std::uint64_t changeNumber(iStorageSession* store) {
    tStatus2 status;
    tStorageSessionReaderWithLock reader(store, status);
    return reader.getLastChangeNumber(status);
  }
  /// Exports everything from one store into another with no conflicts to resolve.
  void copyAll(iStorageSession* from, iStorageSession* to, tCopiedPairs& sink, tStatus2& status) {
    tExpert expert(from, to, iMovraPCExpert::kAllItems, status);
    ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
    const std::vector<tQWIM> items = expert.items(status);
    tResolved resolved;
    expert.collectConflicts(items, resolved, status);
    ASSERT_EQ(status.code, 0);
    // Modules are simulated only through their chassis: each is told so, and travels with it.
    std::set<std::u16string> informed;
    for (IpcConflict* conflict : resolved.conflicts) {
      std::uint32_t category = 0;
      conflict->GetCategory(&category);
      EXPECT_EQ(category, 2u);
      iMovraConflict* inside = nullptr;
      ASSERT_EQ(conflict->QueryInterface(kIIDMovraConflict, reinterpret_cast<void**>(&inside)), 0);
      // The status stored in the conflict is kept apart from that of the calls made here, since
      // the stored one is expected to hold an error.
      tStatus2 kept, own;
      inside->getStatus(kept);
      std::uint32_t kind = 0;
      inside->getConflictKind(kind, own);
      inside->Release();
      EXPECT_EQ(kind, 5u);
      EXPECT_EQ(kept.code, -201160);
      tQWIM item;
      conflict->GetItem(&item.record);
      tStorageSessionReaderWithLock reader(from, own);
      EXPECT_EQ(reader.getStorageClassForObject(item.record.objectID, own), tStorageClass::ZMODModule);
      tString name;
      reader.getName(item.record.objectID, name, own);
      informed.insert(name.str());
    }
    // A set is compared, so neither the order of the conflicts nor a repeated one matters, but
    // both modules must appear and nothing else.
    EXPECT_EQ(informed, (std::set<std::u16string>{names[1].str(), names[2].str()}));
    // The conflicts go back to the expert along with the items, so they have to be collected
    // first. Saving is a separate step after applying.
    expert.apply(items, resolved, sink, status);
    expert.expert->saveDestination(0, 0, status);
  }

  // The chassis comes first and its modules follow in the order they were given: 0 is the chassis,
  // 1 the input module, 2 the output module.
  std::vector<tString> names;
  std::vector<iStorageSession*> files;
};

}  // namespace nTest
