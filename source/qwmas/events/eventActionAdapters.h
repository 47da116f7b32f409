#pragma once

/// The three event-action adapters: each carries the software actions of its observer to one client
/// action, which it owns. The count of references is atomic (the event-callback thread releases
/// adapters); the last release deletes the client action and the adapter. A client's call that throws is
/// caught where it ran and noted for the task.

#include <cxxabi.h>

#include <atomic>
#include <cstdint>

#include "qwmas/events/eventActions.h"
#include "qwmas/interfaces/eventInterfaces.h"
#include "qwosku/sync.h"

namespace nQWMAS100 {

/// The reference count and the client pointer that every adapter shares.
template <class tClient>
class tEventActionAdapterBase : public iEventActionAdapter {
 public:
  explicit tEventActionAdapterBase(tClient* client) : _client(client) {}
  tEventActionAdapterBase(const tEventActionAdapterBase&) = delete;
  tEventActionAdapterBase& operator=(const tEventActionAdapterBase&) = delete;

  void addReference(tStatus2& status) override {
    if (!status.isFatal()) _references.increment();
  }
  void release(tStatus2&) override {
    if (_references.decrement() != 0) return;
    delete _client.exchange(nullptr);
    delete this;
  }
  void detachAction() override { _client = nullptr; }
  std::uint32_t takeClientFailure() override { return _clientFailed.exchange(0); }
  std::uint32_t getReferenceCount() const { return _references.get(); }

 protected:
  ~tEventActionAdapterBase() override = default;
  tClient* client() const { return _client.load(); }
  /// Runs the client's call. Whatever it throws ends here, on the library's thread, and is noted: a
  /// thread's cancellation alone goes on unwinding.
  template <class tCall>
  void callClient(tCall&& call) {
    try {
      call();
    } catch (abi::__forced_unwind&) {
      throw;
    } catch (...) {
      _clientFailed.store(1);
    }
  }

 private:
  std::atomic<tClient*> _client;
  nQWOSK100::tSyncAtomicU32 _references{1};
  std::atomic<std::uint32_t> _clientFailed{0};
};

/// Type 1 (done): the client's `taskDone`; type 2 (status): `taskFailed` with a copy of the action's
/// status; other types, and runs without a client, do nothing.
class tDoneEventActionAdapter : public tEventActionAdapterBase<nQWMSAI100::iDoneEventAction> {
 public:
  using tEventActionAdapterBase::tEventActionAdapterBase;
  void run(const nQWHXT110::tSoftwareAction& action, tStatus2& status) override;
};

class tEveryNSamplesEventActionAdapter
    : public tEventActionAdapterBase<nQWMSAI100::iEveryNSamplesEventAction> {
 public:
  tEveryNSamplesEventActionAdapter(nQWMSAI100::iEveryNSamplesEventAction* client, std::uint64_t sampleCount)
      : tEventActionAdapterBase(client), _sampleCount(sampleCount) {}
  void run(const nQWHXT110::tSoftwareAction& action, tStatus2& status) override;
  virtual void setSampleCount(std::uint64_t sampleCount, tStatus2& status);

 private:
  std::uint64_t _sampleCount;
};

class tSignalEventActionAdapter : public tEventActionAdapterBase<nQWMSAI100::iSignalEventAction> {
 public:
  using tEventActionAdapterBase::tEventActionAdapterBase;
  void run(const nQWHXT110::tSoftwareAction& action, tStatus2& status) override;
};

}  // namespace nQWMAS100
