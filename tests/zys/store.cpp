// The configuration store through its entry points, loaded by name as its clients load it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "os/loader.h"
#include "qwms/zys/zysStore.h"
#include "support/home.h"
#include "zys/interfaces.h"

namespace {

using namespace nZYS;

// The base class of the devices. The tests create objects of the product class below and find them
// by querying for this one.
constexpr tSSGUID kDeviceClass{0xFD0CEC60, 0x8263, 0x383F, {0xD0, 0xAF, 0xC3, 0x36, 0x97, 0x15, 0x49, 0x9C}};
constexpr tSSGUID kPCIProduct{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
constexpr tSSGUID kCategoryCapability{
    0xFD801972, 0x8843, 0x3BC0, {0x84, 0x9E, 0xB0, 0xC5, 0x19, 0x72, 0xF4, 0x36}};
constexpr tTag kName = 0xB8C00032;
constexpr tTag kCounter = 0x58C00099;

// Owns one reference and gives it back at the end of its scope; an empty one does nothing. The
// pointer is filled through `out()` or `any()`, which do not release an earlier value, so each
// object is filled once. It must not be copied, since both copies would release the same
// reference.
template <class T>
struct tRef {
  T* p = nullptr;
  ~tRef() {
    if (p) p->release();
  }
  T** out() { return &p; }
  // For calls such as `queryInterface`, which return any interface through an untyped pointer.
  void** any() { return reinterpret_cast<void**>(&p); }
};

tGetConfiguration entry() {
  std::string error;
  // The entry point is looked up by name on each call instead of being linked, so the loader's
  // search for the library is tested along with it.
  nOS::tLibrary library = nOS::loadLibrary("zys.dll", error);
  EXPECT_NE(library, nullptr) << error;
  return reinterpret_cast<tGetConfiguration>(nOS::findSymbol(library, "zysGetConfiguration", error));
}

/// This machine's store as a fresh transaction.
tResult openStorage(tRef<IzysStorage>& storage) {
  // The configuration is released on return, and the storage lives on through its own reference.
  // If the entry point fails, `storage` stays empty and can be destroyed as it is. A null host
  // means this machine.
  tRef<IzysConfiguration> configuration;
  tResult result = entry()(nullptr, 0, configuration.out());
  if (failed(result)) return result;
  return configuration.p->queryInterface(kIIDStorage, storage.any());
}

// Gives the IDs of all devices, or of those with the given name, as this storage sees them now,
// its own pending changes included. Several tests compare the result with a list in a fixed order,
// so the order matters too.
std::vector<tSSGUID> devices(IzysStorage& storage, const char16_t* name = nullptr) {
  tRef<IzysQuery> query;
  // Derived classes must be included: the devices are of the product class, and a query for the
  // device class alone would not match them.
  EXPECT_EQ(storage.createQuery(kDeviceClass, kQueryWithDerived, 0, query.out()), kOK);
  if (name) {
    EXPECT_EQ(query.p->addTextCondition(kName, name), kOK);
  }
  tRef<IzysIDEnumerator> found;
  EXPECT_EQ(storage.runQuery(query.p, found.out()), kOK);
  std::vector<tSSGUID> ids;
  tSSGUID batch[kBatchSize];
  // Reads batch by batch and appends only the `count` entries that were filled in. It stops at any
  // result but kOK and also at an empty batch, which keeps it from looping for ever.
  for (std::uint32_t count = 0; found.p->next(kBatchSize, batch, &count) == kOK && count;)
    ids.insert(ids.end(), batch, batch + count);
  return ids;
}

// The device is only pending in this storage until the caller saves. Its ID is known before that,
// and it stays in the transaction although the reference to it is released on return.
tSSGUID createDevice(IzysStorage& storage, const char16_t* name) {
  tRef<IzysObject> device;
  EXPECT_EQ(storage.createObject(kPCIProduct, 1, device.out()), kOK);
  EXPECT_EQ(device.p->setText(kName, name), kOK);
  tSSGUID id;
  device.p->getID(&id);
  return id;
}

/// Runs `body` in a child process and gives its exit code.
template <class Body>
int inChild(Body body) {
  pid_t child = fork();
  // The child leaves through `_exit`, so it runs neither the destructors nor the exit handlers
  // that it inherited from the test program. The body's result becomes the exit code and must fit
  // into 8 bits.
  if (child == 0) _exit(body());
  int status = 0;
  waitpid(child, &status, 0);
  // A child that was killed by a signal gives -1, which none of the bodies returns.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(Store, PendingChangesAreTheTransactionsOwnUntilSaved) {
  tRef<IzysStorage> writer, reader;
  ASSERT_EQ(openStorage(writer), kOK);
  ASSERT_EQ(openStorage(reader), kOK);
  tSSGUID id = createDevice(*writer.p, u"Dev1");
  // The writer sees its pending device at once; the other transaction and the other process below
  // do not.
  EXPECT_EQ(devices(*writer.p), std::vector<tSSGUID>{id});
  EXPECT_TRUE(devices(*reader.p).empty());
  EXPECT_EQ(inChild([] {
              tRef<IzysStorage> other;
              return openStorage(other) == kOK && devices(*other.p).empty() ? 0 : 1;
            }),
            0);

  ASSERT_EQ(writer.p->save(0, nullptr), kOK);
  // The reader was opened before the save and still sees the device, because outside a read
  // section it reads the current state.
  EXPECT_EQ(devices(*reader.p), std::vector<tSSGUID>{id});
  // Text matches without regard to case; the class and its hardware object came with creation.
  EXPECT_EQ(inChild([id] {
              // Each step returns a number of its own, so the exit code tells which one failed.
              tRef<IzysStorage> other;
              if (openStorage(other) != kOK || devices(*other.p, u"DEV1") != std::vector<tSSGUID>{id})
                return 1;
              tRef<IzysObject> device, type, hardware;
              tSSGUID classID;
              if (other.p->getObject(id, device.out()) != kOK || device.p->getClass(type.out()) != kOK)
                return 2;
              type.p->getID(&classID);
              if (classID != kPCIProduct) return 3;
              // The pointer is checked as well as the result, because a reference that is not set
              // also reads as kOK, with null.
              return device.p->getReference(0x20C00012, hardware.out()) == kOK && hardware.p ? 0 : 4;
            }),
            0);
}

TEST(Store, AReadSectionReadsOneSnapshotUntilRefreshedOrLeft) {
  tRef<IzysStorage> reader, writer;
  ASSERT_EQ(openStorage(reader), kOK);
  ASSERT_EQ(openStorage(writer), kOK);
  tRef<IzysReadSection> section;
  // The section belongs to the storage it was asked from; the writer's storage is not bound by it.
  ASSERT_EQ(reader.p->queryInterface(kIIDReadSection, section.any()), kOK);
  const tSSGUID first = createDevice(*writer.p, u"Dev1");
  ASSERT_EQ(writer.p->save(0, nullptr), kOK);

  ASSERT_EQ(section.p->enter(), kOK);
  // Entered twice, so two leaves are needed. The end of the test relies on this to tell the inner
  // leave from the outermost one.
  ASSERT_EQ(section.p->enter(), kOK);
  EXPECT_EQ(devices(*reader.p), std::vector<tSSGUID>{first});
  const tSSGUID second = createDevice(*writer.p, u"Dev2");
  ASSERT_EQ(writer.p->save(0, nullptr), kOK);
  // Another storage's save stays out of the snapshot, also for objects opened by ID.
  EXPECT_EQ(devices(*reader.p), std::vector<tSSGUID>{first});
  tRef<IzysObject> missing;
  // Opening by ID follows the same snapshot as the queries: the second device is saved, yet
  // unknown here.
  EXPECT_EQ(reader.p->getObject(second, missing.out()), kUnknownObject);
  // The section's own changes show, pending and saved, and its save sees the other's save.
  const tSSGUID own = createDevice(*reader.p, u"Dev3");
  // Dev2 is missing although it was saved before Dev3 was created. Once the reader saves, the
  // snapshot moves on and the list becomes first, second, own.
  EXPECT_EQ(devices(*reader.p), (std::vector<tSSGUID>{first, own}));
  ASSERT_EQ(reader.p->save(0, nullptr), kOK);
  EXPECT_EQ(devices(*reader.p), (std::vector<tSSGUID>{first, second, own}));

  // A pending deletion hides a stored object from the snapshot until reverted.
  ASSERT_EQ(reader.p->deleteObject(first, nullptr), kOK);
  EXPECT_EQ(devices(*reader.p), (std::vector<tSSGUID>{second, own}));
  ASSERT_EQ(reader.p->revert(), kOK);
  EXPECT_EQ(devices(*reader.p), (std::vector<tSSGUID>{first, second, own}));

  // Reads a name through the reader's storage; a failure or an unset name gives an empty string. A
  // new object is opened on each call, so the answer reflects the snapshot at that moment.
  auto name = [&](const tSSGUID& id) {
    tRef<IzysObject> object;
    char16_t* text = nullptr;
    std::u16string result;
    if (reader.p->getObject(id, object.out()) == kOK && object.p->getText(kName, &text) == kOK && text)
      result = text;
    // The text was allocated for the caller, who must free it. It has been copied by now, and the
    // call is also reached with null when nothing was read.
    zysTaskMemFree(text);
    return result;
  };
  EXPECT_EQ(name(first), u"Dev1");
  {
    tRef<IzysObject> renamed;
    ASSERT_EQ(writer.p->getObject(first, renamed.out()), kOK);
    ASSERT_EQ(renamed.p->setText(kName, u"Renamed"), kOK);
  }
  const tSSGUID third = createDevice(*writer.p, u"Dev4");
  ASSERT_EQ(writer.p->save(0, nullptr), kOK);
  // Still the three devices from before: neither the new one nor the new name gets in until the
  // refresh below, which brings both.
  EXPECT_EQ(devices(*reader.p).size(), 3u);
  EXPECT_EQ(name(first), u"Dev1");
  ASSERT_EQ(section.p->refresh(), kOK);
  EXPECT_EQ(devices(*reader.p), (std::vector<tSSGUID>{first, second, own, third}));
  EXPECT_EQ(name(first), u"Renamed");

  // An inner leave keeps the snapshot; the outermost one ends it.
  const tSSGUID fourth = createDevice(*writer.p, u"Dev5");
  ASSERT_EQ(writer.p->save(0, nullptr), kOK);
  ASSERT_EQ(section.p->leave(), kOK);
  // Dev5 is saved but stays hidden after the first leave, so 4 devices are seen. The second leave
  // ends the snapshot and the count becomes 5.
  EXPECT_EQ(devices(*reader.p).size(), 4u);
  ASSERT_EQ(section.p->leave(), kOK);
  EXPECT_EQ(devices(*reader.p).size(), 5u);
  // The newest device comes last, as in the ordered lists above.
  EXPECT_EQ(devices(*reader.p).back(), fourth);
  // Outside a section every read is live again.
  createDevice(*writer.p, u"Dev6");
  ASSERT_EQ(writer.p->save(0, nullptr), kOK);
  // Dev6 shows up with no refresh, unlike the saves that were made inside the section.
  EXPECT_EQ(devices(*reader.p).size(), 6u);
}

TEST(Store, RevertDropsCreationsAndDeletions) {
  tRef<IzysStorage> storage;
  ASSERT_EQ(openStorage(storage), kOK);
  // This device is saved, while the later creation and deletion stay pending, so the revert has
  // one change of each sort to undo.
  tSSGUID kept = createDevice(*storage.p, u"Dev1");
  ASSERT_EQ(storage.p->save(0, nullptr), kOK);
  createDevice(*storage.p, u"Dev2");
  ASSERT_EQ(storage.p->deleteObject(kept, nullptr), kOK);
  // The query by name already respects the pending deletion; otherwise the revert below would
  // prove nothing.
  EXPECT_TRUE(devices(*storage.p, u"Dev1").empty());
  ASSERT_EQ(storage.p->revert(), kOK);
  EXPECT_EQ(devices(*storage.p), std::vector<tSSGUID>{kept});
}

// Nothing is saved in this test, so the rules for deleting must hold within the pending
// transaction.
TEST(Store, DeletingAnObjectTakesWhatItOwnsAndClearsReferences) {
  tRef<IzysStorage> storage;
  ASSERT_EQ(openStorage(storage), kOK);
  tRef<IzysObject> device, hardware, other;
  ASSERT_EQ(storage.p->createObject(kPCIProduct, 1, device.out()), kOK);
  // Nobody created this hardware object: it came with the device and is owned by it.
  ASSERT_EQ(device.p->getReference(0x20C00012, hardware.out()), kOK);
  ASSERT_EQ(storage.p->createObject(kPCIProduct, 1, other.out()), kOK);
  // The other device points at the first one in two ways, by a single reference and by an entry in
  // a list, because the deletion has to clear both.
  ASSERT_EQ(other.p->setReference(0x20C00077, device.p), kOK);
  ASSERT_EQ(other.p->appendReference(0xEEC00077, device.p), kOK);
  tSSGUID deviceID, hardwareID;
  device.p->getID(&deviceID);
  hardware.p->getID(&hardwareID);
  ASSERT_EQ(storage.p->deleteObject(deviceID, nullptr), kOK);
  tRef<IzysObject> gone;
  EXPECT_EQ(storage.p->getObject(hardwareID, gone.out()), kUnknownObject);
  tRef<IzysObject> reference;
  // A reference to a deleted object reads as kOK with null, the same as one that was never set; it
  // is not a failure.
  EXPECT_EQ(other.p->getReference(0x20C00077, reference.out()), kOK);
  EXPECT_EQ(reference.p, nullptr);
  std::uint32_t count = 0;
  // With a null buffer the call only tells the count, which is 0 now that the list's one entry is
  // gone.
  EXPECT_EQ(other.p->getReferenceList(0xEEC00077, &count, nullptr), kOK);
  EXPECT_EQ(count, 0u);
}

TEST(Store, PropertiesReadBackByKindAndUnwrittenOnesAreEmpty) {
  tRef<IzysStorage> storage;
  ASSERT_EQ(openStorage(storage), kOK);
  tRef<IzysObject> device;
  ASSERT_EQ(storage.p->createObject(kPCIProduct, 1, device.out()), kOK);
  // The variables start with values that differ from the expected ones, so an empty property must
  // really be written out as 0 or null. The pointer value 1 is only a mark and is never followed.
  std::int32_t i = 7;
  std::uint32_t u = 7;
  char16_t* text = reinterpret_cast<char16_t*>(1);
  EXPECT_EQ(device.p->getI32(0x5AC00001, &i), kOK);
  EXPECT_EQ(device.p->getU32(0x58C00001, &u), kOK);
  EXPECT_EQ(device.p->getText(0xB8C00001, &text), kOK);
  EXPECT_EQ(i, 0);
  EXPECT_EQ(u, 0u);
  EXPECT_EQ(text, nullptr);
  // A property has a fixed kind. This one was just read as text, so writing a number to it is
  // refused.
  EXPECT_EQ(device.p->setU32(0xB8C00001, 1), kWrongKind);

  // The second text is not plain ASCII, so a loss in conversion would show.
  const char16_t* names[] = {u"a", u"\u00e9"};
  ASSERT_EQ(device.p->setTextList(0xE2C08001, 2, names), kOK);
  const double values[] = {1.5, -2};
  ASSERT_EQ(device.p->setF64List(0xE2C06001, 2, values), kOK);
  ASSERT_EQ(device.p->setI32(0x5AC00001, -5), kOK);
  ASSERT_EQ(storage.p->save(0, nullptr), kOK);

  // Read through a storage opened after the save, so the values come from the store and not from
  // the object that set them.
  tRef<IzysStorage> fresh;
  ASSERT_EQ(openStorage(fresh), kOK);
  tSSGUID id;
  device.p->getID(&id);
  tRef<IzysObject> again;
  ASSERT_EQ(fresh.p->getObject(id, again.out()), kOK);
  EXPECT_EQ(again.p->getI32(0x5AC00001, &i), kOK);
  EXPECT_EQ(i, -5);
  std::uint32_t count = 0;
  // Lists are read in two steps: a null buffer gives the count, then a buffer of that size is
  // filled. On the second call `count` says how much room there is.
  ASSERT_EQ(again.p->getTextList(0xE2C08001, &count, nullptr), kOK);
  ASSERT_EQ(count, 2u);
  char16_t* read[2];
  ASSERT_EQ(again.p->getTextList(0xE2C08001, &count, read), kOK);
  EXPECT_EQ(std::u16string(read[1]), u"\u00e9");
  // Each text of the list is an allocation of its own and is freed separately.
  zysTaskMemFree(read[0]);
  zysTaskMemFree(read[1]);
  double doubles[2];
  // Here the size is known, so the room is stated directly and the counting call is left out.
  count = 2;
  ASSERT_EQ(again.p->getF64List(0xE2C06001, &count, doubles), kOK);
  EXPECT_EQ(doubles[0], 1.5);
  EXPECT_EQ(doubles[1], -2);
}

TEST(Store, ClassObjectsCarryTheCataloguesCapabilityObjectsAndRelations) {
  tRef<IzysStorage> storage;
  ASSERT_EQ(openStorage(storage), kOK);
  tRef<IzysObject> product, base;
  // Classes are opened by ID like other objects, so the same interface can describe them.
  ASSERT_EQ(storage.p->getObject(kPCIProduct, product.out()), kOK);
  ASSERT_EQ(product.p->getBaseClass(base.out()), kOK);
  tSSGUID baseID;
  base.p->getID(&baseID);
  EXPECT_EQ(baseID, kDeviceClass);
  std::uint32_t kind = 0, flag = 1;
  // This is the reference through which the tests above reach the hardware object. The class
  // declares it as single and owned, which is why the hardware goes when its device is deleted.
  EXPECT_EQ(product.p->getRelation(0x20C00012, &kind, &flag), kOK);
  EXPECT_EQ(kind, kRelationSingle);
  EXPECT_EQ(flag, kRelationOwned);
  // Room for one entry; the count that comes back must also be 1.
  std::uint32_t count = 1;
  IzysObject* capability = nullptr;
  ASSERT_EQ(product.p->getReferenceList(0xEEC00014, &count, &capability), kOK);
  ASSERT_EQ(count, 1u);
  tRef<IzysObject> held, type;
  // The list call returned a reference in a plain pointer. Storing it here makes sure that it is
  // released.
  held.p = capability;
  ASSERT_EQ(capability->getClass(type.out()), kOK);
  tSSGUID capabilityClass;
  type.p->getID(&capabilityClass);
  EXPECT_EQ(capabilityClass, kCategoryCapability);
  std::int32_t category = 0;
  EXPECT_EQ(capability->getI32(0x5AC00016, &category), kOK);
  EXPECT_EQ(category, 14);
  // A class object belongs to the catalogue, so a write is refused even though the kind of the
  // property fits.
  EXPECT_EQ(product.p->setU32(0x58C00001, 1), kReadOnlyObject);
  tRef<IzysObject> unknown;
  EXPECT_EQ(storage.p->getObject(tSSGUID{}, unknown.out()), kUnknownObject);
}

TEST(Store, WriteSectionIsExclusiveAcrossHoldersAndProcesses) {
  tRef<IzysStorage> storage;
  ASSERT_EQ(openStorage(storage), kOK);
  tRef<IzysSynchronisation> first, second;
  ASSERT_EQ(storage.p->queryInterface(kIIDSynchronisation, first.any()), kOK);
  // Two section objects from one storage. They are separate holders, so being in the same process
  // gives the second no share in what the first was granted.
  ASSERT_EQ(storage.p->queryInterface(kIIDSynchronisation, second.any()), kOK);
  std::uint32_t granted = 0;
  ASSERT_EQ(first.p->isGranted(&granted), kOK);
  EXPECT_EQ(granted, 1u);
  ASSERT_EQ(second.p->isGranted(&granted), kOK);
  EXPECT_EQ(granted, 0u);
  auto childGranted = [] {
    tRef<IzysStorage> other;
    tRef<IzysSynchronisation> section;
    // Starts at 2, which is neither answer. The lambda also returns 2 if the store cannot be
    // opened, so the parent can tell a problem from a plain refusal.
    std::uint32_t flag = 2;
    if (openStorage(other) != kOK || other.p->queryInterface(kIIDSynchronisation, section.any()) != kOK)
      return 2;
    section.p->isGranted(&flag);
    return static_cast<int>(flag);
  };
  EXPECT_EQ(inChild(childGranted), 0);
  // After `done` the section is free although the object still exists. The earlier request of
  // `second` does not reserve it either: the child is granted it.
  ASSERT_EQ(first.p->done(), kOK);
  EXPECT_EQ(inChild(childGranted), 1);
}

// A write section whose lock file cannot be made is refused, never left to be waited for as if
// another holder had it.
TEST(Store, WriteSectionWhoseLockCannotBeMadeIsRefused) {
  tRef<IzysStorage> storage;
  ASSERT_EQ(openStorage(storage), kOK);
  tRef<IzysSynchronisation> section;
  ASSERT_EQ(storage.p->queryInterface(kIIDSynchronisation, section.any()), kOK);
  // The folder goes after the section object was made but before it is first asked, so the lock
  // file has nowhere to be created.
  std::filesystem::remove_all(nTest::home() / "zys");
  // Neither 0 nor 1, so the 0 checked below must have been written by the refused call.
  std::uint32_t granted = 2;
  EXPECT_EQ(section.p->isGranted(&granted), kReadOnly);
  EXPECT_EQ(granted, 0u);
}

// A process killed at any moment of its saves leaves one save whole or the one before: every object
// holds the counter of the same save. The store stays usable at once.
TEST(Store, KilledSaverLeavesOldOrNewStateAndBlocksNobody) {
  constexpr int kObjects = 20;
  {
    tRef<IzysStorage> storage;
    ASSERT_EQ(openStorage(storage), kOK);
    // Saved before the rounds start, so that each child finds the same 20 objects to change.
    for (int i = 0; i < kObjects; ++i) createDevice(*storage.p, u"Saved");
    ASSERT_EQ(storage.p->save(0, nullptr), kOK);
  }
  for (int round = 0; round < 5; ++round) {
    int ready[2];
    // The child writes one byte after each save, which lets the parent count saves instead of
    // guessing by time.
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
      tRef<IzysStorage> storage;
      if (openStorage(storage) != kOK) _exit(1);
      std::vector<tSSGUID> ids = devices(*storage.p);
      tRef<IzysSynchronisation> section;
      // The child holds the write section when it is killed, so the parent can check afterwards
      // that a dead holder keeps nobody out.
      storage.p->queryInterface(kIIDSynchronisation, section.any());
      std::uint32_t granted = 0;
      section.p->isGranted(&granted);
      // Each turn gives all objects the same counter and then saves once. Two different counters
      // in the store would mean that only part of a save arrived. The loop has no end; the kill is
      // its only way out.
      for (std::uint32_t counter = 1;; ++counter) {
        for (const tSSGUID& id : ids) {
          tRef<IzysObject> object;
          storage.p->getObject(id, object.out());
          object.p->setU32(kCounter, counter);
        }
        storage.p->save(0, nullptr);
        (void)!write(ready[1], "x", 1);
      }
    }
    // The kill lands after a different number of saves each round, mostly in the middle of one.
    char byte;
    // Waits for 2, 5, 8, 11 and 14 saves in rounds 0 to 4.
    for (int saves = 0; saves < 2 + 3 * round; ++saves) ASSERT_EQ(read(ready[0], &byte, 1), 1);
    kill(child, SIGKILL);
    // Waiting makes sure that the process is really gone, and with it the files and locks that it
    // had open, before the store is opened again.
    waitpid(child, nullptr, 0);
    close(ready[0]);
    close(ready[1]);

    tRef<IzysStorage> storage;
    ASSERT_EQ(openStorage(storage), kOK);
    std::vector<tSSGUID> ids = devices(*storage.p);
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(kObjects));
    // A set keeps each value once, so a size of 1 means that all 20 objects carry the counter of
    // one save.
    std::set<std::uint32_t> counters;
    for (const tSSGUID& id : ids) {
      tRef<IzysObject> object;
      ASSERT_EQ(storage.p->getObject(id, object.out()), kOK);
      std::uint32_t counter = 0;
      object.p->getU32(kCounter, &counter);
      counters.insert(counter);
    }
    EXPECT_EQ(counters.size(), 1u) << "round " << round;
    tRef<IzysSynchronisation> section;
    ASSERT_EQ(storage.p->queryInterface(kIIDSynchronisation, section.any()), kOK);
    std::uint32_t granted = 0;
    section.p->isGranted(&granted);
    // Granted at the first request, with no waiting and no repair step.
    EXPECT_EQ(granted, 1u);
    createDevice(*storage.p, u"After");
    EXPECT_EQ(storage.p->save(0, nullptr), kOK);
    // A revert after a successful save has nothing pending to drop, so the device must still be
    // found below.
    storage.p->revert();
    tRef<IzysObject> after;
    std::vector<tSSGUID> added = devices(*storage.p, u"After");
    ASSERT_EQ(added.size(), 1u);
    // Removed and saved again so that the next round starts with exactly 20 objects.
    ASSERT_EQ(storage.p->deleteObject(added.front(), nullptr), kOK);
    ASSERT_EQ(storage.p->save(0, nullptr), kOK);
  }
}

TEST(Store, DamagedOrUnwritableStoreFailsAndIsNeverReplaced) {
  std::filesystem::path folder = nTest::home() / "zys";
  std::filesystem::create_directories(folder);
  const std::string garbage(4096, 'x');
  // The temporary stream is closed at the end of the statement, so the content is in the file
  // before the store is opened.
  std::ofstream(folder / "local.zys") << garbage;
  tRef<IzysStorage> storage;
  EXPECT_EQ(openStorage(storage), kDamaged);
  std::ifstream kept(folder / "local.zys");
  std::string content((std::istreambuf_iterator<char>(kept)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, garbage);

  // A folder where the store file should be cannot be written as one.
  std::filesystem::remove(folder / "local.zys");
  std::filesystem::create_directories(folder / "local.zys");
  tRef<IzysStorage> blocked;
  // Only a failure is asked for, not a particular code, because several reasons could be given for
  // a folder in the file's place.
  EXPECT_TRUE(failed(openStorage(blocked)));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "local.zys"));
}

TEST(Store, StoreWithDamagedPagesFailsToOpenAndIsKept) {
  std::filesystem::path file = nTest::home() / "zys" / "local.zys";
  {
    tRef<IzysStorage> storage;
    ASSERT_EQ(openStorage(storage), kOK);
    // Enough devices with long names to spread over several pages; the size check below makes sure
    // of it.
    for (int i = 0; i < 200; ++i) createDevice(*storage.p, u"A device with a name long enough to fill pages");
    ASSERT_EQ(storage.p->save(0, nullptr), kOK);
  }
  // The header and the schema on the first page stay whole; the pages of the objects do not.
  std::string content;
  {
    std::ifstream in(file, std::ios::binary);
    content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  // More than three pages of 4096 bytes, so there are pages after the first one to damage.
  ASSERT_GT(content.size(), 3 * 4096u);
  // Starts at the second page and changes every seventh byte. The new value depends on the
  // position: the byte at 4096 becomes 0 and the one at 4103 becomes 217. The pages are damaged
  // throughout, but the file keeps its length.
  for (std::size_t at = 4096; at < content.size(); at += 7) content[at] = static_cast<char>(at * 31);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << content;

  tRef<IzysStorage> storage;
  EXPECT_EQ(openStorage(storage), kDamaged);
  std::ifstream kept(file, std::ios::binary);
  // The refused file must be the damaged one byte for byte, neither repaired nor made anew.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), content);
}

TEST(Store, AHeaderWithADamagedFreeListIsRefusedBeforeAnythingIsWritten) {
  // A store header whose free list names a page that is not there: the file must stay as it is.
  const unsigned char bytes[] = {
      0x53, 0x51, 0x4c, 0x69, 0x74, 0x65, 0x20, 0x66, 0x6f, 0x72, 0x6d, 0x61, 0x74, 0x20, 0x33, 0x00, 0x10,
      0x00, 0x02, 0x00, 0x00, 0x40, 0x20, 0x20, 0x00, 0x00, 0x44, 0x0d, 0x53, 0x51, 0x4c, 0x69, 0x74, 0x65,
      0x20, 0x66, 0x10, 0x00, 0x02, 0x02, 0x00, 0x40, 0x20, 0x20, 0x00, 0x00, 0x00, 0x00, 0x0d, 0x00, 0x00,
      0x00, 0x00, 0x0c, 0xaa, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00, 0x74, 0x00, 0x00, 0x00,
      0x00, 0x44, 0x0d, 0x53, 0x51, 0x4c, 0x69, 0x74, 0x02, 0x65, 0x20, 0x66, 0x6f, 0x72, 0x6d, 0x61, 0x74,
      0x20, 0x33, 0x00, 0x10, 0x00, 0x00, 0x00, 0x0d, 0x00, 0x00, 0x00, 0x00, 0x0c, 0xaa, 0x00, 0x0d};
  // Built with an explicit length, because the bytes contain zeros and a plain C string would end
  // at the first one.
  const std::string content(reinterpret_cast<const char*>(bytes), sizeof bytes);
  std::filesystem::path file = nTest::home() / "zys" / "local.zys";
  // No store has been opened yet in this test, so the folder has to be made first.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << content;
  tRef<IzysStorage> storage;
  EXPECT_EQ(openStorage(storage), kDamaged);
  std::ifstream kept(file, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), content);
}

// Reads the whole file in binary, so that two states can be compared byte for byte. A file that
// cannot be opened gives an empty string.
std::string contentOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Runs statements on the store file directly, as another program could.
void alterStoreFile(const std::filesystem::path& file, const char* sql) {
  sqlite3* database = nullptr;
  // A failed assertion leaves only this helper, not the test that called it.
  ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(database, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  // Freeing null is allowed, so this line also serves the case without an error.
  sqlite3_free(error);
  sqlite3_close(database);
}

TEST(Store, AFileWithSchemaEntriesThatTheStoreDidNotMakeIsRefusedAndKept) {
  const std::filesystem::path file = nTest::home() / "zys" / "local.zys";
  // Each case adds one kind of schema entry and leaves the stored objects alone, so the schema is
  // the only reason to refuse the file.
  const struct {
    const char* what;
    const char* sql;
  } cases[] = {
      {"a deleting trigger",
       "CREATE TRIGGER wipe AFTER INSERT ON properties BEGIN DELETE FROM properties; END;"},
      {"a recursive trigger",
       "PRAGMA recursive_triggers = ON; CREATE TRIGGER again AFTER INSERT ON objects BEGIN "
       "INSERT INTO objects VALUES (randomblob(16), NEW.class, NEW.sequence + 1); END;"},
      {"a view", "CREATE VIEW everything AS SELECT * FROM properties;"},
      {"a table", "CREATE TABLE extra(x);"},
      {"an index", "CREATE INDEX byValue ON properties(value);"},
  };
  for (const auto& [what, sql] : cases) {
    // Each case starts without a store, so an entry from the case before cannot cause the refusal.
    std::filesystem::remove_all(file.parent_path());
    {
      tRef<IzysStorage> storage;
      ASSERT_EQ(openStorage(storage), kOK);
      createDevice(*storage.p, u"Dev1");
      ASSERT_EQ(storage.p->save(0, nullptr), kOK);
    }
    alterStoreFile(file, sql);
    // Taken after the change: the refused file must keep the foreign entry, not go back to its
    // earlier state.
    const std::string before = contentOf(file);
    tRef<IzysStorage> storage;
    EXPECT_EQ(openStorage(storage), kDamaged) << what;
    nQWMS100::tStatus2 status;
    // The broker must refuse too, with null and an error in the status, because sessions reach the
    // store through it and not through the entry point.
    EXPECT_EQ(nQWMS100::tZYSStorageBroker::createStorage(nQWMS100::tURL(), status), nullptr) << what;
    EXPECT_EQ(status.code, -229771) << what;
    EXPECT_EQ(contentOf(file), before) << what;
  }
  // SQLite's own statistics tables are no stranger's work.
  std::filesystem::remove_all(file.parent_path());
  {
    tRef<IzysStorage> storage;
    ASSERT_EQ(openStorage(storage), kOK);
    createDevice(*storage.p, u"Dev1");
    ASSERT_EQ(storage.p->save(0, nullptr), kOK);
  }
  // ANALYZE makes SQLite add tables of its own to the schema. A check that simply counted entries
  // would wrongly refuse this store.
  alterStoreFile(file, "ANALYZE;");
  tRef<IzysStorage> storage;
  ASSERT_EQ(openStorage(storage), kOK);
  EXPECT_EQ(devices(*storage.p).size(), 1u);
}

/// Puts the keys of the one-page index `index` of the store file out of order, as a torn or stray write
/// could, while every page stays whole.
void scrambleIndexPage(const std::filesystem::path& file, const char* index) {
  // Stays 0 if the index is not found; the check after the query then stops the helper.
  int page = 0;
  {
    sqlite3* database = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &database), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(database, "SELECT rootpage FROM sqlite_schema WHERE name = ?", -1,
                                 &statement, nullptr),
              SQLITE_OK);
    // The name is bound without a copy, which is allowed because it outlives the statement.
    sqlite3_bind_text(statement, 1, index, -1, SQLITE_STATIC);
    if (sqlite3_step(statement) == SQLITE_ROW) page = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
    sqlite3_close(database);
  }
  // Page 1 holds the schema, so an index has its root on a later page.
  ASSERT_GT(page, 1);
  // The page is edited in the file itself, so no saved content may still be waiting in a
  // write-ahead log beside it.
  ASSERT_FALSE(std::filesystem::exists(file.string() + "-wal"));
  std::string content = contentOf(file);
  // SQLite keeps the page size in bytes 16 and 17 of the file, high byte first: 0x10 and 0x00 give
  // 4096.
  const std::size_t pageSize = (std::size_t{std::uint8_t(content[16])} << 8) | std::uint8_t(content[17]);
  // Pages are numbered from 1, so with 4096 bytes each, page 3 starts at 8192.
  const std::size_t start = (page - 1) * pageSize;
  ASSERT_LE(start + pageSize, content.size());
  constexpr char kIndexLeaf = 0x0A;
  // The first byte of a page tells its type. If the index had grown to several pages, its root
  // would not be a leaf and the offsets below would not fit.
  ASSERT_EQ(content[start], kIndexLeaf) << "the index no longer fits one page";
  const std::size_t cells =
      (std::size_t{std::uint8_t(content[start + 3])} << 8) | std::uint8_t(content[start + 4]);
  // The page's cells stay as they are; only the order of the array that points at them changes.
  std::vector<std::string> pointers;
  // A leaf page has a header of 8 bytes, followed by one pointer of two bytes for each cell. The
  // pointer of cell 2 is therefore at start + 12.
  for (std::size_t at = 0; at < cells; ++at) pointers.push_back(content.substr(start + 8 + 2 * at, 2));
  // The fixed seed gives the same shuffle for the same number of cells, so a failure can be
  // repeated.
  std::shuffle(pointers.begin(), pointers.end(), std::mt19937(7));
  for (std::size_t at = 0; at < cells; ++at) content.replace(start + 8 + 2 * at, 2, pointers[at]);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
}

TEST(Store, AStoreWhoseIndexIsOutOfOrderIsRefusedRatherThanLosingSaves) {
  const std::filesystem::path file = nTest::home() / "zys" / "local.zys";
  {
    tRef<IzysStorage> storage;
    ASSERT_EQ(openStorage(storage), kOK);
    // Enough keys for the shuffle to disturb the order, yet few enough for the index to stay on
    // one page, as the helper requires.
    for (int i = 0; i < 40; ++i) createDevice(*storage.p, u"Dev");
    ASSERT_EQ(storage.p->save(0, nullptr), kOK);
  }
  // SQLite gives such a name to an index that it makes itself for a key of a table, here of
  // `objects`. A lookup by key through a disordered index can miss rows that exist.
  scrambleIndexPage(file, "sqlite_autoindex_objects_1");
  const std::string damaged = contentOf(file);
  // A store that opens keeps every device that it saved; one that cannot is refused as it is.
  for (int round = 0; round < 10; ++round) {
    tSSGUID added;
    {
      tRef<IzysStorage> storage;
      // A refusal ends the rounds. If the store does open, a save that reports success has to be
      // kept, and the check below looks for that very device.
      if (openStorage(storage) != kOK) break;
      added = createDevice(*storage.p, u"Added");
      // A save that fails promises nothing, so there is no device to look for in this round.
      if (storage.p->save(0, nullptr) != kOK) continue;
    }
    tRef<IzysStorage> again;
    ASSERT_EQ(openStorage(again), kOK);
    tRef<IzysObject> device;
    ASSERT_EQ(again.p->getObject(added, device.out()), kOK) << "a saved device was lost in round " << round;
  }
  tRef<IzysStorage> storage;
  EXPECT_EQ(openStorage(storage), kDamaged);
  // The bytes are those from right after the shuffle, so none of the attempts to open the store
  // has written to it.
  EXPECT_EQ(contentOf(file), damaged);
}

TEST(Store, RemoteHostWithoutRegistryEntryIsNotFound) {
  tRef<IzysConfiguration> configuration;
  // The null host in the other tests means this machine; a named one that is not registered gives
  // kNoHost and no store.
  EXPECT_EQ(entry()(u"198.51.100.7", 0, configuration.out()), kNoHost);
  // A far host's store has no file here, and a host name never leads to one.
  std::ofstream(nTest::home() / "zys" / "escape.zys").flush();
  // The names climb out of a folder with either kind of slash. Appended to a folder directly below
  // "zys", "../escape" would arrive at the file that was just made, so a host name used as a path
  // would find something.
  for (const char16_t* host : {u"../escape", u"rig/../../escape", u"rig\\..\\..\\escape"})
    EXPECT_EQ(entry()(host, 0, configuration.out()), kNoHost);
  // Asking for unknown hosts must leave no trace on the disk either.
  EXPECT_FALSE(std::filesystem::exists(nTest::home() / "zys" / "hosts"));
}

}  // namespace
