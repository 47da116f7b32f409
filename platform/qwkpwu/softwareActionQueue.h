#pragma once

/// The runtime's queue of software actions: supervisors write, the task reads. Thread-safe.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>

#include "qwkpwu/softwareActions.h"

namespace nQWHXT110 {

class tSoftwareActionQueue final : public virtual iSoftwareActionStreamWritable,
                                   public virtual iSoftwareActionStreamReadable {
  QW_CLASS(tSoftwareActionQueue, iSoftwareActionStreamWritable, iSoftwareActionStreamReadable)
 public:
  void write(const tSoftwareAction& action, tStatus2& status) override;
  void addEventType(std::uint32_t eventType, tStatus2& status) override;
  void removeEventType(std::uint32_t eventType, tStatus2& status) override;

  std::uint32_t read(tSoftwareAction& action, tStatus2& status) override;
  std::uint32_t isEmpty(tStatus2& status) override;
  void wait(std::uint32_t milliseconds, tStatus2& status) override;

  /// A new run: the queue is emptied and no done action is owed yet. `posters`: whether the runtime holds
  /// primitives that post to the run.
  void beginRun(bool posters = true);
  /// Ends the run: when no done action reached the reader yet, one does now.
  void endRun();
  /// The stop of a run: one that no primitive posts to would never hear it is done, so it ends here.
  void stopRun();
  /// At most `actions` wait to be read from now on (0: no bound); a write beyond them is refused with
  /// -88907 and changes nothing. The done action is always delivered.
  void setBound(std::size_t actions);
  /// Reads and waits fail with -88709 until the next run begins or resume is called.
  void abort();
  void resume();
  /// The run can hear no more from a poster that fails (a far host that has gone): reads and waits fail
  /// with its status until the next run begins, so that nobody waits for actions that cannot come.
  void fail(const tStatus2& status);

 private:
  void _deliverDone(std::uint32_t observerID, std::uint64_t data);

  std::mutex _lock;
  std::condition_variable _posted;
  std::deque<tSoftwareAction> _actions;
  std::uint32_t _doneRegistrants = 0;
  std::uint32_t _donePosted = 0;
  bool _doneDelivered = false;
  bool _aborted = false;
  bool _posters = true;
  tStatus2 _failure;
  std::size_t _bound = 0;
};

}  // namespace nQWHXT110
