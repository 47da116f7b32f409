// The editing copy of a store: edits reach the source only when written back.

#include "classaccessors/bags.h"
#include "package/hostEntry.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/sandbox/tStorageSandbox.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwobku/rpcServer.h"
#include "remote/remoteHost.h"
#include "storagemodular/fixture.h"

namespace {

using namespace nTest;
using tString = tCaseInsensitiveWString;

// Saves one chassis with two modules through the session, builds a sandbox over that session, and
// keeps the sandbox's writer for the tests to edit with. A test changes objects through that
// writer, then reads the session to see what has and has not arrived there. GUIDs differ between
// the two stores, so the helpers look objects up by class and name.
class tSandboxFixture : public tModularFixture {
 protected:
  void SetUp() override {
    tModularFixture::SetUp();
    tStatus2 status;
    names = saveChassis(kChassis4, {kInputModule, kOutputModule}, status);
    ASSERT_EQ(status.code, 0);
    sandbox = std::make_unique<tStorageSandbox>(session, defaultSandboxStorageClasses(), 0, status);
    ASSERT_EQ(status.code, 0);
    copy = sandbox->getSandboxWriterPtr(status);
    ASSERT_NE(copy, nullptr);
  }
  void TearDown() override {
    // The sandbox was built on the session, so it goes before the base fixture tears down; `copy`
    // must not be used after this line.
    sandbox.reset();
    tModularFixture::TearDown();
  }
  // A fatal lookup gives a null GUID and its code is dropped, so a caller that needs the object
  // has to test isNull().
  tSSGUID inCopy(tStorageClass storageClass, const tString& name) {
    tStatus2 status;
    tSSGUID object;
    copy->getObjectGUIDFromName(storageClass, name, object, status);
    return status.isFatal() ? tSSGUID{} : object;
  }
  // The reader lives only for this call, so it is gone before a test goes on to synchronize. Its
  // status is dropped: a failed read would show up only as missing names.
  std::vector<tString> sourceNames(tStorageClass storageClass) {
    tStatus2 status;
    tStorageSessionReaderWithLock reader(session, status);
    std::vector<tString> found;
    reader.appendObjectNamesForStorageClass(storageClass, found, status);
    return found;
  }

  std::vector<tString> names;  // chassis, module 1, module 2
  std::unique_ptr<tStorageSandbox> sandbox;
  // Not owned: it comes from the sandbox, and the tests go on using it after synchronize and
  // revert.
  tStorageSessionWriterWithLock* copy = nullptr;
};

TEST_F(tSandboxFixture, CopiesTheChosenClassesWithNewGUIDsAndMapsThemBothWays) {
  tStatus2 status;
  // Only the first element spells out std::pair; it fixes the list's element type, which the
  // braced ones after it then convert to.
  for (const auto& [storageClass, name] : {std::pair{tStorageClass::ZMODChassis, names[0]},
                                           {tStorageClass::ZMODModule, names[1]},
                                           {tStorageClass::ZMODModule, names[2]}}) {
    const tSSGUID source = find(storageClass, name), copied = inCopy(storageClass, name);
    ASSERT_FALSE(copied.isNull()) << narrowed(name.str());
    EXPECT_NE(source, copied);
    // The method's name tells which store the answer comes from, not the argument: here a source
    // GUID goes in and the copy's GUID comes out. The next call goes the other way.
    EXPECT_EQ(sandbox->getMatchingObjectGUIDFromInMemoryStorage(source, status), copied);
    EXPECT_EQ(sandbox->getMatchingObjectGUIDFromSourceStorage(copied, status), source);
  }
  // Checked before the lookup of an unknown GUID, which leaves its error in the same status.
  EXPECT_EQ(status.code, 0);
  EXPECT_TRUE(sandbox->getMatchingObjectGUIDFromSourceStorage(tSSGUID{7}, status).isNull());
  EXPECT_EQ(status.code, -201233);
}

TEST_F(tSandboxFixture, EditsReachTheSourceOnlyAtSynchronizeAndReferencesFollowTheRename) {
  tStatus2 status;
  const tSSGUID chassis = inCopy(tStorageClass::ZMODChassis, names[0]);
  const tSSGUID removed = inCopy(tStorageClass::ZMODModule, names[2]);
  tPropertyBag module;
  // Read before the deletion, while the object still exists; the bag later serves to build the new
  // module.
  copy->getProperties(removed, module, status);
  copy->setName(chassis, u"Rack", 1, status);
  copy->deleteObject(removed, 1, status);
  ASSERT_EQ(status.code, 0);
  // Nothing of it is in the source yet, and asking whether it would be legal changes nothing.
  tStatus2 reasons;
  // The rename and the deletion are still pending in the copy and are judged as they stand. The
  // verdict goes to the return value and `reasons`, while `status` tells whether the check itself
  // worked.
  EXPECT_EQ(sandbox->isInIllegalStateForSource({chassis}, reasons, status), 0u);
  EXPECT_EQ(status.code, 0);
  EXPECT_EQ(sourceNames(tStorageClass::ZMODChassis), std::vector<tString>{names[0]});
  EXPECT_EQ(sourceNames(tStorageClass::ZMODModule), (std::vector<tString>{names[1], names[2]}));

  // Only the chassis is listed, yet the deleted module leaves the source too: changes to a
  // chassis's modules travel with it.
  sandbox->synchronize({chassis}, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(sourceNames(tStorageClass::ZMODChassis), std::vector<tString>{u"Rack"});
  EXPECT_EQ(sourceNames(tStorageClass::ZMODModule), std::vector<tString>{names[1]});
  // The map matches the renamed chassis by its new name.
  const tSSGUID stored = find(tStorageClass::ZMODChassis, u"Rack");
  EXPECT_EQ(sandbox->getMatchingObjectGUIDFromSourceStorage(chassis, status), stored);

  // A module added to the renamed chassis in the copy: its bag is the removed one's, in slot 3.
  put(module, nStorageClassStaticQueries::getStorageClassNameAttributeID(tStorageClass::ZMODModule, status),
      u"RackMod3");
  // The bag still carries slot 2 of the module it was read from.
  put(module, 10680, std::uint32_t{3});
  // The bag was read before the rename and so names the chassis by its old name; without this line
  // the new module would not refer to "Rack".
  put(module, 10679, u"Rack");
  copy->addObject(tStorageClass::ZMODModule, module, status);
  ASSERT_EQ(status.code, 0);
  EXPECT_EQ(sourceNames(tStorageClass::ZMODModule), std::vector<tString>{names[1]});
  sandbox->synchronize({chassis}, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(sourceNames(tStorageClass::ZMODModule),
            (std::vector<tString>{u"RackMod3", names[1]}));  // name order
  // Opened after the last synchronize, because this reader stays alive until the test ends.
  tStorageSessionReaderWithLock reader(session, status);
  for (const tString& name : {names[1], tString(u"RackMod3")}) {
    tSSGUID parent;
    reader.getParent(find(tStorageClass::ZMODModule, name), parent, status);
    EXPECT_EQ(parent, stored) << narrowed(name.str());  // the modules name their chassis by its new name
  }
  EXPECT_EQ(reader.getAttributeU32(find(tStorageClass::ZMODModule, u"RackMod3"), 10680, status), 3u);
  EXPECT_EQ(status.code, 0);
}

// Makes the same edits as the test before, but with no write-back in between. The new module
// refers to "Rack", a name the source does not have until this very synchronize, so the rename and
// the addition have to be resolved together.
TEST_F(tSandboxFixture, ARenamedChassisAndAModuleAddedToItAreWrittenBackInOneStep) {
  tStatus2 status;
  const tSSGUID chassis = inCopy(tStorageClass::ZMODChassis, names[0]);
  const tSSGUID removed = inCopy(tStorageClass::ZMODModule, names[2]);
  tPropertyBag module;
  copy->getProperties(removed, module, status);
  copy->setName(chassis, u"Rack", 1, status);
  copy->deleteObject(removed, 1, status);
  put(module, nStorageClassStaticQueries::getStorageClassNameAttributeID(tStorageClass::ZMODModule, status),
      u"RackMod3");
  put(module, 10680, std::uint32_t{3});
  put(module, 10679, u"Rack");
  copy->addObject(tStorageClass::ZMODModule, module, status);
  ASSERT_EQ(status.code, 0);
  tStatus2 reasons;
  // The source still holds the old chassis name here, so a result of 0 shows that the module is
  // judged against the renamed chassis.
  EXPECT_EQ(sandbox->isInIllegalStateForSource({chassis}, reasons, status), 0u);
  EXPECT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  sandbox->synchronize({chassis}, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(sourceNames(tStorageClass::ZMODChassis), std::vector<tString>{u"Rack"});
  EXPECT_EQ(sourceNames(tStorageClass::ZMODModule), (std::vector<tString>{u"RackMod3", names[1]}));
  const tSSGUID stored = find(tStorageClass::ZMODChassis, u"Rack");
  tStorageSessionReaderWithLock reader(session, status);
  for (const tString& name : {names[1], tString(u"RackMod3")}) {
    tSSGUID parent;
    reader.getParent(find(tStorageClass::ZMODModule, name), parent, status);
    EXPECT_EQ(parent, stored) << narrowed(name.str());
  }
  EXPECT_EQ(status.code, 0);
}

TEST_F(tSandboxFixture, AnUnknownGUIDIsRefusedAndTheSourceStaysAsItWas) {
  for (const bool check : {false, true}) {
    // Fresh on both passes, so the code seen for the check cannot be left over from synchronize.
    tStatus2 status, reasons;
    if (check)
      sandbox->isInIllegalStateForSource({tSSGUID{0x1234}}, reasons, status);
    else
      sandbox->synchronize({tSSGUID{0x1234}}, status);
    EXPECT_EQ(status.code, -229750) << check;
  }
  EXPECT_EQ(sourceNames(tStorageClass::ZMODChassis), std::vector<tString>{names[0]});
}

TEST_F(tSandboxFixture, IsInIllegalStateForSourceAnswersWithoutChangingTheSource) {
  tStatus2 status;
  // A module in a slot that the chassis lacks makes the chassis's modules illegal.
  const tSSGUID chassis = inCopy(tStorageClass::ZMODChassis, names[0]);
  // The slot goes from 2 to 9 and the copy accepts it with code 0; the conflict comes out only
  // when the state is judged for the source.
  copy->setAttributeU32(inCopy(tStorageClass::ZMODModule, names[2]), 10680, 9, status);
  ASSERT_EQ(status.code, 0);
  // The lambda ends the reader's life before the sandbox is asked anything.
  const std::uint64_t before = [&] {
    tStorageSessionReaderWithLock reader(session, status);
    return reader.getLastChangeNumber(status);
  }();
  // Only listed objects are judged: the empty list gives 0 although the bad slot is already in the
  // copy, and listing the chassis gives 1.
  for (const auto& [objects, illegal] :
       {std::pair{std::vector<tSSGUID>{}, 0u}, {std::vector<tSSGUID>{chassis}, 1u}}) {
    tStatus2 reasons;
    EXPECT_EQ(sandbox->isInIllegalStateForSource(objects, reasons, status), illegal);
    // An illegal state is an answer, not a failure: `status` stays 0 while `reasons` turns
    // negative.
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(reasons.code < 0, illegal == 1) << reasons.code;
  }
  tStorageSessionReaderWithLock reader(session, status);
  // An unchanged number also rules out a save that left the slot at 2, which the next check alone
  // would miss.
  EXPECT_EQ(reader.getLastChangeNumber(status), before);
  EXPECT_EQ(reader.getAttributeU32(find(tStorageClass::ZMODModule, names[2]), 10680, status), 2u);
}

TEST_F(tSandboxFixture, AnObjectAddedToTheCopyButNotWrittenBackStaysUnmappedUntilItIsListed) {
  tStatus2 status;
  tPropertyBag module;
  copy->getProperties(inCopy(tStorageClass::ZMODModule, names[2]), module, status);
  put(module, nStorageClassStaticQueries::getStorageClassNameAttributeID(tStorageClass::ZMODModule, status),
      u"zMOD1Mod3");
  // The module in slot 2 stays in place this time, so the added one needs a slot of its own as
  // well as its own name. The chassis name in the bag still holds, as nothing renames the chassis
  // here.
  put(module, 10680, std::uint32_t{3});
  copy->addObject(tStorageClass::ZMODModule, module, status);
  // An empty list writes nothing back but commits the copy's edits, which a revert then keeps.
  sandbox->synchronize({}, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  sandbox->revert(status);
  const tSSGUID added = inCopy(tStorageClass::ZMODModule, u"zMOD1Mod3");
  ASSERT_FALSE(added.isNull());
  // Kept apart because the lookup is meant to fail; its code would otherwise remain in `status`,
  // which is checked again after the next synchronize.
  tStatus2 lookUp;
  EXPECT_TRUE(sandbox->getMatchingObjectGUIDFromSourceStorage(added, lookUp).isNull());
  EXPECT_EQ(lookUp.code, -201233);
  EXPECT_EQ(sourceNames(tStorageClass::ZMODModule), (std::vector<tString>{names[1], names[2]}));
  // Listed later, it is taken for a new object, not for another one.
  sandbox->synchronize({added}, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_EQ(sourceNames(tStorageClass::ZMODModule), (std::vector<tString>{names[1], names[2], u"zMOD1Mod3"}));
  // The write-back has entered the pair in the map, so the lookup that failed above now succeeds.
  EXPECT_EQ(sandbox->getMatchingObjectGUIDFromSourceStorage(added, status),
            find(tStorageClass::ZMODModule, u"zMOD1Mod3"));
  EXPECT_EQ(status.code, 0);
}

TEST_F(tSandboxFixture, AnObjectListedAfterItsDeletedParentIsNoFailure) {
  tStatus2 status;
  const tSSGUID chassis = inCopy(tStorageClass::ZMODChassis, names[0]);
  // Both GUIDs are fetched before the deletion, since the chassis takes its modules with it and a
  // later lookup by name would find nothing.
  const tSSGUID module = inCopy(tStorageClass::ZMODModule, names[1]);
  copy->deleteObject(chassis, 1, status);
  ASSERT_EQ(status.code, 0);
  // The module is already gone from the copy when its turn comes. Unlike a GUID the sandbox never
  // knew, which gives -229750, this one is accepted. The second module disappears from the source
  // without being listed.
  sandbox->synchronize({chassis, module}, status);
  ASSERT_EQ(status.code, 0) << status.getFile() << ":" << status.getLine();
  EXPECT_TRUE(sourceNames(tStorageClass::ZMODChassis).empty());
  EXPECT_TRUE(sourceNames(tStorageClass::ZMODModule).empty());
}

constexpr tSSGUID kPCIDevice{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};

// Uses the base fixture because it builds its own sandboxes, one for each value of the internal
// flag and without a standing writer.
TEST_F(tModularFixture, ARefusedDeletionFailsTheWriteBackAndSavesNothingWhileTheInternalFlagAllowsIt) {
  tStatus2 status;
  const auto names = saveChassis(kChassis4, {kInputModule}, status);
  {
    // A real PCI device is one that the system found: only the system's own writers delete it.
    tPropertyBag bag;
    put(bag, 10688, kPCIDevice);
    put(bag, 9553, u"Dev1");
    put(bag, 1585, u"PCI-7732");
    put(bag, 8989, std::uint32_t{30043});
    tStorageSessionWriterWithLock writer(session, 1, status);
    writer.addObject(tStorageClass::Device, bag, status);
    writer.save(status);
    ASSERT_EQ(status.code, 0);
  }
  // The refused pass has to come first: it leaves the source as it was, so the pass with 1 still
  // finds Dev1 and the chassis under its old name.
  for (const std::uint32_t internal : {0u, 1u}) {
    tStorageSandbox sandbox(session, defaultSandboxStorageClasses(), internal,
                            tStorageSandbox::kWriterPerOperation, status);
    ASSERT_EQ(status.code, 0);
    tStatus2 refused;
    // With kWriterPerOperation there is no standing writer to hand out, so edits go through a
    // writer opened on the sandbox's own session.
    EXPECT_EQ(sandbox.getSandboxWriterPtr(refused), nullptr);
    EXPECT_EQ(refused.code, -50004);
    std::vector<tSSGUID> listed;
    {
      // This writer gets 1 on both passes, so the copy accepts the deletion either way and the
      // outcome hangs on the sandbox's flag. The block ends the writer before synchronize runs.
      tStorageSessionWriterWithLock copy(sandbox.getActualSandboxStorageSessionPtr(status), 1, status);
      for (const auto& [storageClass, name] :
           {std::pair{tStorageClass::Device, tString(u"Dev1")}, {tStorageClass::ZMODChassis, names[0]}})
        copy.getObjectGUIDFromName(storageClass, name, listed.emplace_back(), status);
      copy.deleteObject(listed[0], 1, status);
      copy.setName(listed[1], u"Rack", 1, status);
      copy.save(status);
      ASSERT_EQ(status.code, 0);
    }
    tStatus2 writing;
    sandbox.synchronize(listed, writing);
    EXPECT_EQ(writing.code, internal ? 0 : -223802);
    EXPECT_EQ(find(tStorageClass::Device, u"Dev1").isNull(), internal == 1);
    // With 0, "Rack" is missing although the rename alone was not what got refused: one refused
    // object keeps the whole list from being saved. With 1, both edits arrive.
    EXPECT_EQ(find(tStorageClass::ZMODChassis, u"Rack").isNull(), internal == 0);
  }
}

}  // namespace

// The far host: serves its stores until the parent ends the conversation.
QW_CHILD_ROLE(sandboxSourceHost) {
  nTest::listenAsRemoteHost();
  const std::int32_t code = qwkvrfInitialize();
  // One message carries both values, the initialization code first and then the port, parted by a
  // space.
  channel.send(std::to_string(code) + " " +
               std::to_string(nQWZYRPCServer100::tRPCServer::getListeningPort()));
  // Keeps the process alive, and its stores with it; other messages are read and dropped, and an
  // empty one ends the loop.
  while (!channel.receive().empty()) {
  }
  return 0;
}

namespace {

TEST(SandboxSource, AStoreOfAnotherMachineIsRefused) {
  nTest::tRemoteHost host("sandboxSourceHost");
  ASSERT_EQ(host.initializeCode, 0);
  tStatus2 status;
  tInMemoryStorageSingletonURL url(u"127.0.0.2", status);
  iStorageSession* far = tStorageSessionBuilderAndBroker::getSession(url, status);
  // The far session itself opens without error, so the refusal below comes from the sandbox.
  ASSERT_EQ(status.code, 0);
  {
    // The constructor reports the refusal through `status` and leaves an object that can still be
    // asked, but has no session to give. The block destroys it before the far session is released.
    tStorageSandbox sandbox(far, defaultSandboxStorageClasses(), 0, status);
    EXPECT_EQ(status.code, -50150);
    tStatus2 asking;
    EXPECT_EQ(sandbox.getActualSandboxStorageSessionPtr(asking), nullptr);
    EXPECT_EQ(asking.code, -50004);
  }
  // A new status, because `status` still holds the refusal.
  tStatus2 releasing;
  tStorageSessionBuilderAndBroker::releaseSession(far, releasing);
}

}  // namespace
