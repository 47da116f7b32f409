#pragma once

/// What the task's reader and writer experts share: the task and its runtime controller, the stream
/// expert's side they forward to, the auto-start attribute, the implicit verification, and the reading of
/// task-level timing and per-device buffer attributes through the synchronisation strategy. Reads of one
/// task, and writes of one task, take turns: clients may call them from several threads at once, and each
/// runs whole (implicit start, transfer, implicit stop) before the next begins.

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <mutex>

#include "qwkvra/rows.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsel/experts/iReaderExpert.h"

namespace nQWMAS100 {

class tTask;
class tTaskRuntimeData;

class tAutoTransitioningExpertBase : public nQWMEL200::iAttributeCommittalStrategy {
 public:
  tAutoTransitioningExpertBase(nQWKVRA100::tAttributeID autoStartID, tStatus2& status);
  tAutoTransitioningExpertBase(const tAutoTransitioningExpertBase&) = delete;
  tAutoTransitioningExpertBase& operator=(const tAutoTransitioningExpertBase&) = delete;

  /// Changing the auto-start attribute needs no work on the task; any other change needs a verification.
  std::uint32_t commit(nQWMEL200::iAttribute& attribute, tStatus2& status) override;
  nQWMEL200::tAttribute<std::uint32_t>& getAutoStartAttribute() { return _autoStart; }
  /// Whether a read or write is inside this expert, or waiting for its turn: the task's destruction ends
  /// it and waits for it to leave before the parts that it uses go.
  bool hasCallUnderWay() const { return _callsUnderWay.load() != 0; }
  /// How many reads or writes are inside this expert or waiting for their turn.
  std::uint32_t getCallsUnderWay() const { return _callsUnderWay.load(); }
  /// The task is going: a read or write that gets its turn from now on is refused (-88709) and touches
  /// neither the task's state nor its stream.
  void endCalls() { _ending.store(true); }

 protected:
  /// Counts a read or write for as long as it is inside the expert or waiting, and holds the expert's turn
  /// while it runs. The same thread may enter again (a client's event callback that reads inside a read).
  class tCallUnderWay {
   public:
    explicit tCallUnderWay(tAutoTransitioningExpertBase& expert) : _expert(expert) {
      ++_expert._callsUnderWay;
      _expert._turn.lock();
    }
    ~tCallUnderWay() {
      _expert._turn.unlock();
      --_expert._callsUnderWay;
    }
    tCallUnderWay(const tCallUnderWay&) = delete;
    tCallUnderWay& operator=(const tCallUnderWay&) = delete;

    /// False once the task is going: the call must then do nothing but report it (refuseEnding).
    bool mayGoOn() const { return !_expert._ending.load(); }

   private:
    tAutoTransitioningExpertBase& _expert;
  };
  /// -88709, naming the task, for a call that got its turn after the task's destruction began.
  void refuseEnding(tStatus2& status) const;

  /// Binds the task and makes the auto-start attribute default to 1.
  void bind(tTask* task, nQWMEL200::iTaskFacade* facade, tStatus2& status);
  bool isRunning() const;
  bool isStarted() const;
  bool isExplicitlyStarted() const;
  bool autoStartAllowed() const { return _autoStart.getUserDesiredValue() != 0; }
  /// Verifies a task whose runtime has not been started, without touching the explicit marks.
  void verifyIfNotStarted(tStatus2& status);
  /// After a read or write: aborts the runtime when it reported an abort that was not there before.
  void abortIfAborted(std::int32_t codeBefore, const tStatus2& status);
  /// A task-level timing attribute's coerced value; `fallback` whenever the status holds an error.
  std::int32_t readTimingValue(nQWKVRA100::tAttributeID id, std::int32_t fallback, tStatus2& status);
  std::uint64_t readSampleCount(tStatus2& status);
  /// 0x1419's reference-trigger kind; the none value when it does not apply to the task.
  std::int32_t readReferenceTriggerKind(tStatus2& status);
  /// 1 when the buffer attribute is 0 on every device of the task (also for no device).
  std::uint32_t isZeroOnEveryDevice(nQWKVRA100::tAttributeID id, tStatus2& status);
  /// Names the task in the report of a read or write that failed with one of `codes` (a time-out, a
  /// position outside the run's samples) or on the way to the far host of its streams.
  void nameTaskOfFailure(std::initializer_list<nQWKVRA100::tStatusCode> codes, tStatus2& status) const;
  /// A refusal of an implicit start, naming the attributes that decided it (usage 43 and 83 items).
  void raiseRefusal(nQWKVRA100::tStatusCode code, nQWKVRA100::tAttributeID decisive, std::int32_t value,
                    tStatus2& status) const;
  template <class tInterface>
  tInterface* queryTask(tStatus2& status);

  tTask* _task = nullptr;
  nQWMEL200::iTaskFacade* _facade = nullptr;
  tTaskRuntimeData* _runtime = nullptr;
  nQWMEL200::tAttribute<std::uint32_t> _autoStart;
  std::atomic<std::uint32_t> _callsUnderWay{0};
  std::atomic<bool> _ending{false};
  std::recursive_mutex _turn;
};

/// The operations that the reader and the writer expert pass on alike to their side of the stream expert
/// (`tSide`, the stream expert's reader or writer): an attribute look-up polls the task, except for the
/// auto-start attribute, which is the expert's own; the channel queries verify a task that has not been
/// started. Without a side they answer nothing.
template <class tSide>
class tAutoTransitioningExpert : public virtual tSide, public tAutoTransitioningExpertBase {
 public:
  using tAutoTransitioningExpertBase::tAutoTransitioningExpertBase;

  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;
  std::uint32_t getRawDataWidth(tStatus2& status) override;
  std::uint64_t getNumberOfChannels(std::uint32_t type, tStatus2& status) override;
  void getChannelNames(std::uint32_t type, nQWMSEL200::tChannelNames& names, tStatus2& status) override;
  std::uint32_t getScaledDataWidth(const tCaseInsensitiveWString& channelName,
                                   nQWMSRL100::tScaledDataFormat format, tStatus2& status) override;
  std::uint32_t getScaledDataWidth(std::uint32_t type, std::uint32_t position,
                                   nQWMSRL100::tScaledDataFormat format, tStatus2& status) override;
  std::uint32_t getMaxScaledDataWidth(std::uint32_t type, nQWMSRL100::tScaledDataFormat format,
                                      tStatus2& status) override;

 protected:
  tSide* _side = nullptr;
};

extern template class tAutoTransitioningExpert<nQWMSEL200::iReaderExpert>;
extern template class tAutoTransitioningExpert<nQWMSEL200::iWriterExpert>;

}  // namespace nQWMAS100
