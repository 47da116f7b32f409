#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "qwms/accessors/storageAccessorFactory.h"
#include "qwms/zys/tStorageAccessorZYS.h"
#include "support/comparison.h"

namespace {

using namespace nQWMS100;

tCaseInsensitiveWString channelName(std::size_t number) {
  const std::string text = "Channel" + std::to_string(number);
  return tCaseInsensitiveWString(std::u16string(text.begin(), text.end()));
}

/// The configuration store of this machine, as a session holds it: an accessor and a lock of its own.
struct tStore {
  tStore() {
    tStatus2 status;
    accessor.reset(dynamic_cast<tStorageAccessorZYS*>(createZYSStorageAccessorForURL(tURL(), status)));
    lock = accessor ? accessor->createLock(status) : nullptr;
  }
  ~tStore() {
    tStatus2 status;
    if (accessor) accessor->releaseLock(lock, status);
    destroyStorageAccessor(accessor.release());
  }
  void save(const std::function<void(tStatus2&)>& edit, tStatus2& status) {
    lock->acquireWriteIntent(status);
    lock->acquireWrite(status);
    edit(status);
    accessor->commit(status);
    tStatus2 releasing;
    lock->releaseWrite(releasing);
    lock->releaseWriteIntent(releasing);
  }
  std::unique_ptr<tStorageAccessorZYS> accessor;
  iStorageLock* lock = nullptr;
};

/// Saves `count` global channels in one save, then reads every one back through a new accessor.
void saveAndLoadGlobalChannels(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  for (auto _ : state) {
    tStatus2 status;
    {
      tStore store;
      store.save(
          [&](tStatus2& editing) {
            for (std::size_t number = 0; number < count; ++number) {
              tChannelSpecification channel;
              channel.setName(channelName(number), editing);
              channel.setGlobal(1, editing);
              store.accessor->addChannel(channel, editing);
            }
          },
          status);
    }
    {
      tStore store;
      store.lock->acquireRead(status);
      for (std::size_t number = 0; number < count; ++number) {
        tChannelSpecification channel;
        store.accessor->getChannelSpecificationForName(channelName(number), channel, status);
      }
      store.lock->releaseRead(status);
    }
    if (status.code != 0) state.SkipWithError("the save or a read failed");
    state.PauseTiming();
    {
      tStore store;
      tStatus2 clearing;
      store.save(
          [&](tStatus2& editing) {
            for (std::size_t number = 0; number < count; ++number)
              store.accessor->softwareResources().deleteChannelForName(channelName(number), {}, editing);
          },
          clearing);
    }
    state.ResumeTiming();
  }
}
BENCHMARK(saveAndLoadGlobalChannels)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

const nBench::tComparison kSaveAndLoad("saving and loading channels in the store: 10000 against 1000",
                                       "saveAndLoadGlobalChannels/10000", "saveAndLoadGlobalChannels/1000",
                                       nBench::tBound::kAtMost, 15);

}  // namespace
