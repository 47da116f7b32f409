/*
 * Runs a storage session writer through renames, additions, deletions, saves, reverts and clears,
 * and compares what the session then holds with what each step may change. Edits collect in the
 * writer, a save checks the objects and stores them, and the tests read the result back through
 * the same writer or through a reader on the same session. Steps that must succeed share one
 * status, while a refused step usually gets its own, so that its code does not reach the later
 * calls. A block ends the life of one writer before the next one opens on that session. The rules
 * object steers the checks of a save by object name and records which objects were checked.
 */
#include <gtest/gtest.h>

#include "support/englishReport.h"
#include "support/reportItems.h"
#include "testViews.h"

namespace {

using namespace nTest;
using enum tStorageClass;

class Writer : public tViewFixture {};

// Two devices cannot hold one name even for a moment, so the swap takes three renames. The
// channel's text goes from Dev1/ai0 to Spare/ai0 with the first rename, is left alone by the
// second, and becomes Dev2/ai0 with the third.
TEST_F(Writer, SwapsTwoDeviceNamesThroughAThirdAndTheChannelsFollow) {
  iStorageSession* shared = session();
  tStatus2 status;
  {
    tStorageSessionWriterWithLock writer(shared, status);
    writer.addObject(Device, named(Device, u"Dev1"), status);
    writer.addObject(Device, named(Device, u"Dev2"), status);
    writer.addObject(Channel, channelOn(u"volts", u"Dev1/ai0"), status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  tSSGUID first, second;
  {
    tStorageSessionWriterWithLock writer(shared, status);
    writer.getObjectGUIDFromName(Device, u"Dev1", first, status);
    writer.getObjectGUIDFromName(Device, u"Dev2", second, status);
    // Dev2 is still taken here, so the first device has to step aside; renaming it to Dev2 at once
    // would be refused with -201028.
    writer.setName(first, u"Spare", 1, status);
    writer.setName(second, u"Dev1", 1, status);
    writer.setName(first, u"Dev2", 1, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  tStorageSessionReaderWithLock reader(shared, status);
  tSSGUID found;
  reader.getObjectGUIDFromName(Device, u"Dev2", found, status);
  EXPECT_EQ(found, first);
  // Lower case on purpose: the look-up ignores letter case and finds the device stored as Dev1.
  reader.getObjectGUIDFromName(Device, u"dev1", found, status);
  EXPECT_EQ(found, second);
  // The interim name must be gone. That look-up fails, so it gets a status of its own and the
  // final check of the shared one still means something.
  tStatus2 absent;
  reader.getObjectGUIDFromName(Device, u"Spare", found, absent);
  EXPECT_EQ(absent.code, -201233);
  tSSGUID channel;
  reader.getObjectGUIDFromName(Channel, u"volts", channel, status);
  tCaseInsensitiveWString physical;
  reader.getAttributeString(channel, 10702, physical, status);
  EXPECT_EQ(physical.str(), u"Dev2/ai0");
  EXPECT_EQ(status.code, 0);
}

// Four ways to change a name must meet the same clash check. Dev2 is spelled DEV2, dev2 and Dev2
// in the cases, so a comparison that minds letter case would let some of them through.
TEST_F(Writer, RefusesATakenNameBeforeTouchingReferences) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session(), status);
  // The GUIDs returned by the additions can be used throughout because this test never saves; a
  // save gives added objects new ones.
  const tSSGUID first = writer.addObject(Device, named(Device, u"Dev1"), status);
  writer.addObject(Device, named(Device, u"Dev2"), status);
  const tSSGUID channel = writer.addObject(Channel, channelOn(u"volts", u"Dev1/ai0"), status);
  ASSERT_EQ(status.code, 0);
  // Zeroed after the set-up, so that the count checked below can come only from the four refused
  // renames.
  rules().renameUpdates = 0;

  const struct {
    const char* how;
    std::function<void(tStatus2&)> rename;
  } cases[] = {
      {"setName", [&](tStatus2& s) { writer.setName(first, u"DEV2", 1, s); }},
      {"name attribute", [&](tStatus2& s) { writer.setAttributeString(first, 9553, u"dev2", s); }},
      {"value",
       [&](tStatus2& s) {
         writer.setAttributeValue(first, 9553, tValue<tCaseInsensitiveWString>(u"Dev2"), s);
       }},
      {"replace", [&](tStatus2& s) { writer.replaceObject(first, named(Device, u"Dev2"), 1, s); }},
  };
  for (const auto& [how, rename] : cases) {
    tStatus2 refused;
    rename(refused);
    EXPECT_EQ(refused.code, -201028) << how;
    EXPECT_EQ(usagesOf(refused), std::vector<tUsage>{287}) << how;
  }
  // The clash has to be found before references are rewritten. Otherwise the channel could already
  // say Dev2/ai0 while its device is still called Dev1.
  EXPECT_EQ(rules().renameUpdates, 0);
  tCaseInsensitiveWString name, physical;
  writer.getName(first, name, status);
  writer.getAttributeString(channel, 10702, physical, status);
  EXPECT_EQ(name.str(), u"Dev1");
  EXPECT_EQ(physical.str(), u"Dev1/ai0");
  // Another letter case of the object's own name is no clash.
  writer.setName(first, u"DEV1", 1, status);
  writer.getName(first, name, status);
  EXPECT_EQ(name.str(), u"DEV1");
  EXPECT_EQ(status.code, 0);
}

// A name is unique across a name space, not just within one class: the channel shared also blocks
// a task called SHARED. The second half shows that a plain writer may not add a discovered device.
TEST_F(Writer, AddRefusesNamesOfTheNameSpaceAndDiscoveredDevicesOfRestrictedWriters) {
  tStatus2 status;
  iStorageSession* shared = session();
  tStorageSessionWriterWithLock writer(shared, status);
  writer.addObject(Channel, named(Channel, u"shared"), status);
  ASSERT_EQ(status.code, 0);
  tStatus2 clash;
  EXPECT_TRUE(writer.addObject(Task, named(Task, u"SHARED"), clash).isNull());
  EXPECT_EQ(clash.code, -201028);
  // The report names the channel that holds the name, as it is stored.
  EXPECT_EQ(nTest::reportedText(clash, 287), u"SHARED");
  EXPECT_EQ(nTest::reportedText(clash, 0), u"shared");

  tPropertyBag discovered = named(Device, u"Dev9");
  // This value in attribute 1585 is what makes the device a discovered one. Writers opened with
  // the extra argument 1 add the same kind of device without an error in other tests here.
  discovered.setValue(1585, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(kDiscovered)), status);
  tStatus2 restricted;
  EXPECT_TRUE(writer.addObject(Device, discovered, restricted).isNull());
  EXPECT_EQ(restricted.code, -201042);
  tSSGUID holder;
  // A refused addition must not reserve its name. The next call asks as a task and still finds the
  // channel, because both classes draw on the same names.
  EXPECT_FALSE(writer.isNameInUse(Device, u"Dev9", holder, status));
  EXPECT_TRUE(writer.isNameInUse(Task, u"shared", holder, status));
  EXPECT_FALSE(holder.isNull());
}

// A plain writer may change some attributes of a discovered device but neither its identity nor
// its simulation; a writer opened with 1 may switch the simulation.
TEST_F(Writer, GuardsTheIdentityAndSimulationOfDiscoveredDevices) {
  tStatus2 status;
  iStorageSession* shared = session();
  tPropertyBag bag = named(Device, u"Dev1");
  bag.setValue(1585, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(kDiscovered)), status);
  tPropertyBag unsimulated = named(Device, u"Dev2");
  unsimulated.setValue(1585, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(kDiscovered)), status);
  // Only Dev1 gets attribute 8906, with the value 0; Dev2 has none. The cases below rest on this
  // difference.
  bag.setValue(8906, tValue<std::uint32_t>(0), status);
  {
    tStorageSessionWriterWithLock system(shared, 1, status);
    system.addObject(Device, bag, status);
    system.addObject(Device, unsimulated, status);
    system.save(status);
    ASSERT_EQ(status.code, 0);
  }
  tSSGUID device, bare;
  {
    tStorageSessionWriterWithLock writer(shared, status);
    writer.getObjectGUIDFromName(Device, u"Dev1", device, status);
    writer.getObjectGUIDFromName(Device, u"Dev2", bare, status);

    // Attribute 8989 is guarded, while 4148 on the same device stays free to edit, so the refusal
    // goes by attribute and not by device.
    tStatus2 identity;
    writer.setAttributeU32(device, 8989, 42, identity);
    EXPECT_EQ(identity.code, -229750);
    writer.setAttributeString(device, 4148, u"free", status);
    EXPECT_EQ(status.code, 0);

    // Dev1 stores 0: switching to 1 gives -201150, and even writing the same 0 again gives
    // -229750. Dev2 has no value, and 0 is accepted for it.
    const struct {
      const tSSGUID& object;
      std::uint32_t simulated;
      std::int32_t code;
    } cases[] = {{device, 1, -201150}, {device, 0, -229750}, {bare, 0, 0}};
    for (const auto& [object, simulated, code] : cases) {
      tStatus2 switching;
      writer.setSimulation(object, simulated, switching);
      EXPECT_EQ(switching.code, code) << simulated;
    }
    // Accepting 0 for Dev2 must not have created the attribute; -201266 is the code for reading
    // one that is not there.
    tStatus2 absent;
    writer.getAttributeU32(bare, 8906, absent);
    EXPECT_EQ(absent.code, -201266);
  }
  // One writer at a time: the unrestricted one comes after.
  tStorageSessionWriterWithLock system(shared, 1, status);
  // The very change that gave -201150 above now goes through, so the refusal depended on how the
  // writer was opened.
  system.setSimulation(device, 1, status);
  EXPECT_EQ(system.getAttributeBool(device, 8906, status), 1u);
  EXPECT_EQ(status.code, 0);
}

// Names that start with Fixed stand for objects that may not be deleted. Deleting Dev1 therefore
// takes volts along but leaves Fixed0, whose device is then gone, so it has to be checked again.
TEST_F(Writer, DeletesChildrenFirstAndRecordsTheObjectsToCheck) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session(), status);
  const tSSGUID device = writer.addObject(Device, named(Device, u"Dev1"), status);
  const tSSGUID kept = writer.addObject(Channel, channelOn(u"Fixed0", u"Dev1/ai0"), status);
  const tSSGUID child = writer.addObject(Channel, channelOn(u"volts", u"Dev1/ai1"), status);
  const tSSGUID other = writer.addObject(Device, named(Device, u"FixedDev"), status);
  writer.save(status);
  ASSERT_EQ(status.code, 0);
  // The save replaced the GUIDs that the additions returned, so the stored ones are looked up by
  // name. Passing the old ones to the deletion would not name the stored objects.
  tSSGUID stored, keptStored, childStored, otherStored;
  writer.getObjectGUIDFromName(Device, u"Dev1", stored, status);
  writer.getObjectGUIDFromName(Channel, u"Fixed0", keptStored, status);
  writer.getObjectGUIDFromName(Channel, u"volts", childStored, status);
  writer.getObjectGUIDFromName(Device, u"FixedDev", otherStored, status);
  EXPECT_NE(stored, device);

  tStatus2 refused;
  writer.deleteObject(otherStored, 1, refused);
  EXPECT_EQ(refused.code, -223802);
  // The refusal names the object.
  EXPECT_NE(nTest::englishReport(refused).find("FixedDev\n"), std::string::npos)
      << nTest::englishReport(refused);

  // A child that may not be deleted does not make the deletion of its parent fail: the status
  // stays 0.
  writer.deleteObject(stored, 1, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(names(writer, Device), std::vector<std::u16string>{u"FixedDev"});
  EXPECT_EQ(names(writer, Channel), std::vector<std::u16string>{u"Fixed0"});
  // The channel that stays depended on the deleted device; the deleted ones are checked by nobody.
  EXPECT_EQ(writer.getObjectsToCheck(), std::set<tSSGUID>{keptStored});
  // A revert must undo both halves of the deletion, the removed objects and the record of what to
  // check.
  writer.revert(status);
  EXPECT_TRUE(writer.getObjectsToCheck().empty());
  EXPECT_EQ(names(writer, Device).size(), 2u);
  (void)kept, (void)child, (void)other, (void)childStored;
}

TEST_F(Writer, ASaveThatFindsAnIllegalObjectWritesNothing) {
  tStatus2 status;
  iStorageSession* shared = session();
  rules().illegalNames = {u"Bad"};
  tStorageSessionWriterWithLock writer(shared, status);
  writer.addObject(Device, named(Device, u"Good"), status);
  writer.addObject(Device, named(Device, u"Bad"), status);
  // Read after the additions, so that only the save itself could still move the number.
  const std::uint64_t before = writer.getLastChangeNumber(status);
  writer.save(status);
  EXPECT_EQ(status.code, -50150);
  // The first status now carries -50150, so the rest of the test goes on with a new one.
  tStatus2 fresh;
  EXPECT_EQ(writer.getLastChangeNumber(fresh), before);
  // The failed save also drops the pending additions from the writer. Good is gone as well, which
  // is why the next save stores Next alone.
  EXPECT_TRUE(names(writer, Device).empty());

  rules().illegalNames.clear();
  writer.addObject(Device, named(Device, u"Next"), fresh);
  writer.save(fresh);
  EXPECT_EQ(fresh.code, 0);
  tStorageSessionReaderWithLock reader(shared, fresh);
  EXPECT_EQ(names(reader, Device), std::vector<std::u16string>{u"Next"});
}

// A positive code such as 50002 is a warning. It ends the checks after one object, yet both
// devices are stored, including the one that was not checked.
TEST_F(Writer, AWarningOfTheFirstIllegalObjectEndsTheChecksAndTheSaveGoesOn) {
  tStatus2 status;
  iStorageSession* shared = session();
  rules().warningNames = {u"W1", u"W2"};
  rules().checked.clear();
  tStorageSessionWriterWithLock writer(shared, status);
  writer.addObject(Device, named(Device, u"W1"), status);
  writer.addObject(Device, named(Device, u"W2"), status);
  writer.save(status);
  rules().warningNames.clear();
  EXPECT_EQ(status.code, 50002);
  // Whichever comes first ends the checks.
  EXPECT_EQ(rules().checked.size(), 1u);
  // The status still holds the warning here, and the reader works with it: only errors stop later
  // calls.
  tStorageSessionReaderWithLock reader(shared, status);
  EXPECT_EQ(names(reader, Device), (std::vector<std::u16string>{u"W1", u"W2"}));
}

TEST_F(Writer, EverySaveChecksWhatADeletionRecorded) {
  tStatus2 status;
  iStorageSession* shared = session();
  {
    tStorageSessionWriterWithLock writer(shared, status);
    writer.addObject(Device, named(Device, u"Dev1"), status);
    writer.addObject(Channel, channelOn(u"Fixed0", u"Dev1/ai0"), status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  // A second writer, so that Fixed0 is a stored object with a lasting GUID when the deletion
  // records it. An object added by the same writer would be rekeyed by the save and leave the
  // record.
  tStorageSessionWriterWithLock writer(shared, status);
  tSSGUID device;
  writer.getObjectGUIDFromName(Device, u"Dev1", device, status);
  writer.deleteObject(device, 1, status);
  // The second round has no new edits, yet Fixed0 is checked again: a save does not use up the
  // record.
  for (int save = 0; save < 2; ++save) {
    rules().checked.clear();
    writer.save(status);
    EXPECT_EQ(rules().checked, std::vector<std::u16string>{u"Fixed0"}) << save;
  }
  EXPECT_EQ(status.code, 0);
}

TEST_F(Writer, ABackEndThatFailsPartwayLeavesTheStoreAsItWas) {
  tStatus2 status;
  tInMemoryStorageURL url(tSSGUID{77}, u"127.0.0.1", status);
  // The accessor and the session are locals declared before the readers and writers that use them,
  // so they are destroyed after them.
  tFailingAccessor accessor(url, status);
  tStorageSession shared(status);
  shared.setPrimaryAccessor(&accessor, url, status);
  {
    tStorageSessionWriterWithLock writer(&shared, status);
    writer.addObject(Device, named(Device, u"Kept"), status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  const std::uint64_t before = accessor.getLastChangeNumber(status);
  // The count restarts so that Kept, added by the first save, does not bring the failure forward.
  // Four additions follow, and the failure has to fall among them.
  accessor.adds = 0;
  accessor.failFrom = 3;
  tStorageSessionWriterWithLock writer(&shared, status);
  tSSGUID kept;
  writer.getObjectGUIDFromName(Device, u"Kept", kept, status);
  // The failing save holds an edit of a stored object besides the additions, as both kinds have to
  // be undone.
  writer.setAttributeString(kept, 4148, u"changed", status);
  for (const char16_t* name : {u"A", u"B", u"C", u"D"}) writer.addObject(Device, named(Device, name), status);
  ASSERT_EQ(status.code, 0);
  tStatus2 failing;
  writer.save(failing);
  EXPECT_EQ(failing.code, -50352);
  EXPECT_EQ(accessor.getLastChangeNumber(status), before);
  {
    tStorageSessionReaderWithLock reader(&shared, status);
    EXPECT_EQ(names(reader, Device), std::vector<std::u16string>{u"Kept"});
    // Kept never had attribute 4148 before the edit, so an undone edit means that the attribute is
    // absent, not that it has an older value.
    tStatus2 absent;
    tCaseInsensitiveWString text;
    reader.getAttributeString(kept, 4148, text, absent);
    EXPECT_EQ(absent.code, -201266);
  }
  // Zero switches the failure off. The same writer is used again, so leftovers of the failed save
  // would show up in this one.
  accessor.failFrom = 0;
  writer.addObject(Device, named(Device, u"E"), status);
  writer.save(status);
  EXPECT_EQ(status.code, 0);
  tStorageSessionReaderWithLock reader(&shared, status);
  EXPECT_EQ(names(reader, Device), (std::vector<std::u16string>{u"E", u"Kept"}));
  // Nothing of the failed save came along with the next one.
  tStatus2 absent;
  tCaseInsensitiveWString text;
  reader.getAttributeString(kept, 4148, text, absent);
  EXPECT_EQ(absent.code, -201266);
  EXPECT_EQ(status.code, 0);
}

TEST_F(Writer, DropsRekeyedObjectsFromTheNextSavesChecks) {
  tStatus2 status;
  tStorageSessionWriterWithLock writer(session(), status);
  writer.addObject(Device, named(Device, u"Dev1"), status);
  writer.addObject(Channel, channelOn(u"volts", u"Dev1/ai0"), status);
  const tSSGUID spare = writer.addObject(Device, named(Device, u"Dev2"), status);
  // Deleting a device that has an added channel records that channel, under the writer's GUID, for
  // the next save.
  tSSGUID device;
  writer.getObjectGUIDFromName(Device, u"Dev1", device, status);
  writer.deleteObject(device, 0, status);
  EXPECT_EQ(writer.getObjectsToCheck().size(), 1u);
  // The save gives the channel a new GUID, so the recorded one no longer names anything. If it
  // stayed in the record, the next save would try to check an object that does not exist.
  writer.save(status);
  ASSERT_EQ(status.code, 0);
  EXPECT_TRUE(writer.getObjectsToCheck().empty());
  writer.addObject(Device, named(Device, u"Dev3"), status);
  writer.save(status);
  EXPECT_EQ(status.code, 0);
  (void)spare;
}

TEST_F(Writer, ClearKeepsDiscoveredDevices) {
  tStatus2 status;
  iStorageSession* shared = session();
  // Opened with 1, because a plain writer would refuse the discovered device with -201042.
  tStorageSessionWriterWithLock writer(shared, 1, status);
  tPropertyBag discovered = named(Device, u"Dev1");
  discovered.setValue(1585, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(kDiscovered)), status);
  writer.addObject(Device, discovered, status);
  writer.addObject(Device, named(Device, u"Dev2"), status);
  writer.addObject(Channel, channelOn(u"volts", u"Dev2/ai0"), status);
  writer.addObject(Scale, named(Scale, u"gain"), status);
  // Dev2, its channel and the scale go; only the discovered Dev1 outlives the call.
  writer.clear(status);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(names(writer, Device), std::vector<std::u16string>{u"Dev1"});
  EXPECT_TRUE(names(writer, Channel).empty());
  EXPECT_TRUE(names(writer, Scale).empty());
}

// A writer without a session can still be constructed and called: the constructor reports -201234,
// and each later operation reports -50004 in the status passed to it.
TEST_F(Writer, WithoutASessionEveryOperationIsRefused) {
  tStorageSession* notShared = nullptr;
  tStatus2 status;
  tStorageSessionWriterWithLock writer(notShared, status);
  EXPECT_EQ(status.code, -201234);
  tStatus2 later;
  writer.addObject(Device, named(Device, u"Dev1"), later);
  EXPECT_EQ(later.code, -50004);
  tStatus2 saving;
  writer.save(saving);
  EXPECT_EQ(saving.code, -50004);
}

}  // namespace
