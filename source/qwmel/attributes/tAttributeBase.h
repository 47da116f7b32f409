#pragma once

/// What every attribute object has whatever its value type: its ID, its owner, its strategies, the
/// verified flag and the value state; and the committal and retrieval steps and the raise that names the
/// attribute. An attribute owns none of the objects it points to: they must outlive it.

#include <cstdint>

#include "qwmel/attributes/iAttribute.h"
#include "qwmel/interfaces/iTaskFacade.h"

namespace nQWMEL200 {

class tAttributeBase : public iAttribute {
  QW_CLASS(tAttributeBase, iAttribute)
 public:
  explicit tAttributeBase(tAttributeID id) noexcept : _id(id) {}

  tAttributeID getID(tStatus2&) const override { return _id; }
  tAttributeID getID() const noexcept { return _id; }

  iTaskFacade* getOwner() const noexcept { return _owner; }
  void setOwner(iTaskFacade* owner) noexcept { _owner = owner; }
  iAttributeCommittalStrategy* getCommittalStrategy() const noexcept { return _committalStrategy; }
  void setCommittalStrategy(iAttributeCommittalStrategy* strategy) noexcept { _committalStrategy = strategy; }
  iAttributeRetrievalStrategy* getRetrievalStrategy() const noexcept { return _retrievalStrategy; }
  void setRetrievalStrategy(iAttributeRetrievalStrategy* strategy) noexcept { _retrievalStrategy = strategy; }

  /// Cleared by every change of the value; set only by those who have handled the value.
  std::uint32_t isVerified() const noexcept { return _verified; }
  void setVerified(std::uint32_t verified) noexcept { _verified = verified; }
  std::uint32_t getValueState() const noexcept { return _valueState; }

  /// Raises `code` with a description that names the attribute (usage 43).
  void setStatusAndDescription(tStatusCode code, tStatus2& status) const;

  /// The committal step: 1 (verify the task again) without committing when the status holds an error, the
  /// task holds no resources yet or is being verified; otherwise lets the task re-apply its state and
  /// answers the committal strategy's `commit`.
  std::uint32_t _invokeCommittalStrategy(tStatus2& status);
  /// The retrieval step: lets the task re-apply its state and refreshes the value through the retrieval
  /// strategy; -200983 unless the task holds its resources and is not being verified.
  void _invokeRetrievalStrategy(tStatus2& status);

 protected:
  tAttributeBase(const tAttributeBase&) = default;
  tAttributeBase& operator=(const tAttributeBase&) = default;

  /// Without an owner an attribute behaves as on a task that holds no resources.
  bool _isOwnerRunning() const { return _owner && _owner->isRuntimeRunning(); }
  void _reapplyOwnerState(tStatus2& status) const;

  tAttributeID _id;
  iTaskFacade* _owner = nullptr;
  iAttributeCommittalStrategy* _committalStrategy = nullptr;
  iAttributeRetrievalStrategy* _retrievalStrategy = nullptr;
  std::uint32_t _verified = 0;
  std::uint32_t _valueState = kValueStateNoValue;
};

}  // namespace nQWMEL200
