#include "qwmas/sync/controlOperations.h"

#include <array>
#include <list>
#include <memory>
#include <new>

#include "qwkpwu/runtime.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/synchronization.h"
#include "qwmarlet/raise.h"
#include "qwmas/sync/itemAdders.h"
#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/experts.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/terminals/tTerminal.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;

namespace {

constexpr std::size_t kReservedRequests = 100;

template <class T>
T* queryAs(nQWMEL200::iDeviceExpertAccessor& device, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  return nQWOBK100::classCast<T>(device.queryInterface(T::staticGetClass(ignored), status));
}

/// Hands each operation to its sequence while the status allows; the rest stay with the caller's
/// pointers, which delete them.
void handOver(std::array<std::unique_ptr<iControlOperation>, 4>& operations,
              const tControlOperationAdders& adders, tStatus2& status) {
  tControlOperationPtrAdder* targets[] = {&adders.commit, &adders.start, &adders.stop, &adders.uncommit};
  for (std::size_t index = 0; index < operations.size(); ++index) {
    if (status.isFatal() || !operations[index]) continue;
    iControlOperation* operation = operations[index].get();
    targets[index]->add(operation, status);
    if (status.isNotFatal()) operations[index].release();
  }
}

template <class T, class... Arguments>
std::unique_ptr<iControlOperation> make(tStatus2& status, Arguments&&... arguments) {
  try {
    return std::make_unique<T>(std::forward<Arguments>(arguments)...);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return nullptr;
  }
}

}  // namespace

tHXTControlOperation::tHXTControlOperation(tStatus2& status) {
  try {
    _operations.reserve(kReservedRequests);
  } catch (const std::bad_alloc&) {
    _failed = true;
    raise(status, kErrorOutOfMemory);
  }
}

void tHXTControlOperation::add(const nQWHXT100::tControlOperation& operation, tStatus2& status) {
  if (status.isFatal()) return;
  if (_failed) return raise(status, kErrorOutOfMemory);
  try {
    _operations.push_back(operation);
  } catch (const std::bad_alloc&) {
    _failed = true;
    raise(status, kErrorOutOfMemory);
  }
}

void tHXTControlOperation::execute(nQWHXT110::iRuntime* runtime, tStatus2& status) {
  if (_failed && status.isNotFatal()) raise(status, kErrorOutOfMemory);
  if (status.isFatal()) return;
  if (!runtime) return raise(status, kErrorMissingObject);
  runtime->executeAll(_operations, status);
}

std::uint32_t getDevicePrimitiveID(nQWMEL200::iDeviceExpertAccessor& device, tStatus2& status) {
  if (status.isFatal()) return kNoIndex;
  std::uint32_t changed = 0;
  if (auto* streams = queryAs<nQWMSEL200::iStreamProvider>(device, status)) {
    std::list<const nQWMSEL200::iStreamWithProperties*> listed;
    tListItemAdder<const nQWMSEL200::iStreamWithProperties*> adder(listed);
    streams->getStreams(adder, changed, status);
    if (status.isFatal()) return kNoIndex;
    if (listed.empty()) return raise(status, kErrorNoneFound), kNoIndex;
    return listed.front()->getPrimitiveID(status);
  }
  if (auto* terminals = queryAs<nQWMSEL200::iTerminalProviderExpert>(device, status)) {
    std::list<const nQWMSEL200::tTerminal*> listed;
    tListItemAdder<const nQWMSEL200::tTerminal*> adder(listed);
    terminals->getTerminals(adder, changed, status);
    if (status.isFatal()) return kNoIndex;
    if (listed.empty()) return raise(status, kErrorNoneFound), kNoIndex;
    return listed.front()->getPrimitiveID();
  }
  return kNoIndex;
}

nQWMEL200::iAttribute* findBufferAttribute(nQWMEL200::iDeviceExpertAccessor& device, tAttributeID id,
                                           const tCaseInsensitiveWString& qualifier, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  nQWMEL200::iAttribute* attribute = nullptr;
  if (auto* buffer = queryAs<nQWMEL200::iBufferExpert>(device, status)) {
    attribute = qualifier.empty() ? buffer->getAttribute(id, status)
                                  : buffer->getNamedAttribute(id, {qualifier}, status);
  } else if (qualifier.empty()) {
    attribute = device.getAttribute(id, status);
  }
  if (attribute || status.isFatal()) return attribute;
  if (qualifier.empty())
    raise(status, kErrorAttributeNotSupported, {{kUsageAttribute, nQWKVRF100::tPropertyID{id}}});
  else
    raise(status, kErrorAttributeNotSupported,
          {{kUsageAttribute, nQWKVRF100::tPropertyID{id}}, {kUsageAttributeQualifier, qualifier}});
  return nullptr;
}

nQWMEL200::iResourceController* findResourceController(nQWMEL200::iDeviceExpertAccessor& device,
                                                       tStatus2& status) {
  return queryAs<nQWMEL200::iResourceController>(device, status);
}

nQWMEL200::iControlProviderExpert* findControlProvider(nQWMEL200::iDeviceExpertAccessor& device,
                                                       tStatus2& status) {
  return queryAs<nQWMEL200::iControlProviderExpert>(device, status);
}

void addProviderControlOperations(nQWMEL200::iControlProviderExpert& provider,
                                  const tControlOperationAdders& adders, tProviderOrder order,
                                  tStatus2& status) {
  if (status.isFatal()) return;
  std::array<std::unique_ptr<tHXTControlOperation>, 4> batches;
  for (auto& batch : batches) {
    try {
      batch = std::make_unique<tHXTControlOperation>(status);
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
    }
  }
  if (status.isFatal()) return;
  // Batches are indexed commit, start, stop, uncommit.
  provider.getCommitControlOperations(*batches[0], status);
  if (order == tProviderOrder::kCommitUncommitStartStop)
    provider.getUncommitControlOperations(*batches[3], status);
  provider.getStartControlOperations(*batches[1], status);
  provider.getStopControlOperations(*batches[2], status);
  if (order == tProviderOrder::kCommitStartStopUncommit)
    provider.getUncommitControlOperations(*batches[3], status);
  std::array<std::unique_ptr<iControlOperation>, 4> operations;
  for (std::size_t index = 0; index < batches.size(); ++index) operations[index] = std::move(batches[index]);
  handOver(operations, adders, status);
}

void addDeviceControlOperation(nQWMEL200::iDeviceExpertAccessor& device, tResourceControllerStep step,
                               tControlOperationPtrAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  std::unique_ptr<iControlOperation> operation;
  if (nQWMEL200::iResourceController* controller = findResourceController(device, status)) {
    switch (step) {
      case tResourceControllerStep::kCommit:
        operation = make<tResourceControllerCommitOperation>(status, controller);
        break;
      case tResourceControllerStep::kStart:
        operation = make<tResourceControllerStartOperation>(status, controller);
        break;
      case tResourceControllerStep::kStop:
        operation = make<tResourceControllerStopOperation>(status, controller);
        break;
      case tResourceControllerStep::kUncommit:
        operation = make<tResourceControllerUncommitOperation>(status, controller);
        break;
    }
  } else if (nQWMEL200::iControlProviderExpert* provider = findControlProvider(device, status)) {
    std::unique_ptr<tHXTControlOperation> batch;
    try {
      batch = std::make_unique<tHXTControlOperation>(status);
    } catch (const std::bad_alloc&) {
      return raise(status, kErrorOutOfMemory);
    }
    switch (step) {
      case tResourceControllerStep::kCommit:
        provider->getCommitControlOperations(*batch, status);
        break;
      case tResourceControllerStep::kStart:
        provider->getStartControlOperations(*batch, status);
        break;
      case tResourceControllerStep::kStop:
        provider->getStopControlOperations(*batch, status);
        break;
      case tResourceControllerStep::kUncommit:
        provider->getUncommitControlOperations(*batch, status);
        break;
    }
    operation = std::move(batch);
  }
  // A device with neither takes no part in the sequence.
  if (!operation || status.isFatal()) return;
  adder.add(operation.get(), status);
  if (status.isNotFatal()) operation.release();
}

void addDeviceControlOperations(nQWMEL200::iDeviceExpertAccessor& device,
                                const tControlOperationAdders& adders, tStatus2& status) {
  if (status.isFatal()) return;
  if (nQWMEL200::iResourceController* controller = findResourceController(device, status)) {
    std::array<std::unique_ptr<iControlOperation>, 4> operations = {
        make<tResourceControllerCommitOperation>(status, controller),
        make<tResourceControllerStartOperation>(status, controller),
        make<tResourceControllerStopOperation>(status, controller),
        make<tResourceControllerUncommitOperation>(status, controller)};
    return handOver(operations, adders, status);
  }
  if (nQWMEL200::iControlProviderExpert* provider = findControlProvider(device, status))
    addProviderControlOperations(*provider, adders, tProviderOrder::kCommitStartStopUncommit, status);
}

}  // namespace nQWMAS100
