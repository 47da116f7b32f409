/*
 * Gives session tests a controllable set of class readers and writers: the fixture registers one
 * of each per storage class, and session code calls back into them while views are read, checked
 * and saved. The readers take their verdicts on legality from one rule object shared by the whole
 * process and log each check there, so a test fills in names before a save and reads the log
 * afterwards. The fixture does not reset that object, so its contents carry over from test to
 * test. Sessions come from the broker and are released in TearDown before their readers and
 * writers go.
 */
#pragma once

// Stand-ins for the class readers and writers in the tests of the session views: every class answers
// "legal", renames write the class's name attribute, and a channel's physical channel (10702) follows a
// renamed device. What a test needs to steer (an illegal name, the order of checks) lives in tClassRules.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <string>

#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/accessors/tStorageAccessorInMemory.h"
#include "qwms/caches/tPropertyBagAccessor.h"
#include "qwms/classWriters/classWriters.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwsdxu/tStatus2Description.h"

namespace nTest {

using namespace nQWMS100;
using nQWKVRF100::raise;

// Both conversions copy unit by unit without decoding, so they suit ASCII text only; narrow keeps
// just the low byte of a unit above 0xFF.
inline std::u16string wide(const std::string& text) { return std::u16string(text.begin(), text.end()); }
inline std::string narrow(std::u16string_view text) { return std::string(text.begin(), text.end()); }

// The list is empty both for a status without a description and for a description of another type,
// because dynamic_cast gives null in either case.
inline std::vector<tUsage> usagesOf(const tStatus2& status) {
  std::vector<tUsage> usages;
  const auto* description = dynamic_cast<const nQWSDX100::tStatus2Description*>(status.getDescription());
  if (!description) return usages;
  for (std::uint32_t index = 0; index < description->getNumberOfReportItems(); ++index)
    usages.push_back(description->getUsageTypeAtIndex(index));
  return usages;
}

/// What the stand-in readers answer, shared by all classes of a test.
struct tClassRules {
  // Guards the containers below. A test that reads checked while other threads may still save has
  // to take it itself.
  std::mutex mutex;
  std::set<std::u16string> illegalNames;
  /// Objects of these names are illegal with a reason that is only a warning (50002).
  std::set<std::u16string> warningNames;
  /// Names in the order their objects were checked.
  std::vector<std::u16string> checked;
  // Counts calls of updateForRenamedObject over the writers of all classes. It is atomic because
  // the writers increment it without taking the mutex.
  std::atomic<int> renameUpdates = 0;

  // A test may call this too, to put a marker of its own into the sequence and compare the checks
  // with its own steps.
  void recordCheck(const std::u16string& name) {
    std::lock_guard hold(mutex);
    checked.push_back(name);
  }
  // The set compares exact code units, so an entry has to be spelled just as the object's name is
  // stored, upper and lower case included.
  bool isIllegal(const std::u16string& name) {
    std::lock_guard hold(mutex);
    return illegalNames.count(name) != 0;
  }
  bool isWarned(const std::u16string& name) {
    std::lock_guard hold(mutex);
    return warningNames.count(name) != 0;
  }
};

// The inline function's static is one object for all translation units, and its first construction
// is thread-safe. It lives until the process ends, so a test that depends on an empty log clears
// it first.
inline tClassRules& rules() {
  static tClassRules shared;
  return shared;
}

inline tAttributeID nameAttribute(tStorageClass storageClass) {
  tStatus2 status;
  return nStorageClassStaticQueries::getStorageClassNameAttributeID(storageClass, status);
}

/// A product name that marks a bag as a device the operating system found.
inline constexpr std::u16string_view kDiscovered = u"Discovered";
/// Names of objects that a restricted writer may not delete start with it.
inline constexpr std::u16string_view kFixed = u"Fixed";
/// Names of devices whose drivers a writer of the system store waits for start with it.
inline constexpr std::u16string_view kDriver = u"Driver";

// An instance holds nothing but its storage class, so threads can share it; what changes lies in
// rules() behind the mutex. Where an answer depends on the object, it is worked out from the name
// or attributes that the passed view shows.
class tTestReader final : public iStorageSessionClassReader {
 public:
  explicit tTestReader(tStorageClass storageClass) : _class(storageClass) {}
  tStorageClass storageClass() const { return _class; }

  void getClassIDForObject(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tSSGUID& classID,
                           tStatus2& status) const override {
    // The class comes from the object as the view knows it. The property variant below has no
    // object and falls back on the reader's own class.
    nStorageClassStaticQueries::getClassFromStorageClass(view.getStorageClassForObject(object, status),
                                                         classID, status);
  }
  void getClassIDsForProperties(const tStorageSessionReaderWithLock&, const tPropertyBag&,
                                tGUIDList& classIDs, tStatus2& status) const override {
    tSSGUID classID;
    nStorageClassStaticQueries::getClassFromStorageClass(_class, classID, status);
    classIDs.push_back(classID);
  }
  void getName(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
               tCaseInsensitiveWString& name, tStatus2& status) const override {
    view.getName(object, name, status);
  }
  void getParent(const tStorageSessionReaderWithLock&, const tSSGUID&, tSSGUID& parent,
                 tStatus2&) const override {
    // Assigned, not left alone, so that a value the caller had in the variable does not pass for a
    // parent.
    parent = {};
  }
  void getDependencies(const tStorageSessionReaderWithLock&, const tSSGUID&, tGUIDList&,
                       tStatus2&) const override {}
  /// A device's children are the channels whose physical channel starts with its name and a slash.
  void getChildren(const tStorageSessionReaderWithLock& view, const tSSGUID& object, tGUIDList& objects,
                   tStatus2& status) const override {
    // The same code serves the readers of all classes; those of other classes leave the list as it
    // was.
    if (_class != tStorageClass::Device) return;
    tCaseInsensitiveWString device;
    view.getName(object, device, status);
    tGUIDList channels;
    view.appendObjectsForStorageClassSortedByName(tStorageClass::Channel, channels, status);
    for (const tSSGUID& channel : channels) {
      // Each channel gets a fresh status, so one whose physical channel can't be read is skipped
      // without spoiling the caller's status or ending the loop.
      tStatus2 reading;
      tCaseInsensitiveWString physical;
      view.getAttributeString(channel, 10702, physical, reading);
      // The slash keeps similar device names apart: for Dev1 the prefix "Dev1/" fits "Dev1/ai0"
      // but not "Dev10/ai0". Only a match at position 0 counts.
      if (reading.isNotFatal() && physical.find(device + u"/") == 0) objects.push_back(channel);
    }
  }
  std::uint32_t isSimulated(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            tStatus2& status) const override {
    tPropertyBag properties;
    view.getProperties(object, properties, status);
    return view.isSimulatedInPropertyBag(_class, properties, status);
  }
  std::uint32_t isInIllegalState(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                 tStatus2& reason, tStatus2& status) const override {
    tCaseInsensitiveWString name;
    view.getName(object, name, status);
    // Logged before the verdict, so names that turn out illegal or warned are in the sequence as
    // well.
    rules().recordCheck(name.str());
    // The warnings are looked up first, so a name in both sets yields the warning. The return
    // value is 1 in either case; only the reason tells a warning from an error.
    if (rules().isWarned(name.str())) {
      raise(reason, 50002);
      return 1;
    }
    if (!rules().isIllegal(name.str())) return 0;
    raise(reason, kErrorInvalidArgument);
    return 1;
  }
  std::uint32_t isInIllegalStateForDestination(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                               tStorageSessionReaderWithLock&, tStatus2&,
                                               tStatus2&) const override {
    return 0;
  }
  std::uint32_t isInInvalidState(const tStorageSessionReaderWithLock&, const tSSGUID&, tStatus2&,
                                 tStatus2&) const override {
    return 0;
  }
  // Neither the list nor the GUID is touched, so no match is ever reported.
  void getMatchingObjectsInDestination(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                       tDefaultMatchSelectionContext, tStorageSessionReaderWithLock&,
                                       tGUIDList&, tSSGUID&, tStatus2&) const override {}
  void getMatchingObjectInDestinationParent(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                            tStorageSessionReaderWithLock&, const tSSGUID&, tSSGUID&,
                                            tStatus2&) const override {}
  std::uint32_t isSimulatableInDestination(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                           tStorageSessionReaderWithLock&, tStatus2&) const override {
    return 0;
  }
  std::uint32_t isOSDiscoveredDevice(const tStorageSessionReaderWithLock&, const tPropertyBag& properties,
                                     tStatus2& status) const override {
    tCaseInsensitiveWString product;
    // The lookup stands first, so product is compared only if the bag delivered it.
    return properties.findTypedAttribute(1585, product, status) &&
           product == tCaseInsensitiveWString(kDiscovered);
  }
  std::uint32_t isOSDiscoveredDevice(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                     tStatus2& status) const override {
    tPropertyBag properties;
    view.getProperties(object, properties, status);
    // Delegates to the overload for properties, so an object and its bag can't get different
    // answers.
    return isOSDiscoveredDevice(view, properties, status);
  }
  std::uint32_t isDeletable(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                            tStatus2& status) const override {
    tCaseInsensitiveWString name;
    view.getName(object, name, status);
    // Only a name that begins with kFixed is protected: "Fixed1" is found at 0 and gives 0, while
    // "MyFixed" is found at 2 and stays deletable, as does a name without the word.
    return name.find(kFixed) != 0;
  }
  std::uint32_t isDeletedWithParent(const tStorageSessionReaderWithLock& view, const tSSGUID&,
                                    const tSSGUID& child, tStatus2& status) const override {
    // The child's own name decides; the parent plays no part.
    return isDeletable(view, child, status);
  }
  std::uint32_t isOnDiscoverableBus(const tStorageSessionReaderWithLock&, const tPropertyBag&,
                                    tStatus2&) const override {
    return 0;
  }
  std::uint32_t isOnDiscoverableBus(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                    tStatus2&) const override {
    return 0;
  }
  std::uint32_t isCompatibleWithProperties(const tStorageSessionReaderWithLock&, const tPropertyBag&,
                                           const tSSGUID&, tStatus2&) const override {
    return 1;
  }
  void getDigitizer(const tStorageSessionReaderWithLock&, const tSSGUID&, tSSGUID& digitizer,
                    tStatus2&) const override {
    digitizer = {};
  }
  std::uint32_t getNumberOfConnectorsForAccessories(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                                    tStatus2&) const override {
    return 0;
  }
  void getSupportedClassIDs(const tStorageSessionReaderWithLock&, const tSSGUID&, std::uint32_t,
                            tNameList& names, tStatus2&) const override {
    names.clear();
  }
  /// A channel is affected when its device changed.
  void appendObjectsAffectedByChanges(const tStorageSessionReaderWithLock& view, tStorageClass changedClass,
                                      const tGUIDSet& changed, tGUIDSet& affected,
                                      tStatus2& status) const override {
    // Only the channel reader answers, and only to changed devices; otherwise the set stays as it
    // is.
    if (_class != tStorageClass::Channel || changedClass != tStorageClass::Device) return;
    for (const tSSGUID& device : changed) {
      tGUIDList channels;
      view.getChildren(device, channels, status);
      // Inserting into a set keeps earlier entries and takes in a channel once, even if several
      // changed devices lead to it.
      affected.insert(channels.begin(), channels.end());
    }
  }
  /// A changed device is synchronised.
  void appendObjectsAffectedByChangesFirstPass(const tStorageSessionReaderWithLock&,
                                               tStorageClass changedClass, const tGUIDSet& changed,
                                               tGUIDSet& objects, tStatus2&) const override {
    // Both tests are needed: the first silences the readers of other classes, the second makes the
    // device reader ignore changes to anything else.
    if (_class == tStorageClass::Device && changedClass == tStorageClass::Device)
      objects.insert(changed.begin(), changed.end());
  }
  /// Devices whose names start with kDriver wait for their drivers.
  std::uint32_t needsPostSaveAction(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                    tStatus2& status) const override {
    tCaseInsensitiveWString name;
    view.getName(object, name, status);
    return _class == tStorageClass::Device && name.find(kDriver) == 0;
  }

 private:
  tStorageClass _class;
};

// Holds no object data. Changes go through the writer passed to each call, so one instance can
// serve several sessions.
class tTestWriter final : public iStorageSessionClassWriter {
 public:
  explicit tTestWriter(tStorageClass storageClass) : _class(storageClass) {}
  tStorageClass storageClass() const { return _class; }

  void setName(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
               const tCaseInsensitiveWString& name, tStatus2& status) const override {
    // Uses the same attribute lookup as the fixture's named(), so a rename overwrites the name the
    // object was created with.
    writer.setAttributeString(object, nameAttribute(_class), name, status);
  }
  /// Channels rewrite the device part of their physical channel.
  void updateForRenamedObject(tStorageSessionWriterWithLock& writer, const tSSGUID& object,
                              const tCaseInsensitiveWString& oldName, const tCaseInsensitiveWString& newName,
                              std::uint32_t, tStatus2& status) const override {
    // Counted ahead of the early returns, so the number stands for calls and not for channels
    // rewritten.
    ++rules().renameUpdates;
    // With an empty old name the prefix would shrink to "/" and fit paths that belong to no
    // renamed device.
    if (_class != tStorageClass::Channel || oldName.empty()) return;
    // The object is the renamed one, which need not be of this writer's class: the channel writer
    // acts when a device is renamed.
    if (writer.getStorageClassForObject(object, status) != tStorageClass::Device) return;
    std::vector<tSSGUID> channels;
    writer.appendObjectsForStorageClass(tStorageClass::Channel, channels, status);
    for (const tSSGUID& channel : channels) {
      tStatus2 reading;
      tCaseInsensitiveWString physical;
      writer.getAttributeString(channel, 10702, physical, reading);
      // Channels on other devices and channels whose attribute can't be read are passed over; the
      // local status keeps such a read failure from the caller.
      if (reading.isFatal() || physical.find(oldName + u"/") != 0) continue;
      // The slash survives from the old text: renaming Dev1 to Rig cuts four characters off
      // "Dev1/ai0", and "Rig" plus "/ai0" gives "Rig/ai0".
      writer.setAttributeString(channel, 10702, newName + physical.view().substr(oldName.size()), status);
    }
  }
  void autoSelectSimulationFlag(tStorageSessionWriterWithLock&, const tSSGUID&, tStatus2&) const override {}
  void updateForDeletedObject(tStorageSessionWriterWithLock&, const tSSGUID&, tStatus2&) const override {}

 private:
  tStorageClass _class;
};

/// An in-memory back end whose additions fail from the n-th on, or whose commit fails.
class tFailingAccessor final : public tStorageAccessorInMemory {
 public:
  using tStorageAccessorInMemory::tStorageAccessorInMemory;
  void commit(tStatus2& status) override {
    // A status that is already fatal goes on to the base class, so the injected error does not
    // replace an earlier one. When the error is injected, the base commit is not run.
    if (status.isNotFatal() && failCommit) return raise(status, kErrorStorageContentsUnreadable);
    tStorageAccessorInMemory::commit(status);
  }
  bool failCommit = false;
  tSSGUID addObject(tStorageClass storageClass, const tPropertyBag& properties, tStatus2& status) override {
    // Returns before the counter, so additions attempted with a fatal status are not counted.
    if (status.isFatal()) return {};
    // Zero turns the failure off and, by short-circuit, the counting too. With failFrom at 3 and
    // adds at 0, two additions succeed, and the third and all later ones fail.
    if (failFrom && ++adds >= failFrom) {
      raise(status, kErrorOutOfMemory);
      return {};
    }
    return tStorageAccessorInMemory::addObject(storageClass, properties, status);
  }
  // Counts failed additions too; a test that sets failFrom again resets this to 0 to start a new
  // count.
  int adds = 0;
  int failFrom = 0;
};

/// Registers the stand-ins for every stored class in place of the library's readers and writers, which
/// come back afterwards, and opens sessions of in-memory stores through the broker.
class tViewFixture : public testing::Test {
 protected:
  void SetUp() override {
    tStatus2 status;
    std::vector<tStorageClass> classes;
    nStorageClassStaticQueries::appendHardwareStorageClasses(classes, status);
    // Scales, tasks and channels are not hardware, so they are added to the library's list by
    // hand.
    classes.insert(classes.end(), {tStorageClass::Scale, tStorageClass::Task, tStorageClass::Channel});
    unregisterClassReadersAndWriters();
    registerOwnReaders();
    for (tStorageClass storageClass : classes) {
      _readers.push_back(std::make_unique<tTestReader>(storageClass));
      _writers.push_back(std::make_unique<tTestWriter>(storageClass));
      // The registry gets a raw pointer while the vector keeps ownership. The unique_ptr keeps the
      // address valid when the vector grows.
      registerClassReader(storageClass, _readers.back().get());
      registerClassWriter(storageClass, _writers.back().get());
    }
  }
  void TearDown() override {
    tStatus2 status;
    // Sessions go first, while the readers and writers are still registered. There is one release
    // for each session() call, so a session fetched twice is released twice.
    for (iStorageSession* session : _sessions)
      tStorageSessionBuilderAndBroker::releaseSession(session, status);
    for (const auto& reader : _readers) registerClassReader(reader->storageClass(), nullptr);
    for (const auto& writer : _writers) registerClassWriter(writer->storageClass(), nullptr);
    registerClassReadersAndWriters();
  }

  /// Readers of a test that go in before the stand-ins (the first reader of a class stays).
  virtual void registerOwnReaders() {}

  /// The shared session of in-memory store `id`.
  iStorageSession* session(std::uint32_t id = 1) {
    tStatus2 status;
    // The id makes up the store's GUID: equal ids lead to the same store, different ids give a
    // test separate stores.
    tInMemoryStorageURL url(tSSGUID{id}, u"127.0.0.1", status);
    iStorageSession* shared = tStorageSessionBuilderAndBroker::getSession(url, status);
    EXPECT_EQ(status.code, 0);
    // TearDown does the release, so the test must not. The vector has no lock; other threads fetch
    // sessions from the broker and release them themselves.
    _sessions.push_back(shared);
    return shared;
  }
  static tPropertyBag named(tStorageClass storageClass, std::u16string_view name) {
    tStatus2 status;
    tPropertyBag bag;
    bag.setValue(nameAttribute(storageClass), tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(name)),
                 status);
    return bag;
  }
  // A physical channel such as "Dev1/ai0" makes the channel a child of the device named Dev1.
  static tPropertyBag channelOn(std::u16string_view name, std::u16string_view physical) {
    tStatus2 status;
    tPropertyBag bag = named(tStorageClass::Channel, name);
    bag.setValue(10702, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(physical)), status);
    return bag;
  }
  static std::vector<std::u16string> names(const tStorageSessionReaderWithLock& view,
                                           tStorageClass storageClass) {
    tStatus2 status;
    std::vector<tCaseInsensitiveWString> found;
    view.appendObjectNamesForStorageClass(storageClass, found, status);
    // Fails the calling test on any non-zero code, so a warning counts as well as an error.
    EXPECT_EQ(status.code, 0);
    std::vector<std::u16string> plain;
    for (const auto& name : found) plain.push_back(name.str());
    return plain;
  }

  std::vector<std::unique_ptr<tTestReader>> _readers;
  std::vector<std::unique_ptr<tTestWriter>> _writers;
  std::vector<iStorageSession*> _sessions;
};

}  // namespace nTest
