#pragma once

#include "qwdpcx/conflictBase.h"

namespace nQWDPCX100 {

/// An item whose dependency is missing; the text names the missing object.
class tConflictMissingDependency final : public tConflictBase<IpcConflict, iMovraConflictMissingDependency> {
 public:
  tConflictMissingDependency(const tConflictFields& fields, std::uint32_t missingStorageClass)
      : tConflictBase(fields), _missingStorageClass(missingStorageClass) {}
  /// The kind is always 2 and cannot be changed (-50256).
  void setConflictKind(std::uint32_t kind, tStatus2& status) override;
  void getConflictKind(std::uint32_t& kind, tStatus2& status) override;
  void getMissingStorageClass(std::uint32_t& storageClass, tStatus2& status) override;
  void setMissingStorageClass(std::uint32_t storageClass, tStatus2& status) override;

 private:
  void* _answerOwn(const tSSGUID& interfaceID) override;
  std::uint32_t _missingStorageClass = 0;
};

}  // namespace nQWDPCX100
