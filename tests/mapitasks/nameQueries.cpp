// The query lists that user-interface controls poll, over the simulated device "Dev1" and the tasks and
// channels saved in this machine's store.

#include <thread>

#include "device.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwmsai/names/queryLists.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/tasks/taskControl.h"

namespace {

using namespace nQWMSAI100;
using nTest::where;

// Checks the lists that report what changed since the last poll. MAPIIsCurrentQuery answers -1
// when nothing changed for a kind and filter; otherwise it gives the number of entries and a list
// that the caller frees with MAPIDestroyQuery. The terminal, channel and physical channel queries
// fill a list that the caller owns instead. Tests first poll until unchanged where they need a
// known starting point, then save objects through short-lived tasks and compare the listed names
// and GUIDs with the store.
struct NameQueries : nTest::tDeviceTasks {
  /// Polls until nothing changed, at most a few times; the lists handed out on the way are freed.
  std::int32_t pollUntilUnchanged(std::int32_t kind, std::int32_t filter) {
    // Any start value but -1 lets the loop run at least once. If five polls do not settle, the
    // last answer is returned and the caller's comparison with -1 fails.
    std::int32_t answer = 0;
    for (int poll = 0; poll < 5 && answer != -1; ++poll) {
      // Reset on each pass, so that no pass can free the list of the one before.
      tControlObjectQueryList* list = nullptr;
      answer = MAPIIsCurrentQuery(kind, filter, &list, status);
      MAPIDestroyQuery(list, status);
    }
    return answer;
  }
  // The task itself is unnamed and destroyed after saving, so only the stored copy remains under
  // `name`. A failed assertion here leaves this helper but not the calling test.
  void saveTask(const char16_t* name) {
    tTask* task = create();
    addChannel(task, u"voltage", u"ai0", status);
    MAPISaveTask(task, name, u"tester", 0, 1, 1, 1, status);
    MAPIDestroyTask(task, nullptr, status);
    ASSERT_EQ(status.code, 0) << where(status);
  }
  tSSGUID storedGUID(tStorageClass storageClass, const char16_t* name) {
    // The lock is declared after the session and so is released before it. Both last only for this
    // look-up and are gone when the test polls again.
    nQWMS100::tStorageSessionPtr session(nQWMS100::tURL(), status);
    nQWMS100::tStorageSessionReaderWithLock reader(session.get(), status);
    tSSGUID guid{};
    reader.getObjectGUIDFromName(storageClass, name, guid, status);
    return guid;
  }
  /// The stored object that a listed GUID stands for: the store hands out its own identifier for the
  /// objects that the tools know.
  tSSGUID objectOf(const tSSGUID& listed) {
    nQWMS100::tStorageSessionPtr session(nQWMS100::tURL(), status);
    nQWMS100::tStorageSessionReaderWithLock reader(session.get(), status);
    tSSGUID object{};
    // Listed and stored GUIDs differ, so a listed one must pass through here before it is compared
    // with storedGUID.
    reader.getSession(status)->translateGUIBlobIDToObjectID(listed, object, status);
    return object;
  }
  static std::vector<std::u16string> names(const tControlObjectQueryList& list) {
    std::vector<std::u16string> found;
    for (const tControlObjectInfo& entry : list.entries()) found.push_back(entry.name.str());
    return found;
  }
};

TEST_F(NameQueries, APolledTaskQueryHandsOutNewlySavedTasksInNameOrderWithTheirGUIDs) {
  // Settles the query first, so that the next poll has only the two saves below to report.
  EXPECT_EQ(pollUntilUnchanged(1, 0), -1);
  saveTask(u"Pump10");
  saveTask(u"Pump9");
  tControlObjectQueryList* list = nullptr;
  ASSERT_EQ(MAPIIsCurrentQuery(1, 0, &list, status), 2);
  ASSERT_TRUE(list);
  // Digits are ordered by their value: saved as 10 then 9, they are listed as 9 then 10. Plain
  // character order would put "Pump10" first, since '1' comes before '9'.
  EXPECT_EQ(names(*list), (std::vector<std::u16string>{u"Pump9", u"Pump10"}));
  const struct {
    std::int32_t entry;
    const char16_t* name;
  } saved[] = {{0, u"Pump9"}, {1, u"Pump10"}};
  for (const auto& [entry, name] : saved) {
    tSSGUID guid{};
    // These start values differ from the expected 1, 0 and empty text, so each accessor must
    // really write its output.
    std::int32_t kindBits = 0, fixed = 9;
    tCaseInsensitiveWString owner(u"x");
    MAPIGetInfoObjectGUID(list, entry, 4, guid, status);
    MAPIGetInfoObjectI32(list, entry, 1, kindBits, status);
    MAPIGetInfoObjectI32(list, entry, 5, fixed, status);
    MAPIGetInfoObjectStr(list, entry, 2, owner, status);
    ASSERT_EQ(status.code, 0) << where(status);
    EXPECT_EQ(objectOf(guid), storedGUID(tStorageClass::Task, name));
    EXPECT_FALSE(guid.isNull());
    EXPECT_EQ(kindBits, 1);
    EXPECT_EQ(fixed, 0);
    EXPECT_TRUE(owner.empty());
  }
  // The accessors refuse a field of another type and an entry past the last.
  const struct {
    std::int32_t entry;
    std::uint32_t field;
    std::int32_t code;
  } refused[] = {{0, 0, -224502}, {0, 2, -224502}, {0, 4, -224502}, {2, 1, -224501}, {-1, 3, -224501}};
  // Entry 2 is just past the two entries and is asked for the readable field 1, so its code can
  // only concern the entry. A refused read leaves `value` at 7.
  for (const auto& [entry, field, code] : refused) {
    tStatus2 reading;
    std::int32_t value = 7;
    MAPIGetInfoObjectI32(list, entry, field, value, reading);
    EXPECT_EQ(reading.code, code) << entry << " " << field;
    EXPECT_EQ(value, 7);
  }
  MAPIDestroyQuery(list, status);
  // The list handed out above counts as seen, so polling settles again without a further save.
  EXPECT_EQ(pollUntilUnchanged(1, 0), -1);

  for (std::int32_t kind : {0, 9, 10, -1}) {
    tStatus2 unknown;
    tControlObjectQueryList* none = reinterpret_cast<tControlObjectQueryList*>(1);
    // An unknown kind also answers -1, the same as "nothing changed". Only the status tells the
    // two apart, and the marker pointer must be replaced by null.
    EXPECT_EQ(MAPIIsCurrentQuery(kind, 0, &none, unknown), -1);
    EXPECT_EQ(unknown.code, -224500);
    EXPECT_EQ(none, nullptr);
  }
}

TEST_F(NameQueries, FiltersSelectTerminalsChannelsAndPhysicalChannels) {
  tControlObjectQueryList onlyClock;
  MAPIIsCurrentTerminalQuery(0, &onlyClock, status);
  // Exactly one entry is required before front() is used.
  ASSERT_EQ(onlyClock.entries().size(), 1u);
  const tControlObjectInfo& clock = onlyClock.entries().front();
  EXPECT_EQ(clock.name, u"OnboardClock");
  EXPECT_EQ(clock.kindBits, 7);
  EXPECT_EQ(clock.isFixedItem, 1);
  tControlObjectQueryList terminals;
  MAPIIsCurrentTerminalQuery(1, &terminals, status);
  // More than one entry is required, or the loop below, which leaves out the first, would check
  // nothing.
  ASSERT_GT(terminals.entries().size(), 1u);
  for (std::size_t i = 1; i < terminals.entries().size(); ++i) {
    EXPECT_EQ(terminals.entries()[i].owner, u"Dev1");
    EXPECT_EQ(terminals.entries()[i].kindBits, 1);
    EXPECT_TRUE(terminals.entries()[i].name.view().starts_with(u"/Dev1/"));
  }

  tTask* task = create();
  addChannel(task, u"Pressure", u"ai2", status);
  // The channel is saved on its own and its task destroyed, so the queries below find it in the
  // store and not in a live task.
  MAPISaveChannel(task, u"Pressure", u"", u"tester", 0, 1, 1, 0, status);
  MAPIDestroyTask(task, nullptr, status);
  ASSERT_EQ(status.code, 0) << where(status);
  tControlObjectQueryList none, analog;
  // "Pressure" is listed with kindBits 1. The filter 0x81 contains that bit and 0x40 does not, so
  // the first list stays empty.
  MAPIIsCurrentChannelQuery(0x40, &none, status);
  MAPIIsCurrentChannelQuery(0x81, &analog, status);
  EXPECT_TRUE(none.entries().empty());
  ASSERT_EQ(names(analog), std::vector<std::u16string>{u"Pressure"});
  EXPECT_EQ(analog.entries().front().kindBits, 1);
  EXPECT_EQ(objectOf(analog.entries().front().guid), storedGUID(tStorageClass::Channel, u"Pressure"));
  // Starts at 9 so that the 0 expected for the channel must have been written.
  std::int32_t index = 9;
  MAPIGetChannelType(u"Pressure", index, status);
  EXPECT_EQ(index, 0);
  tStatus2 missing;
  MAPIGetChannelType(u"Nowhere", index, missing);
  EXPECT_EQ(missing.code, -201233);

  // Physical channels by terminal kind only, then by usage.
  tControlObjectQueryList byKind;
  MAPIIsCurrentPhysChanQuery(0x2000, &byKind, status);
  ASSERT_FALSE(byKind.entries().empty());
  EXPECT_EQ(byKind.entries().front().name, u"Dev1/ai0");
  EXPECT_EQ(byKind.entries().front().kindBits, 0x2000);
  tControlObjectQueryList navigation;
  MAPIIsCurrentPhysChanQuery(0x200, &navigation, status);
  EXPECT_EQ(names(navigation).size(), 8u);
  ASSERT_EQ(status.code, 0) << where(status);

  // Dev1 is no switch: the switch query gives the fixed topology entry alone, and since every device
  // could be asked, polling again at once finds nothing changed.
  tControlObjectQueryList* switches = nullptr;
  ASSERT_EQ(MAPIIsCurrentQuery(8, 7, &switches, status), 1) << where(status);
  EXPECT_EQ(switches->entries().front().name, u"Configured Topology");
  EXPECT_EQ(switches->entries().front().isFixedItem, 1);
  MAPIDestroyQuery(switches, status);
  EXPECT_EQ(pollUntilUnchanged(8, 7), -1);
  EXPECT_EQ(status.code, 0) << where(status);
}

TEST_F(NameQueries, ControlsPollingFromSeveralThreadsEachGetTheirFirstList) {
  saveTask(u"Shared");
  // Sized before the threads start and never resized: each thread writes only its own element, so
  // no lock is needed.
  std::vector<std::int32_t> first(4, 0);
  std::vector<std::thread> pollers;
  for (std::size_t poller = 0; poller < first.size(); ++poller)
    pollers.emplace_back([&, poller] {
      // Each thread has its own status, because the fixture's one would be written by all of them
      // at once.
      tStatus2 own;
      tControlObjectQueryList* list = nullptr;
      // A filter of its own: its first question always builds.
      first[poller] = MAPIIsCurrentQuery(1, static_cast<std::int32_t>(100 + poller), &list, own);
      MAPIDestroyQuery(list, own);
      // The answers of these polls are not checked; they keep the threads' queries overlapping
      // while others still build their first list.
      for (int poll = 0; poll < 20; ++poll) {
        MAPIIsCurrentQuery(1, static_cast<std::int32_t>(100 + poller), &list, own);
        MAPIDestroyQuery(list, own);
      }
    });
  // All threads must have ended before `first` is read, and before the locals that they capture by
  // reference go away.
  for (std::thread& poller : pollers) poller.join();
  // Each first answer is 1 because "Shared" is the only stored task; another one left in the store
  // would raise the count.
  EXPECT_EQ(first, std::vector<std::int32_t>(4, 1));
}

}  // namespace
