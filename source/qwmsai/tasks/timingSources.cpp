#include "qwmsai/tasks/timingSources.h"

#include <memory>
#include <new>

#include "qwkvra/attributes/channelSettings.h"
#include "qwkvra/attributes/simulatedDevices.h"
#include "qwkvra/attributes/timingAndTriggers.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/measurementTasks.h"
#include "qwkvra/timingSources.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/measurementTasks.h"
#include "qwmarlet/raise.h"
#include "qwmsai/tasks/tMutexWrapper.h"
#include "qwmsai/tasks/tTaskSyncManager.h"
#include "qwmsai/utilities/clientCalls.h"
#include "qwmsai/utilities/storageNames.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;

/// One class per kind of timing source, each with the signal its default constructor gives.
template <std::uint32_t kType, std::uint32_t kDefaultSignal>
class tTimingSourceOfKind : public iTimingSource {
 public:
  explicit tTimingSourceOfKind(std::uint32_t signal = kDefaultSignal) : _signal(signal) {}
  void getTimingSourceType(std::uint32_t& type, tStatus2& status) const override {
    if (status.isNotFatal()) type = kType;
  }
  void getSignal(std::uint32_t& signal, tStatus2& status) const override {
    if (status.isNotFatal()) signal = _signal;
  }

 private:
  std::uint32_t _signal;
};

class tTimingSourceFrequency : public tTimingSourceOfKind<kTimingSourceFrequency, kSignalDefaultFrequency> {
  QW_CLASS(tTimingSourceFrequency, iTimingSource)
 public:
  using tTimingSourceOfKind::tTimingSourceOfKind;
};

class tTimingSourceDigitalChangeDetection
    : public tTimingSourceOfKind<kTimingSourceDigitalChangeDetection, kSignalDefaultChangeDetection> {
  QW_CLASS(tTimingSourceDigitalChangeDetection, iTimingSource)
 public:
  using tTimingSourceOfKind::tTimingSourceOfKind;
};

class tTimingSourceDigitalEdgeUsingCounter
    : public tTimingSourceOfKind<kTimingSourceDigitalEdgeUsingCounter, kSignalDefaultFrequency> {
  QW_CLASS(tTimingSourceDigitalEdgeUsingCounter, iTimingSource)
 public:
  tTimingSourceDigitalEdgeUsingCounter() = default;
  tTimingSourceDigitalEdgeUsingCounter(std::uint32_t signal, std::uint32_t counter)
      : tTimingSourceOfKind(signal), _counter(counter) {}
  std::uint32_t getCounter() const { return _counter; }

 private:
  std::uint32_t _counter = 0;
};

class tTimingSourceSignalFromTask
    : public tTimingSourceOfKind<kTimingSourceSignalFromTask, kSignalDefaultFromTask> {
  QW_CLASS(tTimingSourceSignalFromTask, iTimingSource)
 public:
  using tTimingSourceOfKind::tTimingSourceOfKind;
};

QW_DEFINE_CLASS(iTimingSource);
QW_DEFINE_CLASS(tTimingSourceFrequency);
QW_DEFINE_CLASS(tTimingSourceDigitalChangeDetection);
QW_DEFINE_CLASS(tTimingSourceDigitalEdgeUsingCounter);
QW_DEFINE_CLASS(tTimingSourceSignalFromTask);

namespace {

using nQWOBK100::registration;

const nQWOBK100::tRegistration kTimingSourceClasses[] = {
    registration<iTimingSource>("nQWMSAI100::iTimingSource"),
    registration<tTimingSourceFrequency>("nQWMSAI100::tTimingSourceFrequency"),
    registration<tTimingSourceDigitalChangeDetection>("nQWMSAI100::tTimingSourceDigitalChangeDetection"),
    registration<tTimingSourceDigitalEdgeUsingCounter>("nQWMSAI100::tTimingSourceDigitalEdgeUsingCounter"),
    registration<tTimingSourceSignalFromTask>("nQWMSAI100::tTimingSourceSignalFromTask"),
};

std::unique_ptr<tTimingSourceManager> instance;
iTimingSourceAttributeReader* attributeReader = nullptr;

/// The name without its "::||::URL=" or "::||::hostname=" suffix.
tCaseInsensitiveWString plainName(const tCaseInsensitiveWString& name, tStatus2& status) {
  tCaseInsensitiveWString suffix, plain;
  parseCompositeDeviceName(name, suffix, plain, status);
  return plain;
}

/// Registers a new source for a task that exists. The task's use is held meanwhile, so that its destroyer,
/// which drops its sources after the last use, cannot drop them before this one is in.
template <class tSource, class... tArguments>
void configure(tTask* task, const tCaseInsensitiveWString& name, tStatus2& status, tArguments... arguments) {
  if (status.isFatal()) return;
  tTimingSourceManager* manager = tTimingSourceManager::getInstance();
  tTaskSyncManager* registry = tTaskSyncManager::getInstance();
  if (!manager || !registry) return raise(status, kErrorMissingObject);
  tMutexWrapper* use = registry->getTaskMutex(task, status);
  if (!use) return;
  auto* source = new (std::nothrow) tSource(arguments...);
  if (!source) raise(status, kErrorOutOfMemory);
  manager->addTimingSource(name, task, source, status);
  if (status.isFatal()) delete source;
  use->dropUse();
}

/// Looks the source up, takes its task's lock and, while the source is still that task's, runs `read`
/// on it. A source is dropped only after its task's last use has ended, so it cannot go while held.
template <class tRead>
void readTimingSource(const tCaseInsensitiveWString& name, tStatus2& status, tRead read) {
  if (status.isFatal()) return;
  tTimingSourceManager* manager = tTimingSourceManager::getInstance();
  if (!manager) return raise(status, kErrorMissingObject);
  guardClientCall(status, [&] {
    const tCaseInsensitiveWString plain = plainName(name, status);
    const tTimingSourceManager::tEntry found = manager->lookupTimingSource(plain, status);
    if (status.isFatal()) return;
    tTaskLock lock(found.first, status);
    if (status.isFatal()) return;
    // The task may have been destroyed and its slot taken by another between the look-up and the lock.
    const tTimingSourceManager::tEntry held = manager->lookupTimingSource(plain, status);
    if (status.isFatal()) return;
    if (held.first != found.first)
      return raise(status, kErrorTimingSourceUnknown, {{kUsageTimingSourceName, plain.view()}});
    read(*held.first, *held.second);
  });
}

template <class tKind, class tRead>
void readTimingSourceOfKind(const tCaseInsensitiveWString& name, tAttributeID accessor, tStatus2& status,
                            tRead read) {
  readTimingSource(name, status, [&](tTask& task, iTimingSource& source) {
    auto* kind = nQWOBK100::classCast<tKind>(&source);
    if (!kind) return raise(status, kErrorTimingSourceWrongKind, {{kUsageAttribute, accessor}});
    read(task, *kind);
  });
}

iTimingSourceAttributeReader* reader(tStatus2& status) {
  if (!attributeReader) raise(status, kErrorMissingObject);
  return attributeReader;
}

}  // namespace

[[gnu::section(".text.startup")]] std::span<const nQWOBK100::tRegistration> timingSourceClasses() {
  return kTimingSourceClasses;
}

[[gnu::section(".text.startup")]] void plugTimingSourceAttributeReader(iTimingSourceAttributeReader* reader) {
  attributeReader = reader;
}

tTimingSourceManager* tTimingSourceManager::getInstance() { return instance.get(); }

[[gnu::section(".text.startup")]] void tTimingSourceManager::initialize() {
  if (!instance) instance = std::make_unique<tTimingSourceManager>();
}

void tTimingSourceManager::destroy() { instance.reset(); }

tTimingSourceManager::~tTimingSourceManager() {
  for (auto& [name, entry] : _sources) delete entry.second;
}

void tTimingSourceManager::addTimingSource(const tCaseInsensitiveWString& name, tTask* task,
                                           iTimingSource* source, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_lock);
  for (const auto& [held, entry] : _sources)
    if (entry.first == task) return raise(status, kErrorTaskHasTimingSource);
  try {
    if (!_sources.emplace(name, tEntry{task, source}).second) raise(status, kErrorTaskHasTimingSource);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tTimingSourceManager::removeTimingSourcesOfTask(const tTask* task, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_lock);
  std::erase_if(_sources, [task](auto& named) {
    if (named.second.first != task) return false;
    delete named.second.second;
    return true;
  });
}

tTimingSourceManager::tEntry tTimingSourceManager::lookupTimingSource(const tCaseInsensitiveWString& name,
                                                                      tStatus2& status) {
  if (status.isFatal()) return {};
  std::lock_guard hold(_lock);
  auto found = _sources.find(name);
  if (found != _sources.end()) return found->second;
  raise(status, kErrorTimingSourceUnknown, {{kUsageTimingSourceName, name.view()}});
  return {};
}

void configureTimingSourceFrequency(tTask* task, const tCaseInsensitiveWString& name, std::int32_t signal,
                                    tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  configure<tTimingSourceFrequency>(task, name, status, static_cast<std::uint32_t>(signal));
}

void configureTimingSourceDigitalChangeDetection(tTask* task, const tCaseInsensitiveWString& name,
                                                 std::int32_t signal, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  configure<tTimingSourceDigitalChangeDetection>(task, name, status, static_cast<std::uint32_t>(signal));
}

void configureTimingSourceDigitalEdgeUsingCounter(tTask* task, const tCaseInsensitiveWString& name,
                                                  std::int32_t signal, std::uint32_t counter,
                                                  tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  configure<tTimingSourceDigitalEdgeUsingCounter>(task, name, status, static_cast<std::uint32_t>(signal),
                                                  counter);
}

void configureTimingSourceSignalFromTask(tTask* task, const tCaseInsensitiveWString& name,
                                         std::int32_t signal, tStatus2& status) {
  tTaskUse use(task, status);
  if (!use) return;
  configure<tTimingSourceSignalFromTask>(task, name, status, static_cast<std::uint32_t>(signal));
}

void get2269(const tCaseInsensitiveWString& name, std::int32_t& value, tStatus2& status) {
  readTimingSource(name, status, [&](tTask&, iTimingSource& source) {
    std::uint32_t type = 0;
    source.getTimingSourceType(type, status);
    if (status.isNotFatal()) value = static_cast<std::int32_t>(type);
  });
}

void get224F(const tCaseInsensitiveWString& name, std::int32_t& value, tStatus2& status) {
  readTimingSource(name, status, [&](tTask&, iTimingSource& source) {
    std::uint32_t signal = 0;
    source.getSignal(signal, status);
    if (status.isNotFatal()) value = static_cast<std::int32_t>(signal);
  });
}

void get2554(const tCaseInsensitiveWString& name, double& value, tStatus2& status) {
  readTimingSource(name, status, [&](tTask& task, iTimingSource&) {
    if (auto* attributes = reader(status))
      attributes->getMasterTimingF64(&task, kAttrTimingSourceRate, value, status);
  });
}

void get226A(const tCaseInsensitiveWString& name, std::u16string& value, tStatus2& status) {
  readTimingSourceOfKind<tTimingSourceFrequency>(name, kAttrTimingSourceFrequencyChannels, status,
                                                 [&](tTask& task, tTimingSourceFrequency&) {
                                                   if (auto* attributes = reader(status))
                                                     attributes->getPhysicalChannels(&task, value, status);
                                                 });
}

void get224A(const tCaseInsensitiveWString& name, double& value, tStatus2& status) {
  readTimingSourceOfKind<tTimingSourceFrequency>(
      name, kAttrTimingSourceFrequencyLevel, status, [&](tTask& task, tTimingSourceFrequency&) {
        if (auto* attributes = reader(status))
          attributes->getChannelF64(&task, kAttrPulseFrequency, value, status);
      });
}

void get226F(const tCaseInsensitiveWString& name, std::list<std::u16string>& value, tStatus2& status) {
  readTimingSourceOfKind<tTimingSourceDigitalChangeDetection>(
      name, kAttrTimingSourceRisingEdgeLines, status, [&](tTask& task, tTimingSourceDigitalChangeDetection&) {
        if (auto* attributes = reader(status))
          attributes->getMasterTimingStringList(&task, kAttrChangeDetectRisingLines, value, status);
      });
}

void get2270(const tCaseInsensitiveWString& name, std::list<std::u16string>& value, tStatus2& status) {
  readTimingSourceOfKind<tTimingSourceDigitalChangeDetection>(
      name, kAttrTimingSourceFallingEdgeLines, status,
      [&](tTask& task, tTimingSourceDigitalChangeDetection&) {
        if (auto* attributes = reader(status))
          attributes->getMasterTimingStringList(&task, kAttrChangeDetectFallingLines, value, status);
      });
}

void get226C(const tCaseInsensitiveWString& name, std::u16string& value, tStatus2& status) {
  readTimingSourceOfKind<tTimingSourceDigitalEdgeUsingCounter>(
      name, kAttrTimingSourceCounterChannels, status,
      [&](tTask& task, tTimingSourceDigitalEdgeUsingCounter&) {
        if (auto* attributes = reader(status)) attributes->getPhysicalChannels(&task, value, status);
      });
}

void get224C(const tCaseInsensitiveWString& name, std::int32_t& value, tStatus2& status) {
  readTimingSourceOfKind<tTimingSourceDigitalEdgeUsingCounter>(
      name, kAttrTimingSourceCounterEdge, status,
      [&](tTask& task, tTimingSourceDigitalEdgeUsingCounter& source) {
        auto* attributes = reader(status);
        if (!attributes) return;
        if (source.getCounter() < kFirstChannelCounter)
          attributes->getMasterTimingI32(&task, kAttrSampleClockActiveEdge, value, status);
        else
          attributes->getChannelI32(&task, kAttrCounterEdge833, value, status);
      });
}

void get224D(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status) {
  readTimingSourceOfKind<tTimingSourceDigitalEdgeUsingCounter>(
      name, kAttrTimingSourceCounter, status,
      [&](tTask&, tTimingSourceDigitalEdgeUsingCounter& source) { value = source.getCounter(); });
}

void get224E(const tCaseInsensitiveWString& name, std::u16string& value, tStatus2& status) {
  readTimingSourceOfKind<tTimingSourceDigitalEdgeUsingCounter>(
      name, kAttrTimingSourceCounterTerminal, status,
      [&](tTask& task, tTimingSourceDigitalEdgeUsingCounter& source) {
        auto* attributes = reader(status);
        if (!attributes) return;
        if (source.getCounter() < kFirstChannelCounter)
          attributes->getMasterTimingString(&task, kAttrSampleClockSource, value, status);
        else
          attributes->getChannelString(&task, kAttrPulseTicksSource, value, status);
      });
}

}  // namespace nQWMSAI100
