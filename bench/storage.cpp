/*
 * Measures how two operations on an in-memory store grow between 1000 and 10000 channels: adding
 * and saving them, and reading one attribute of one of them. Both benchmarks get their store from
 * storeWithChannels, which registers the stub class reader, opens a session and saves the channels
 * in one go. A status runs through each chain of calls and is looked at after the last of them.
 * The comparisons divide the time at 10000 by the time at 1000, so a cost in step with the size
 * gives 10 and one that ignores it gives 1.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "qwkvra/attributes/objects.h"
#include "qwms/access/tStorageSessionWriterWithLock.h"
#include "qwms/caches/tPropertyBagAccessor.h"
#include "qwms/classWriters/classWriters.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "support/comparison.h"

namespace {

using namespace nQWMS100;
using tView = tStorageSessionReaderWithLock;

/// Answers every channel as legal, so that saves pass without the real channel reader. A class that has a
/// reader already keeps it.
class tLegalChannelReader final : public iStorageSessionClassReader {
 public:
  // The empty bodies in this class leave their output arguments and the status just as the caller
  // passed them.
  void getClassIDForObject(const tView&, const tSSGUID&, tSSGUID&, tStatus2&) const override {}
  void getName(const tView& view, const tSSGUID& object, tCaseInsensitiveWString& name,
               tStatus2& status) const override {
    // The one answer here that depends on the stored object; the others are fixed or leave their
    // outputs alone.
    view.getName(object, name, status);
  }
  // Overwrites whatever the caller's variable held, so the channel counts as having no parent.
  void getParent(const tView&, const tSSGUID&, tSSGUID& parent, tStatus2&) const override { parent = {}; }
  void getDependencies(const tView&, const tSSGUID&, tGUIDList&, tStatus2&) const override {}
  void getChildren(const tView&, const tSSGUID&, tGUIDList&, tStatus2&) const override {}
  std::uint32_t isSimulated(const tView&, const tSSGUID&, tStatus2&) const override { return 0; }
  std::uint32_t isInIllegalState(const tView&, const tSSGUID&, tStatus2&, tStatus2&) const override {
    return 0;
  }
  std::uint32_t isInIllegalStateForDestination(const tView&, const tSSGUID&, tView&, tStatus2&,
                                               tStatus2&) const override {
    return 0;
  }
  std::uint32_t isInInvalidState(const tView&, const tSSGUID&, tStatus2&, tStatus2&) const override {
    return 0;
  }
  void getMatchingObjectsInDestination(const tView&, const tSSGUID&, tDefaultMatchSelectionContext, tView&,
                                       tGUIDList&, tSSGUID&, tStatus2&) const override {}
  void getMatchingObjectInDestinationParent(const tView&, const tSSGUID&, tView&, const tSSGUID&, tSSGUID&,
                                            tStatus2&) const override {}
  std::uint32_t isSimulatableInDestination(const tView&, const tSSGUID&, tView&, tStatus2&) const override {
    return 0;
  }
  std::uint32_t isOSDiscoveredDevice(const tView&, const tPropertyBag&, tStatus2&) const override {
    return 0;
  }
  std::uint32_t isOSDiscoveredDevice(const tView&, const tSSGUID&, tStatus2&) const override { return 0; }
  std::uint32_t isDeletable(const tView&, const tSSGUID&, tStatus2&) const override { return 1; }
  std::uint32_t isDeletedWithParent(const tView&, const tSSGUID&, const tSSGUID&, tStatus2&) const override {
    return 1;
  }
  std::uint32_t isOnDiscoverableBus(const tView&, const tPropertyBag&, tStatus2&) const override { return 0; }
  std::uint32_t isOnDiscoverableBus(const tView&, const tSSGUID&, tStatus2&) const override { return 0; }
  std::uint32_t isCompatibleWithProperties(const tView&, const tPropertyBag&, const tSSGUID&,
                                           tStatus2&) const override {
    return 1;
  }
  void getDigitizer(const tView&, const tSSGUID&, tSSGUID& digitizer, tStatus2&) const override {
    digitizer = {};
  }
  std::uint32_t getNumberOfConnectorsForAccessories(const tView&, const tSSGUID&, tStatus2&) const override {
    return 0;
  }
  void getSupportedClassIDs(const tView&, const tSSGUID&, std::uint32_t, tNameList&,
                            tStatus2&) const override {}
  void appendObjectsAffectedByChanges(const tView&, tStorageClass, const tGUIDSet&, tGUIDSet&,
                                      tStatus2&) const override {}
  void appendObjectsAffectedByChangesFirstPass(const tView&, tStorageClass, const tGUIDSet&, tGUIDSet&,
                                               tStatus2&) const override {}
  std::uint32_t needsPostSaveAction(const tView&, const tSSGUID&, tStatus2&) const override { return 0; }
};

// A static object, because the registry is handed its address and the sessions of every benchmark
// here go through it.
const tLegalChannelReader kChannelReader;

tCaseInsensitiveWString channelName(std::size_t number) {
  std::u16string name = u"Voltage";
  // The digits are ASCII, so widening each char gives the right UTF-16 unit: 12 becomes
  // "Voltage12".
  for (const char digit : std::to_string(number)) name.push_back(static_cast<char16_t>(digit));
  return tCaseInsensitiveWString(std::move(name));
}

// Bags differ only in the name, which keeps the channels of one store distinct.
tPropertyBag channelBag(std::size_t number, tStatus2& status) {
  tPropertyBag bag;
  bag.setValue(kAttrChannelName, tValue<tCaseInsensitiveWString>(channelName(number)), status);
  bag.setValue(kAttrChannelType, tValue<std::int32_t>(10322), status);
  return bag;
}

/// A session of a new in-memory store that holds `count` saved global channels.
iStorageSession* storeWithChannels(std::uint32_t store, std::size_t count, tStatus2& status) {
  // The stand-in takes the place of the library's channel reader, which keeps the first one registered.
  unregisterClassReadersAndWriters();
  registerClassReader(tStorageClass::Channel, &kChannelReader);
  // The number becomes part of the store's identifier, so callers that pass different numbers ask
  // for different stores.
  tInMemoryStorageURL url(tSSGUID{store}, u"127.0.0.1", status);
  iStorageSession* session = tStorageSessionBuilderAndBroker::getSession(url, status);
  tStorageSessionWriterWithLock writer(session, status);
  for (std::size_t number = 0; number < count; ++number)
    writer.addObject(tStorageClass::Channel, channelBag(number, status), status);
  // One save covers every channel added above, so its fixed cost is spread over `count`.
  writer.save(status);
  // The writer ends with this function, while the session goes to the caller, who has to hand it
  // to releaseSession.
  return session;
}

// Here the filling of the store is itself the timed work, whereas readOneAttribute does it before
// its loop.
void addAndSaveGlobalChannels(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  // The first store is 1001, and each iteration takes the next number, so no iteration adds to the
  // channels of the one before. The count starts again with each run.
  std::uint32_t store = 1000;
  for (auto _ : state) {
    tStatus2 status;
    iStorageSession* session = storeWithChannels(++store, count, status);
    if (status.code != 0) state.SkipWithError("the save failed");
    state.PauseTiming();
    // The store goes here, untimed, and not when the broker replaces the session that it keeps.
    tStatus2 releasing;
    // The session is released before the broker's cache is cleared. The status is a new one, so an
    // error from the save does not carry over into either call.
    tStorageSessionBuilderAndBroker::releaseSession(session, releasing);
    tStorageSessionBuilderAndBroker::clearCacheAndGetReferenceCount(releasing);
    state.ResumeTiming();
  }
}
// The best of ten short runs of each size, the sizes in turn, so that a moment of other work on the
// machine weighs on neither.
const bool kSavesRegistered = [] {
  // The outer loop is over rounds, which gives 1000, 10000, 1000, 10000 and so on. Runs of one
  // size share a name, and the reporter in support/main.cpp keeps the least time under each name.
  for (int round = 0; round < 10; ++round)
    for (const std::int64_t count : {1000, 10000})
      benchmark::RegisterBenchmark("addAndSaveGlobalChannels", addAndSaveGlobalChannels)
          ->Arg(count)
          ->MinTime(0.2)
          ->Unit(benchmark::kMillisecond);
  // The value carries nothing; initialising the constant is what makes the registration happen
  // before main starts the benchmarks.
  return true;
}();

// Ten times the channels at a steady cost for each would give 10, so 12 leaves a fifth for growth
// beyond that.
const nBench::tComparison kSaveScales("adding and saving channels: 10000 against 1000",
                                      "addAndSaveGlobalChannels/10000", "addAndSaveGlobalChannels/1000",
                                      nBench::tBound::kAtMost, 12);

/// A reader's lock and one attribute of one channel, on a session whose caches are warm.
void readOneAttribute(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  tStatus2 status;
  // The count doubles as the store's number, so the two sizes do not share a store.
  iStorageSession* session = storeWithChannels(static_cast<std::uint32_t>(count), count, status);
  tSSGUID channel;
  {
    // Looks up a channel from the middle, "Voltage500" of 1000, and warms the caches on the way.
    // The block ends this reader before the timed loop makes its own.
    tStorageSessionReaderWithLock reader(session, status);
    reader.getObjectGUIDFromName(tStorageClass::Channel, channelName(count / 2), channel, status);
  }
  for (auto _ : state) {
    // Made anew in each iteration, so that taking and giving up the lock is part of the measured
    // time.
    tStorageSessionReaderWithLock reader(session, status);
    benchmark::DoNotOptimize(reader.getAttributeI32(channel, kAttrChannelType, status));
  }
  // Checked after the loop, which keeps the test out of the timed part.
  if (status.code != 0) state.SkipWithError("the read failed");
  tStatus2 releasing;
  tStorageSessionBuilderAndBroker::releaseSession(session, releasing);
}
BENCHMARK(readOneAttribute)->Arg(1000)->Arg(10000);

// A lookup that searched through the channels would come near 10; the target of 2 allows for
// little more than slower memory access.
const nBench::tComparison kReadScales("reading one attribute: 10000 channels against 1000",
                                      "readOneAttribute/10000", "readOneAttribute/1000",
                                      nBench::tBound::kAtMost, 2);

}  // namespace
