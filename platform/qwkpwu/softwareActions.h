#pragma once

/// Software actions: what the supervisors of a runtime tell the task while it runs. Supervisors post
/// through the writable face, which the runtime object's queryInterface hands out; the task reads through
/// the readable face of the runtime. Both faces are thread-safe.

#include <cstdint>

#include "qwkvra/eventAttributes.h"
#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWHXT110 {

using nQWSDX100::tStatus2;

/// Event types of software actions.
using nQWKVRA100::kEventClientDone;
using nQWKVRA100::kEventDone;
using nQWKVRA100::kEventLastClient;
using nQWKVRA100::kEventSchedulerAction;
using nQWKVRA100::kEventStatus;

/// One action: its event type, the observer it is for, a leading 64-bit data word and, for status
/// events, the status.
class tSoftwareAction {
 public:
  tSoftwareAction() = default;
  tSoftwareAction(std::uint32_t eventType, std::uint32_t observerID, std::uint64_t data = 0)
      : _eventType(eventType), _observerID(observerID), _data(data) {}

  std::uint32_t getEventType() const { return _eventType; }
  std::int32_t getEventTypeAsI32() const { return static_cast<std::int32_t>(_eventType); }
  std::uint32_t getObserverID() const { return _observerID; }
  std::uint64_t getData() const { return _data; }
  const tStatus2& getStatus() const { return _status; }
  void setData(std::uint64_t data) { _data = data; }
  void setStatus(const tStatus2& status) { _status = status; }

 private:
  std::uint32_t _eventType = 0;
  std::uint32_t _observerID = 0xFFFFFFFF;
  std::uint64_t _data = 0;
  tStatus2 _status;
};

/// The run of a primitive is done (type 1).
class tSoftwareActionForIsDoneEvent : public tSoftwareAction {
 public:
  explicit tSoftwareActionForIsDoneEvent(std::uint32_t observerID, std::uint64_t data = 0)
      : tSoftwareAction(kEventDone, observerID, data) {}
};

/// A primitive reports a status (type 2).
class tSoftwareActionForStatusEvent : public tSoftwareAction {
 public:
  tSoftwareActionForStatusEvent(std::uint32_t observerID, const tStatus2& status, std::uint64_t data = 0)
      : tSoftwareAction(kEventStatus, observerID, data) {
    setStatus(status);
  }
  /// Copies the status that a status event carries into `status`.
  static void getStatusOfStatusEvent(const tSoftwareAction& action, tStatus2& status) {
    status = action.getStatus();
  }
};

class iSoftwareActionStreamWritable : public virtual nQWOBK100::tObject {
  QW_CLASS(iSoftwareActionStreamWritable, nQWOBK100::tObject)
 public:
  /// Queues a copy of the action. A done action (type 1) reaches the reader only once every poster that
  /// registered type 1 has posted one in this run.
  virtual void write(const tSoftwareAction& action, tStatus2& status) = 0;
  /// Registers one poster of `eventType` for the runs to come; removeEventType withdraws one.
  virtual void addEventType(std::uint32_t eventType, tStatus2& status) = 0;
  virtual void removeEventType(std::uint32_t eventType, tStatus2& status) = 0;
};

class iSoftwareActionStreamReadable : public virtual nQWOBK100::tObject {
  QW_CLASS(iSoftwareActionStreamReadable, nQWOBK100::tObject)
 public:
  /// Takes the oldest action: 1, or 0 when none is queued. kErrorRuntimeAborted after an abort.
  virtual std::uint32_t read(tSoftwareAction& action, tStatus2& status) = 0;
  /// Non-zero when an action is queued.
  virtual std::uint32_t isEmpty(tStatus2& status) = 0;
  /// Returns once an action is queued or `milliseconds` passed (0xFFFFFFFF: no limit):
  /// kWarningWaitTimedOut on time-out, kErrorRuntimeAborted when the runtime is aborted or falls back
  /// meanwhile.
  virtual void wait(std::uint32_t milliseconds, tStatus2& status) = 0;
};

}  // namespace nQWHXT110
