// Sessions over the configuration store of this machine, in one process and in several.

#include <gtest/gtest.h>

#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/accessors/storageAccessorFactory.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"
#include "qwms/zys/classAccessors/iStorageClassAccessorZYS.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSDevice.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "support/childProcess.h"
#include "zysTesting.h"

namespace {

using namespace nTest;

/// The change number that the store has saved, read through a store object of its own.
std::uint64_t savedChangeNumber() {
  // The status stays local and is not handed on, so a caller gets a bare number. The tests compare
  // it before and after a step and do not expect an absolute value.
  tStatus2 status;
  IzysStorageEZPtr store(tZYSStorageBroker::createStorage(tURL(), status));
  // Declared after the store pointer, so it is destroyed first, while the store that it was given
  // is still held.
  tSoftwareResourceStorageZYS resources(store.get(), status);
  return resources.getChangeNumber(status);
}

// Every mismatch adds a word to `why` instead of ending the comparison, and the result is true
// only if `why` is still empty at the end. The caller must therefore pass an empty string. If ai1
// and one scale differ, it comes back as "ai1 scale ", which names all the failures in one run.
bool readsBackTheExample(iStorageSession* session, std::string& why) {
  tStatus2 status;
  const tExample example;
  tStorageSessionSpecReaderWithLock reader(session, status);
  tChannelTaskSpecification task;
  tChannelSpecification channel;
  tScaleSpecification scale;
  // The task is asked for as "acquire" and its channels under "Acquire", so at least one of the
  // two differs in case from the stored name and must still be found.
  if (!reader.getTaskSpecification(u"acquire", task, status) || !(task == example.task)) why += "task ";
  if (!reader.getChannelSpecification(u"Acquire", u"ai0", channel, status) || !(channel == example.first))
    why += "ai0 ";
  if (!reader.getChannelSpecification(u"Acquire", u"ai1", channel, status) || !(channel == example.second))
    why += "ai1 ";
  // Without a task name this reads the channel that belongs to no task; the two calls above name
  // the task and the channel.
  if (!reader.getChannelSpecification(u"Temperature", channel, status) || !(channel == example.global))
    why += "global ";
  for (const tScaleSpecification& expected : example.scales)
    if (!reader.getScaleSpecification(expected.getNameRef(status), scale, status) || !(scale == expected))
      why += "scale ";
  tNameList locals;
  reader.appendLocalChannelNames(u"Acquire", locals, status);
  // The order of the names is not part of what is checked, so they are sorted first. The
  // comparison with the full list also catches a duplicate: ai0 listed twice would give three
  // entries.
  std::ranges::sort(locals);
  if (locals != tNameList{u"Acquire/ai0", u"Acquire/ai1"}) why += "locals ";
  // One status goes through all the reads, so an error left in it fails the comparison even when
  // every value was equal.
  if (status.code != 0) why += "status " + std::to_string(status.code);
  return why.empty();
}

// Saves twice: first the scales and the global channel, then the task with its two channels.
// Callers rely on that number, because the change number must grow by exactly 2. The block ends
// the first writer before the second one is made on the same session.
void saveTheExample(iStorageSession* session, tStatus2& status) {
  const tExample example;
  {
    tStorageSessionSpecWriterWithLock writer(session, status);
    for (const tScaleSpecification& scale : example.scales) writer.addScale(scale, status);
    writer.addChannel(example.global, status);
    writer.save(status);
  }
  tStorageSessionSpecWriterWithLock writer(session, status);
  writer.addTask(example.task, status);
  writer.addChannel(example.first, status);
  writer.addChannel(example.second, status);
  writer.save(status);
}

// Runs in a process that has never seen the example saved, so what it compares can only come from
// the store. It answers with one line, "equal" or the list of mismatches; a word is sent for
// success because an empty line would say little.
QW_CHILD_ROLE(readExample) {
  tStatus2 status;
  iStorageSession* session = tBroker::getSession(tURL(), status);
  std::string why;
  readsBackTheExample(session, why);
  // The session is released before the cache is cleared, and both come before the answer, so the
  // parent hears from this process only when it has finished with the store.
  tBroker::releaseSession(session, status);
  tBroker::clearCacheAndGetReferenceCount(status);
  channel.send(why.empty() ? "equal" : why);
  return 0;
}

TEST_F(StoreSession, AFreshProcessReadsBackWhatOneSavedAndEachSaveCountsOnce) {
  // Taken before the saves so that the check does not depend on what the store has counted so far.
  const std::uint64_t before = savedChangeNumber();
  tStatus2 status;
  saveTheExample(session, status);
  ASSERT_EQ(status.code, 0);
  // The two saves write several objects each, yet the number grows by 2: it counts saves, not
  // objects.
  EXPECT_EQ(savedChangeNumber(), before + 2);
  tChild reader("readExample");
  EXPECT_EQ(reader.receive(), "equal");
  // The exit code is checked as well, because the child could send its answer and still fail while
  // it ends.
  EXPECT_EQ(reader.wait(), 0);
}

TEST_F(StoreSession, ANewSessionListsEachLocalChannelOnceAndRefusesATaskTwice) {
  tStatus2 status;
  saveTheExample(session, status);
  ASSERT_EQ(status.code, 0);
  // From here on the fixture's session is another one, so the comparison below does not read from
  // the session that did the saving.
  reopen();
  std::string why;
  EXPECT_TRUE(readsBackTheExample(session, why)) << why;
  {
    tStorageSessionSpecWriterWithLock writer(session, status);
    // This name differs from the saved task's only in case and must count as the same name. The
    // error is looked at after the save, so the test leaves open which of the two calls reports
    // it.
    writer.addTask(task(u"ACQUIRE"), status);
    writer.save(status);
    EXPECT_EQ(status.code, -201028);
  }
  // A new status is needed because the old one still holds the refusal from above.
  tStatus2 reading;
  tStorageSessionSpecReaderWithLock reader(session, reading);
  tChannelTaskSpecification none;
  // A name that is not there is no error: the read gives 0 and the status stays 0.
  EXPECT_EQ(reader.getTaskSpecification(u"Unknown", none, reading), 0u);
  EXPECT_EQ(reading.code, 0);
}

/// A writer in another process: saves a scale when asked, and tells what the save gave.
QW_CHILD_ROLE(saveScale) {
  // This status belongs to the writer alone and is what the parent is told. Releasing uses another
  // one, so trouble at the end cannot be mistaken for the result of the save. The block below
  // destroys the writer before its session is released.
  tStatus2 status;
  iStorageSession* session = tBroker::getSession(tURL(), status);
  {
    tStorageSessionSpecWriterWithLock writer(session, status);
    writer.addScale(scale(u"FromChild", kScaleTypeLinear), status);
    writer.save(status);
  }
  tStatus2 releasing;
  tBroker::releaseSession(session, releasing);
  tBroker::clearCacheAndGetReferenceCount(releasing);
  channel.send(std::to_string(status.code));
  return 0;
}

TEST_F(StoreSession, AStoreChangedByAnotherClientRefusesTheSaveAndFreesTheNextWriter) {
  tStatus2 status;
  // With N as the number here, the direct save makes it N + 1 and the refused save must leave it
  // there.
  const std::uint64_t before = savedChangeNumber();
  {
    tStorageSessionSpecWriterWithLock writer(session, status);
    // The scale is added before the other client commits, so the writer is in the middle of its
    // work when the store changes under it.
    writer.addScale(scale(u"Mine", kScaleTypeTable), status);
    // Another client commits a change number straight through the store interface.
    tStatus2 other;
    IzysStorageEZPtr direct(tZYSStorageBroker::createStorage(tURL(), other));
    // Increments and saves without a session or its locks, which is why the open writer does not
    // hold this client back.
    incrementZYSChangeNumber(direct.get(), other);
    ASSERT_EQ(direct->save(0, nullptr), 0);
    writer.save(status);
    // The save is refused because the store is no longer the one that the writer started from.
    // Going on would have saved on top of a change that it never saw.
    EXPECT_EQ(status.code, -201232);
  }
  // Only the other client's save counts. A refused save that had still been written would give
  // before + 2.
  EXPECT_EQ(savedChangeNumber(), before + 1);
  reopen();
  tStatus2 reading;
  {
    tStorageSessionSpecReaderWithLock reader(session, reading);
    tScaleSpecification none;
    // The scale of the refused save must not be found in a session opened afterwards.
    EXPECT_EQ(reader.getScaleSpecification(u"Mine", none, reading), 0u);
  }
  tChild next("saveScale");
  // The next writer lives in another process, so it can finish only if the refused one gave back
  // what it held across processes. The limited wait turns a hang into a failed test instead of a
  // run that never ends.
  ASSERT_TRUE(next.hasLineWithin(20000)) << "the next writer hangs";
  EXPECT_EQ(next.receive(), "0");
}

/// A store whose save, or whose queries, can be made to fail; everything else goes to the real store.
class tFailingStore final : public nZYS::IzysStorage {
 public:
  // Keeps the real store in a smart pointer for as long as the wrapper lives; every call that is
  // passed on goes through it.
  explicit tFailingStore(nZYS::IzysStorage* real) : _real(real) {}
  nZYS::tResult queryInterface(const tSSGUID& iid, void** out) override {
    // Only requests for the object collection fail, and only while the flag is set. The other
    // interfaces stay available, so a test can break the queries without breaking the rest of the
    // store.
    if (iid == nZYS::kIIDObjectCollection && queriesFailing) return nZYS::kFail;
    if (iid == nZYS::kIIDStorage) {
      // The wrapper answers with itself. Passing this request on would hand out the real store,
      // and saves made through that pointer would get round the `failing` flag. The reference is
      // added because the caller receives a pointer that it must release.
      addRef();
      *out = static_cast<nZYS::IzysStorage*>(this);
      return nZYS::kOK;
    }
    return _real->queryInterface(iid, out);
  }
  std::uint32_t addRef() override { return ++_references; }
  std::uint32_t release() override {
    // The count is copied first, because no member may be read once the object has deleted itself.
    const std::uint32_t left = --_references;
    if (left == 0) delete this;
    return left;
  }
  nZYS::tResult createQuery(const tSSGUID& c, std::uint32_t f, std::uint32_t r,
                            nZYS::IzysQuery** q) override {
    return _real->createQuery(c, f, r, q);
  }
  nZYS::tResult save(std::uint32_t reserved, nZYS::IzysUnknown** result) override {
    // The refusal is given without asking the real store, so nothing is written and the pending
    // changes stay pending there.
    return failing ? nZYS::kReadOnly : _real->save(reserved, result);
  }
  nZYS::tResult revert() override { return _real->revert(); }
  nZYS::tResult createObject(const tSSGUID& c, std::uint32_t r, nZYS::IzysObject** o) override {
    return _real->createObject(c, r, o);
  }
  nZYS::tResult deleteObject(const tSSGUID& id, nZYS::IzysObject* o) override {
    return _real->deleteObject(id, o);
  }
  nZYS::tResult getObject(const tSSGUID& id, nZYS::IzysObject** o) override {
    return _real->getObject(id, o);
  }
  nZYS::tResult runQuery(nZYS::IzysQuery* q, nZYS::IzysIDEnumerator** ids) override {
    return _real->runQuery(q, ids);
  }
  // Both flags are static because the back end creates the store itself and a test has no pointer
  // to it. They apply to all instances and outlive a test, so whoever sets one must clear it
  // again.
  static inline bool failing = false;
  static inline bool queriesFailing = false;

 private:
  IzysStorageEZPtr _real;
  // Starts at 1 for whoever creates the object; the release that brings it to 0 deletes it.
  std::uint32_t _references = 1;
};

/// The configuration-store back end over a store whose save can be made to fail.
class tFailingBackEnd final : public iStorageBackEnd {
 public:
  iStorageAccessor* createAccessor(const tURL& url, tStatus2& status) override {
    // The same wrapper goes to the configuration and to the accessor, so both meet the failures
    // that a test switches on.
    IzysStorageEZPtr store(new tFailingStore(tZYSStorageBroker::createStorage(url, status)));
    _configuration = nQWTVC100::tTVCConfiguration::initialize4(store.get(), status);
    return new tStorageAccessorZYS(url, store.get(), _configuration, status);
  }
  bool destroyAccessor(iStorageAccessor* accessor) override {
    // An accessor of another type, or a null pointer, gives null here; it is refused with false
    // and left untouched.
    auto* zys = dynamic_cast<tStorageAccessorZYS*>(accessor);
    if (!zys) return false;
    // The accessor was built with the configuration, so it goes first and the configuration is
    // finalized after it.
    delete zys;
    tStatus2 ending;
    nQWTVC100::tTVCConfiguration::finalize(_configuration, ending);
    return true;
  }

 private:
  // Holds the configuration of the latest accessor only, so this back end serves one accessor at a
  // time.
  nQWTVC100::tTVCConfiguration* _configuration = nullptr;
};

// Two locks of one accessor share a nesting count. The read brings it to 1, the failed intent must
// leave it at 1 and not at 2, and releasing the read brings it to 0. A count that stayed too high
// would look like a lock that is still held.
TEST(FailingStore, AWriteIntentWhoseChangeNumberCannotBeReadGivesItsLockCountBack) {
  tStatus2 status;
  IzysStorageEZPtr store(new tFailingStore(tZYSStorageBroker::createStorage(tURL(), status)));
  nQWTVC100::tTVCConfiguration* configuration =
      nQWTVC100::tTVCConfiguration::initialize4(store.get(), status);
  {
    tStorageAccessorZYS accessor(tURL(), store.get(), configuration, status);
    tSoftwareResourceStorageZYS& resources = accessor.softwareResources();
    iStorageLock* reader = accessor.createLock(status);
    iStorageLock* writer = accessor.createLock(status);
    reader->acquireRead(status);
    ASSERT_EQ(status.code, 0);
    ASSERT_EQ(resources.lockNestingCount(), 1u);
    // Inside the read, the writer's own read of the change number fails.
    tFailingStore::queriesFailing = true;
    tStatus2 intent;
    writer->acquireWriteIntent(intent);
    // Cleared right after the one call that should fail, before any check, so that later reads and
    // later tests get a working store.
    tFailingStore::queriesFailing = false;
    // The store's own result code reaches the status unchanged.
    EXPECT_EQ(intent.code, static_cast<std::int32_t>(nZYS::kFail));
    EXPECT_EQ(resources.lockNestingCount(), 1u);
    reader->releaseRead(status);
    EXPECT_EQ(resources.lockNestingCount(), 0u);
    // The failed intent holds nothing: the next one saves.
    writer->acquireWriteIntent(status);
    accessor.addScale(scale(u"AfterFailure", kScaleTypeLinear), status);
    // A change takes the intent first, then the edits, then the write lock for the commit alone.
    // The locks are given back in the opposite order.
    writer->acquireWrite(status);
    accessor.commit(status);
    writer->releaseWrite(status);
    writer->releaseWriteIntent(status);
    EXPECT_EQ(status.code, 0);
    EXPECT_EQ(resources.lockNestingCount(), 0u);
    // Both locks go back to the accessor that made them before the block ends and destroys it; the
    // configuration is finalized only after that.
    accessor.releaseLock(reader, status);
    accessor.releaseLock(writer, status);
  }
  nQWTVC100::tTVCConfiguration::finalize(configuration, status);
}

/// A real PCI device as the system's own code adds it.
tPropertyBag pciDevice(const char16_t* name) {
  // The same class ID as the product class in the tests of the store itself, where its base class
  // turns out to be the device class.
  constexpr tSSGUID kPCIDevice{0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};
  tPropertyBag bag;
  tStatus2 status;
  bag.setValue(10688, tValue<tSSGUID>(kPCIDevice), status);
  bag.setValue(9553, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(name)), status);
  bag.setValue(1585, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(u"PCI-7732")), status);
  // The template argument fixes the type of the stored value; a plain 30043 would be a signed
  // number.
  bag.setValue(8989, tValue<std::uint32_t>(30043), status);
  return bag;
}

/// The stored bags of a scale and of a task with a channel of its own, as a session reads them; the
/// objects themselves are deleted again.
void storedBags(iStorageSession* session, tPropertyBag& scaleBag, tPropertyBag& taskBag, tStatus2& status) {
  {
    // The objects are written as specifications and read back as plain property bags, so the bags
    // have exactly the form that a session stores. Each step ends its reader or writer before the
    // next one starts.
    tStorageSessionSpecWriterWithLock writer(session, status);
    writer.addScale(scale(u"Gain", kScaleTypeLinear), status);
    tChannelTaskSpecification listing = task(u"Task");
    // The task lists the channel that is added below under the same name, so that the two belong
    // together.
    listing.getChannelDataListRef(status) = {{tCaseInsensitiveWString(u"ai0"), 1}};
    writer.addTask(listing, status);
    writer.addChannel(channel(u"Task", u"ai0"), status);
    writer.save(status);
  }
  {
    tStorageSessionReaderWithLock reader(session, status);
    tSSGUID id;
    reader.getObjectGUIDFromName(tStorageClass::Scale, u"Gain", id, status);
    reader.getProperties(id, scaleBag, status);
    reader.getObjectGUIDFromName(tStorageClass::Task, u"Task", id, status);
    reader.getProperties(id, taskBag, status);
  }
  tStorageSessionSpecWriterWithLock writer(session, status);
  // Deleting frees the names, so the caller can add objects from the same bags without a clash.
  // The channel is deleted by a call of its own, next to its task.
  writer.deleteScale(u"Gain", status);
  writer.deleteTask(u"Task", status);
  writer.deleteChannel(u"Task", u"ai0", status);
  writer.save(status);
}

TEST(FailingStore, AFailedSaveLeavesNothingAndTheSameWriterCanSaveAgain) {
  tFailingBackEnd backEnd;
  // Must come before the session is opened, because the session's accessor has to be made by this
  // back end.
  setStorageBackEnd(tStorageBackEndKind::ConfigurationStore, &backEnd);
  tStatus2 status;
  iStorageSession* session = tBroker::getSession(tURL(), status);
  ASSERT_EQ(status.code, 0);
  tPropertyBag scaleBag, taskBag;
  storedBags(session, scaleBag, taskBag, status);
  // The task's own channel: a thermocouple input on the device of the same save.
  tPropertyBag channelBag;
  // Task and channel are joined by a slash, the same form in which the last lookup of this test
  // asks for the channel.
  channelBag.setValue(8977, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(u"Task/ai0")), status);
  channelBag.setValue(6271, tValue<std::int32_t>(10100), status);
  channelBag.setValue(1685, tValue<std::int32_t>(10303), status);
  channelBag.setValue(6389, tValue<tCaseInsensitiveWString>(tCaseInsensitiveWString(u"Dev1/ai0")), status);
  ASSERT_EQ(status.code, 0);

  // Read after the helper has done its own two saves, so that those are not counted.
  const std::uint64_t before = savedChangeNumber();
  {
    // One writer of the system's own code adds a scale, a device and a task in one save.
    tStorageSessionWriterWithLock writer(session, 1, status);
    // A lambda, so that the second attempt adds exactly the same four objects. It takes the status
    // as a parameter because the first one keeps the error of the failed save.
    auto edit = [&](tStatus2& editing) {
      writer.addObject(tStorageClass::Scale, scaleBag, editing);
      writer.addObject(tStorageClass::Device, pciDevice(u"Dev1"), editing);
      writer.addObject(tStorageClass::Task, taskBag, editing);
      writer.addObject(tStorageClass::Channel, channelBag, editing);
    };
    edit(status);
    ASSERT_EQ(status.code, 0);
    // Set only after the edits have succeeded, so the save is the one step that can fail.
    tFailingStore::failing = true;
    writer.save(status);
    // The store's own refusal, not a check of the objects.
    EXPECT_EQ(status.code, static_cast<std::int32_t>(nZYS::kReadOnly));
    tFailingStore::failing = false;
    EXPECT_EQ(savedChangeNumber(), before);
    {
      tStatus2 reading;
      // Looks through a new storage from the broker. It is not the wrapper and not the writer's
      // transaction, so it shows what was saved and not what is pending.
      IzysStorageEZPtr store(tZYSStorageBroker::createStorage(tURL(), reading));
      tSoftwareResourceStorageZYS resources(store.get(), reading);
      EXPECT_FALSE(resources.findTaskObjectForName(u"Task", reading));
      tStatus2 looking;
      // This lookup has a status of its own that is not checked; only the null ID matters. The
      // shared one must still be 0 at the end.
      EXPECT_TRUE(resources.findChannelIDForName(u"ai0", u"Task", looking).isNull());
      EXPECT_FALSE(resources.lookUpScaleCache(u"Gain", reading));
      const tURL local;
      // The context holds pointers to the three locals above, so they must live as long as it
      // does.
      const tZYSAccessorContext context{&local, store.get(), nullptr, &resources};
      std::vector<tSSGUID> devices;
      findZYSDevicesForName(context, u"Dev1", devices, reading);
      EXPECT_TRUE(devices.empty());
      EXPECT_EQ(reading.code, 0);
    }
    tStatus2 again;
    edit(again);
    // The same writer, still open, must be able to save once the store accepts changes again.
    writer.save(again);
    EXPECT_EQ(again.code, 0);
  }
  // Two attempts, one increase: the failed save counted nothing.
  EXPECT_EQ(savedChangeNumber(), before + 1);
  {
    tStatus2 reading;
    tStorageSessionReaderWithLock reader(session, reading);
    // Only the first entry is spelled out as a pair; it fixes the element type for the three after
    // it.
    for (const auto& [storageClass, name] : {std::pair{tStorageClass::Scale, u"Gain"},
                                             {tStorageClass::Device, u"Dev1"},
                                             {tStorageClass::Task, u"Task"},
                                             {tStorageClass::Channel, u"Task/ai0"}}) {
      // A new ID for each round, so that one found earlier cannot pass for this lookup's result.
      tSSGUID id;
      reader.getObjectGUIDFromName(storageClass, name, id, reading);
      EXPECT_FALSE(id.isNull()) << static_cast<int>(storageClass);
    }
    EXPECT_EQ(reading.code, 0);
  }
  tStatus2 releasing;
  // The session and the cache are let go while the failing back end is still plugged in, so that
  // an accessor which it made can go back to it. The usual back end must be restored before
  // `backEnd` goes out of scope, or the system would keep a pointer to a dead object.
  tBroker::releaseSession(session, releasing);
  tBroker::clearCacheAndGetReferenceCount(releasing);
  plugInConfigurationStoreBackEnd();
}

}  // namespace
