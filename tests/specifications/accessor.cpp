/*
 * These tests drive the specification store through a storage session, first with reader and
 * writer lock objects and then with the accessor beneath them. A writer sees its own edits at
 * once, but they reach the store only when it saves. Where a test uses a writer and then a reader
 * or accessor, the writer's scope ends first, so the later object sees only what was stored.
 * Lookups return 1 or 0, while errors travel in a separate status, so a missing name and a failure
 * can be told apart. The refusal tests also check that a failed save leaves neither stored objects
 * nor pending edits behind.
 */
#include <gtest/gtest.h>

#include "qwmarlet/raise.h"
#include "qwms/accessors/tStorageAccessorInMemory.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/specifications/tSpecificationAccessor.h"
#include "testSpecifications.h"

namespace {

using namespace nTest;
using SpecificationStore = tSpecificationStoreFixture;

TEST_F(SpecificationStore, ASavedTaskItsChannelsAndAScaleReadBackThroughANewReader) {
  tStatus2 status;
  saveExample(status);
  ASSERT_EQ(status.code, 0);

  tStorageSessionSpecReaderWithLock reader(session, status);
  tChannelTaskSpecification readTask;
  // The task is looked up as t and comes back as T: names match without regard to case, and the
  // stored spelling is the one returned.
  EXPECT_EQ(reader.getTaskSpecification(u"t", readTask, status), 1u);
  EXPECT_EQ(readTask.getNameRef(status).str(), u"T");
  tNameList locals;
  reader.appendLocalChannelNames(u"T", locals, status);
  // Sorting keeps the check independent of the order in which the reader appends names. Each local
  // name carries its task as a prefix, as in T/a.
  std::ranges::sort(locals);
  EXPECT_EQ(locals, (tNameList{u"T/a", u"T/b"}));
  tChannelSpecification readChannel;
  EXPECT_EQ(reader.getChannelSpecification(u"T", u"b", readChannel, status), 1u);
  EXPECT_EQ(readChannel.getParentTaskName(status).str(), u"T");
  // A global channel has no parent task, so it is looked up by its bare name, without a task
  // argument.
  EXPECT_EQ(reader.getChannelSpecification(u"Global", readChannel, status), 1u);
  EXPECT_EQ(readChannel.isGlobal(status), 1u);
  tScaleSpecification readScale;
  EXPECT_EQ(reader.getScaleSpecification(u"Gain", readScale, status), 1u);
  EXPECT_EQ(readScale.getScaleType(status), kScaleTypeTable);
  std::vector<tChannelSpecification> all;
  reader.appendAllChannelSpecifications(all, status);
  // The two local channels T/a and T/b and the global one make three.
  EXPECT_EQ(all.size(), 3u);
  // An unknown name is not found, and that is no error.
  EXPECT_EQ(reader.getTaskSpecification(u"Missing", readTask, status), 0u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(SpecificationStore, AWriterSeesItsOwnEditsAndWithoutSaveChangesNothing) {
  tStatus2 status;
  {
    // The writer lives in its own block and is destroyed without a save before the reader is
    // opened.
    tStorageSessionSpecWriterWithLock writer(session, status);
    writer.addScale(scale(u"Gain", kScaleTypeLinear), status);
    tScaleSpecification seen;
    EXPECT_EQ(writer.getScaleSpecification(u"Gain", seen, status), 1u);
  }
  tStorageSessionSpecReaderWithLock reader(session, status);
  tScaleSpecification none;
  EXPECT_EQ(reader.getScaleSpecification(u"Gain", none, status), 0u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(SpecificationStore, ASaveThatWouldRepeatANameIsRefusedAndWritesNothing) {
  tStatus2 status;
  saveExample(status);
  ASSERT_EQ(status.code, 0);
  {
    tStorageSessionSpecWriterWithLock writer(session, status);
    writer.addScale(scale(u"Offset", kScaleTypeLinear), status);
    // The name differs only in case from the stored T, which is enough to count as a repeat. The
    // clash makes the save refuse everything, including Offset, which clashes with nothing.
    writer.addTask(task(u"t"), status);
    writer.save(status);
    EXPECT_EQ(status.code, -201028);
  }
  // The first status still holds -201028, so reading starts with a fresh one whose final 0 speaks
  // for the reads alone.
  tStatus2 reading;
  tStorageSessionSpecReaderWithLock reader(session, reading);
  tScaleSpecification offset;
  EXPECT_EQ(reader.getScaleSpecification(u"Offset", offset, reading), 0u);
  tNameList locals;
  reader.appendLocalChannelNames(u"T", locals, reading);
  // T still has both its channels, so the refused task t has not taken its place.
  EXPECT_EQ(locals.size(), 2u);
  EXPECT_EQ(reading.code, 0);
}

TEST_F(SpecificationStore, EditsReplaceAndDeleteStoredObjects) {
  tStatus2 status;
  saveExample(status);
  {
    tStorageSessionSpecWriterWithLock writer(session, status);
    writer.setScaleSpecification(scale(u"Gain", kScaleTypePolynomial), status);
    // The deletion shows in this writer's own listing straight away, before the save: of T/a and
    // T/b only T/b is left.
    writer.deleteChannel(u"T", u"a", status);
    tNameList locals;
    writer.appendLocalChannelNames(u"T", locals, status);
    EXPECT_EQ(locals, (tNameList{u"T/b"}));
    // A replaced object that is replaced again is written once.
    writer.setScaleSpecification(scale(u"Gain", kScaleTypeMapRanges), status);
    // The expected failure goes into its own status, so that the save below starts from one
    // without an error.
    tStatus2 unknown;
    writer.deleteTask(u"Missing", unknown);
    EXPECT_EQ(unknown.code, -201233);
    writer.save(status);
  }
  ASSERT_EQ(status.code, 0);
  tStorageSessionSpecReaderWithLock reader(session, status);
  tScaleSpecification gain;
  EXPECT_EQ(reader.getScaleSpecification(u"Gain", gain, status), 1u);
  EXPECT_EQ(gain.getScaleType(status), kScaleTypeMapRanges);
  tChannelSpecification gone;
  // Here the channel is named by its full name T/a in one argument, the same object that was
  // deleted as task T and channel a.
  EXPECT_EQ(reader.getChannelSpecification(u"T/a", gone, status), 0u);
  EXPECT_EQ(status.code, 0);
}

TEST_F(SpecificationStore, AnAddedAndDeletedObjectIsNeverWritten) {
  tStatus2 status;
  {
    tStorageSessionSpecWriterWithLock writer(session, status);
    writer.addScale(scale(u"Temporary", kScaleTypeLinear), status);
    // The scale was never stored, so deleting it just takes back the pending addition. The save
    // then has nothing to write and still ends with code 0.
    writer.deleteScale(u"Temporary", status);
    writer.save(status);
  }
  ASSERT_EQ(status.code, 0);
  tStorageSessionSpecReaderWithLock reader(session, status);
  tScaleSpecification none;
  EXPECT_EQ(reader.getScaleSpecification(u"Temporary", none, status), 0u);
  EXPECT_EQ(status.code, 0);
}

}  // namespace

namespace {

TEST_F(SpecificationStore, ChannelsTakeThePhysicalChannelsOfTheirFirstDependencyAndCyclesAreRefused) {
  tStatus2 status;
  tStorageSessionSpecWriterWithLock writer(session, status);
  writer.addTask(task(u"T"), status);
  // The lists are taken by value so that they can be moved into the new channel through the
  // references its getters return.
  const auto add = [&](std::u16string_view name, tNameList dependencies, tNameList physical) {
    tChannelSpecification added = channel(u"T", name);
    added.getExpertLoadedChannelDependencyListRef(status) = std::move(dependencies);
    added.getPhysicalChannelNameVtrRef(status) = std::move(physical);
    writer.addChannel(added, status);
  };
  add(u"source", {}, {u"Dev1/ai0"});
  add(u"one", {u"source"}, {u"Dev2/ai0"});
  // This channel names no physical channels of its own, so it gets Dev1/ai0 from source, its first
  // dependency. The second, other, is never added, and the lookup still succeeds.
  add(u"two", {u"source", u"other"}, {});
  // The first dependency of a is b and that of b is a, so following first dependencies would never
  // end. Adding them is no error; the cycle is reported when a is looked up.
  add(u"a", {u"b", u"x"}, {});
  add(u"b", {u"a", u"x"}, {});
  tChannelSpecification read;
  EXPECT_EQ(writer.getChannelSpecification(u"T", u"one", read, status), 1u);
  // A channel with physical channels of its own keeps them: one depends on source but still reads
  // Dev2/ai0, not Dev1/ai0.
  EXPECT_EQ(read.getPhysicalChannelNameVtrRef(status), (tNameList{u"Dev2/ai0"}));
  EXPECT_EQ(writer.getChannelSpecification(u"T", u"two", read, status), 1u);
  EXPECT_EQ(read.getPhysicalChannelNameVtrRef(status), (tNameList{u"Dev1/ai0"}));
  EXPECT_EQ(status.code, 0);
  // A cycle returns 0 like an unknown name, but it also sets an error code, which an unknown name
  // does not.
  EXPECT_EQ(writer.getChannelSpecification(u"T", u"a", read, status), 0u);
  EXPECT_EQ(status.code, -50150);
}

/// An in-memory back end whose next commit fails after taking the changes.
class tCommitFailingAccessor final : public tStorageAccessorInMemory {
 public:
  using tStorageAccessorInMemory::tStorageAccessorInMemory;
  // The failure happens once: the flag is cleared before the error is raised, so the following
  // commit goes through to the base class. A status that is already fatal does not use up the
  // flag.
  void commit(tStatus2& status) override {
    if (status.isNotFatal() && failNext) {
      failNext = false;
      return nQWKVRF100::raise(status, -50352);
    }
    tStorageAccessorInMemory::commit(status);
  }
  bool failNext = false;
};

TEST_F(SpecificationStore, AFailedCommitLeavesNothingForTheNextSave) {
  tStatus2 status;
  tInMemoryStorageURL memory(tSSGUID{78}, u"127.0.0.1", status);
  // The session gets this object's address, so the accessor is declared before the session and is
  // destroyed after it.
  tCommitFailingAccessor accessor(memory, status);
  tStorageSession shared(status);
  shared.setPrimaryAccessor(&accessor, memory, status);
  ASSERT_EQ(status.code, 0);
  {
    tStorageSessionSpecWriterWithLock writer(&shared, status);
    writer.addScale(scale(u"Lost", kScaleTypeTable), status);
    accessor.failNext = true;
    // The failure is kept out of status, which the same writer needs without an error for its
    // second save.
    tStatus2 failing;
    writer.save(failing);
    EXPECT_EQ(failing.code, -50352);
    tScaleSpecification found;
    // The writer that failed to save no longer sees Lost either. If the edit had stayed pending,
    // the save of Kept below would have written it too.
    EXPECT_EQ(writer.getScaleSpecification(u"Lost", found, status), 0u);
    writer.addScale(scale(u"Kept", kScaleTypeTable), status);
    writer.save(status);
    EXPECT_EQ(status.code, 0);
  }
  tStorageSessionSpecReaderWithLock reader(&shared, status);
  tScaleSpecification found;
  EXPECT_EQ(reader.getScaleSpecification(u"Kept", found, status), 1u);
  EXPECT_EQ(reader.getScaleSpecification(u"Lost", found, status), 0u);
  EXPECT_EQ(status.code, 0);
}

}  // namespace

namespace {

using namespace nTest;

TEST_F(SpecificationStore, TwoScalesSwapNamesInOneCommitButATakenNameIsRefused) {
  tStatus2 status;
  {
    tStorageSessionSpecWriterWithLock writer(session, status);
    writer.addScale(scale(u"Gain", kScaleTypeTable), status);
    writer.addScale(scale(u"Offset", kScaleTypeLinear), status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  // The fixture holds the session through another type, while getSpecificationAccessor takes a
  // tStorageSession, hence the checked cast.
  auto* shared = dynamic_cast<tStorageSession*>(session);
  ASSERT_NE(shared, nullptr);
  tSpecificationAccessor& accessor = *getSpecificationAccessor(*shared, status);
  tScaleSpecification found;
  // Each scale has an ID that stays the same when it is renamed, so the IDs show which scale ended
  // up under which name.
  tSSGUID gain, offset, id;
  accessor.findScaleSpecification(u"Gain", found, gain, status);
  accessor.findScaleSpecification(u"Offset", found, offset, status);
  // The first argument is the scale's present name and the specification carries the new one. The
  // swap goes Gain to Spare, Offset to Gain, Spare to Offset, and each step finds the scale under
  // the name given by the pending edits. Only the final names have to be unique at the commit.
  accessor.setScaleSpecification(u"Gain", scale(u"Spare", kScaleTypeTable), status);
  accessor.setScaleSpecification(u"Offset", scale(u"Gain", kScaleTypeLinear), status);
  accessor.setScaleSpecification(u"Spare", scale(u"Offset", kScaleTypeTable), status);
  accessor.commitChanges(status);
  ASSERT_EQ(status.code, 0);
  accessor.findScaleSpecification(u"Offset", found, id, status);
  // The scale first stored as Gain is now found as Offset under its old ID, so it was renamed and
  // not deleted and added again.
  EXPECT_EQ(id, gain);
  accessor.findScaleSpecification(u"gain", found, id, status);
  EXPECT_EQ(id, offset);

  // A name that a stored scale keeps is refused.
  accessor.setScaleSpecification(u"Gain", scale(u"Offset", kScaleTypeLinear), status);
  tStatus2 refused;
  accessor.commitChanges(refused);
  // The clash is found at the commit and not when the edit is made: status, which the edit used,
  // is still 0 at the end of the test.
  EXPECT_EQ(refused.code, -201028);
  accessor.revert(status);
  EXPECT_EQ(status.code, 0);
}

}  // namespace
