#pragma once

/// A session taken from the broker for the length of a scope. The release at its end runs under a status
/// of its own, so that a failed release never reaches the caller.

#include "qwms/session/tStorageSessionBuilderAndBroker.h"

namespace nQWMS100 {

class tStorageSessionPtr {
 public:
  /// Takes the session of the URL; null with the broker's reason.
  tStorageSessionPtr(const tURL& url, tStatus2& status)
      : _session(status.isFatal() ? nullptr : tStorageSessionBuilderAndBroker::getSession(url, status)) {}
  ~tStorageSessionPtr() {
    tStatus2 own;
    if (_session) tStorageSessionBuilderAndBroker::releaseSession(_session, own);
  }
  tStorageSessionPtr(const tStorageSessionPtr&) = delete;
  tStorageSessionPtr& operator=(const tStorageSessionPtr&) = delete;

  iStorageSession* get() const { return _session; }

 private:
  iStorageSession* _session;
};

}  // namespace nQWMS100
