#pragma once

/// Which threads hold the locks of one store, so that a thread that asks for a lock it could only wait
/// for in vain is refused at once: the write intent that it holds already, or the exclusive lock while it
/// holds a read lock or the exclusive lock itself, or a read lock while it holds the exclusive one. Other
/// threads wait as before. Every lock object of a store shares one record. Thread-safe.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWSDX100::tStatus2;

class tLockHolders {
 public:
  enum class tKind { kRead, kWriteIntent, kExclusive };

  /// While one lives, the calling thread takes and gives back locks for a peer in another process, whose
  /// own threads may wait on one another: its requests are neither refused nor counted as its own.
  class tActingForPeer {
   public:
    tActingForPeer();
    ~tActingForPeer();
    tActingForPeer(const tActingForPeer&) = delete;
    tActingForPeer& operator=(const tActingForPeer&) = delete;

   private:
    bool _before;
  };

  /// While one lives, the calling thread's waits for the locks of stores end, with -88902, once `ended` is
  /// set: the peer for whom it waits can no longer be served. Such a wait looks at `ended` every few
  /// milliseconds; other waits have no end but the lock.
  class tWaitingForPeer {
   public:
    explicit tWaitingForPeer(const std::atomic<bool>& ended);
    ~tWaitingForPeer();
    tWaitingForPeer(const tWaitingForPeer&) = delete;
    tWaitingForPeer& operator=(const tWaitingForPeer&) = delete;

   private:
    const std::atomic<bool>* _before;
  };

  /// A wait for a lock through `attempt`, which tries to take it for at most the milliseconds that it is
  /// given (kWaitForever where nothing else can end the wait) and returns whether it is done: the lock
  /// taken, or a failure in the status. Ends with -88902 and nothing taken once the mark of
  /// tWaitingForPeer is set.
  template <class Attempt>
  static void waitFor(tStatus2& status, Attempt&& attempt) {
    const std::atomic<bool>* ended = _waitEnder();
    if (!ended) {
      attempt(kWaitForever);
      return;
    }
    while (!*ended) {
      if (attempt(kWaitSlice)) return;
    }
    _raiseWaitEnded(status);
  }
  static constexpr std::uint32_t kWaitForever = 0xFFFFFFFF;
  /// How long a wait that a peer's end may end waits before it looks again.
  static constexpr std::uint32_t kWaitSlice = 10;

  /// The record of the store that `name` names, shared while any lock of the store holds it.
  static std::shared_ptr<tLockHolders> forStore(const std::string& name);

  /// Names the store in a refusal: its URL, and for a store of another machine its host.
  void nameStore(std::u16string url, std::u16string host = {});

  /// False, with -229744 unless the status holds an error already, when the calling thread holds what
  /// the lock of `kind` would wait for; nothing is recorded then. The report names the store, the lock
  /// asked for and the lock that the thread holds.
  bool mayWait(tKind kind, tStatus2& status) const;
  /// Records the calling thread as a holder through the lock object `by`; -50352 when it cannot be
  /// recorded.
  void taken(tKind kind, const void* by, tStatus2& status);
  /// Ends one hold of `kind` through `by`: the calling thread's own, or, when another thread gives it
  /// back, the oldest one (a write intent may be released by another thread than the one that took it).
  void released(tKind kind, const void* by);
  /// Ends every hold through `by`, whose handles have closed.
  void forget(const void* by);

  /// `wait` (a status) takes the lock of `kind` when the calling thread may wait for it, and the hold is
  /// recorded; when it cannot be recorded, `release` gives the lock back and the status tells.
  template <class Wait, class Release>
  void acquire(tKind kind, const void* by, tStatus2& status, Wait&& wait, Release&& release) {
    if (status.isFatal() || !mayWait(kind, status)) return;
    wait(status);
    if (status.isFatal()) return;
    taken(kind, by, status);
    if (status.isNotFatal()) return;
    tStatus2 releasing;
    release(releasing);
  }

 private:
  static const std::atomic<bool>* _waitEnder();
  static void _raiseWaitEnded(tStatus2& status);

  struct tHold {
    tKind kind;
    std::thread::id thread;
    const void* by;
  };
  mutable std::mutex _lock;
  std::vector<tHold> _holds;
  std::u16string _url, _host;
};

}  // namespace nQWMS100
