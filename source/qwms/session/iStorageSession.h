#pragma once

/// The handle by which the rest of the system holds a storage session. The session broker hands them
/// out; deleting one through the handle runs the session's destructor.

namespace nQWMS100 {

class iStorageSession {
 public:
  virtual ~iStorageSession() = default;
};

}  // namespace nQWMS100
