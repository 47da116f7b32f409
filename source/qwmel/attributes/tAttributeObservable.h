#pragma once

/// An attribute that an observer sees change: after every set and every default the observer is handed a
/// copy of the attribute as it was before, and an error that it leaves in the status undoes the change.
/// The order of a set is: set, observe, commit; a failing commit is not undone, because the observer has
/// already seen the new value. The copy lives on the stack, so setting a number allocates nothing.

#include "qwmel/attributes/tAttribute.h"

namespace nQWMEL200 {

template <class T, class S = tAttributeSerializationStrategy>
class tAttributeObservable : public tAttribute<T, S> {
  QW_CLASS(tAttributeObservable, tAttribute<T, S>)
 public:
  tAttributeObservable(tAttributeID id, tStatus2& status) noexcept : tAttribute<T, S>(id, status) {}
  ~tAttributeObservable() override = default;

  iAttributeObserver* getObserver() const noexcept { return _observer; }
  /// Not owned.
  void setObserver(iAttributeObserver* observer) noexcept { _observer = observer; }

  void setDefaultValue(const T& value, tStatus2& status) override;
  std::uint32_t setUserDesiredValue(std::uint32_t state, const T& value, tStatus2& status) override;
  /// Revert, observe, commit; an observer's error undoes the revert, which then answers 0.
  std::uint32_t revertToDefault(tStatus2& status) override;

 private:
  /// Copies everything but the range into `snapshot`, made for the same ID; false with -50352 when a value
  /// cannot be copied.
  bool _takeSnapshot(tAttributeObservable& snapshot, tStatus2& status) const;
  /// Puts back everything the snapshot holds.
  void _restore(tAttributeObservable& snapshot) noexcept;
  void _setImportedValue(const T& value, tStatus2& status) override;

  iAttributeObserver* _observer = nullptr;
};

/// Lists: class identity and cast glue only.
template <class E, class S>
class tAttributeObservable<std::list<E>, S> : public tAttribute<std::list<E>, S> {
  QW_CLASS(tAttributeObservable, tAttribute<std::list<E>, S>)
 public:
  tAttributeObservable(tAttributeID id, tStatus2& status) noexcept
      : tAttribute<std::list<E>, S>(id, status) {}

  iAttributeObserver* getObserver() const noexcept { return _observer; }
  void setObserver(iAttributeObserver* observer) noexcept { _observer = observer; }

 private:
  iAttributeObserver* _observer = nullptr;
};

template <class T, class S>
const void* tAttributeObservable<T, S>::___classID = nullptr;
template <class T, class S>
constinit nQWOBK100::tClassImplementation tAttributeObservable<T, S>::___myClassImplementation;
template <class E, class S>
const void* tAttributeObservable<std::list<E>, S>::___classID = nullptr;
template <class E, class S>
constinit nQWOBK100::tClassImplementation tAttributeObservable<std::list<E>, S>::___myClassImplementation;

// ---- template bodies

template <class T, class S>
bool tAttributeObservable<T, S>::_takeSnapshot(tAttributeObservable& snapshot, tStatus2& status) const {
  if (!nAttributeValues::copy(snapshot._default, this->_default, status) ||
      !nAttributeValues::copy(snapshot._userDesired, this->_userDesired, status) ||
      !nAttributeValues::copy(snapshot._coerced, this->_coerced, status))
    return false;
  snapshot._owner = this->_owner;
  snapshot._committalStrategy = this->_committalStrategy;
  snapshot._retrievalStrategy = this->_retrievalStrategy;
  snapshot._verified = this->_verified;
  snapshot._valueState = this->_valueState;
  snapshot._observer = _observer;
  return true;
}

template <class T, class S>
void tAttributeObservable<T, S>::_restore(tAttributeObservable& snapshot) noexcept {
  this->_owner = snapshot._owner;
  this->_committalStrategy = snapshot._committalStrategy;
  this->_retrievalStrategy = snapshot._retrievalStrategy;
  this->_verified = snapshot._verified;
  this->_valueState = snapshot._valueState;
  this->_default = std::move(snapshot._default);
  this->_userDesired = std::move(snapshot._userDesired);
  this->_coerced = std::move(snapshot._coerced);
  _observer = snapshot._observer;
}

template <class T, class S>
void tAttributeObservable<T, S>::setDefaultValue(const T& value, tStatus2& status) {
  if (status.isFatal()) return;
  tAttributeObservable snapshot(this->_id, status);
  if (!_takeSnapshot(snapshot, status)) return;
  tAttribute<T, S>::setDefaultValue(value, status);
  if (_observer && status.isNotFatal()) _observer->notify(snapshot, *this, status);
  if (status.isFatal()) _restore(snapshot);
}

template <class T, class S>
std::uint32_t tAttributeObservable<T, S>::setUserDesiredValue(std::uint32_t state, const T& value,
                                                              tStatus2& status) {
  if (status.isFatal()) return 0;
  tAttributeObservable snapshot(this->_id, status);
  if (!_takeSnapshot(snapshot, status)) return 0;
  std::uint32_t changed = this->setValue(state, value, status);
  // The observer sees every set that went through, also one that changed nothing.
  if (_observer && status.isNotFatal()) _observer->notify(snapshot, *this, status);
  if (status.isFatal()) {
    _restore(snapshot);
    return 0;
  }
  if (this->_committalStrategy) return this->_invokeCommittalStrategy(status);
  return changed;
}

template <class T, class S>
std::uint32_t tAttributeObservable<T, S>::revertToDefault(tStatus2& status) {
  if (status.isFatal()) return 0;
  tAttributeObservable snapshot(this->_id, status);
  if (!_takeSnapshot(snapshot, status) || !this->_revertValues(status)) return 0;
  if (_observer) _observer->notify(snapshot, *this, status);
  if (status.isFatal()) {
    _restore(snapshot);
    return 0;
  }
  return this->_committalStrategy ? this->_invokeCommittalStrategy(status) : 1;
}

template <class T, class S>
void tAttributeObservable<T, S>::_setImportedValue(const T& value, tStatus2& status) {
  // Every imported record reaches the observer, unchanged or not.
  setUserDesiredValue(kValueStateUserDesired, value, status);
}

#define QW_ATTRIBUTE_EXTERN(T, S) extern template class tAttributeObservable<T, S>;
QW_ATTRIBUTE_OBSERVABLE_TYPES(QW_ATTRIBUTE_EXTERN)
#undef QW_ATTRIBUTE_EXTERN

}  // namespace nQWMEL200
