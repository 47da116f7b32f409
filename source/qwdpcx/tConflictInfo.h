#pragma once

#include "qwdpcx/conflictBase.h"

namespace nQWDPCX100 {

/// A conflict that only informs: its kind says what the item met, its status why.
class tConflictInfo final : public tConflictBase<IpcConflict, iMovraConflict> {
 public:
  using tConflictBase::tConflictBase;
};

}  // namespace nQWDPCX100
