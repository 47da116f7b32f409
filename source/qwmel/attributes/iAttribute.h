#pragma once

/// The attribute object of one attribute ID and the small interfaces around it: the strategies that push
/// a change into a live task or refresh a value from it, the observer of observable attributes, and the
/// providers, transactions and range initialisers that experts hand out.
///
/// An attribute belongs to the thread that uses it: nothing here takes a lock.

#include <cstdint>
#include <list>

#include "qwkvra/rows.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwobku/streams.h"
#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMEL200 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;
using tNameList = std::list<tCaseInsensitiveWString>;

/// Where an attribute's current value came from. Only a user-desired value is saved with a task.
enum tAttributeValueState : std::uint32_t {
  kValueStateDefault = 0,
  kValueStateUserDesired = 1,
  kValueStateSetByDriver = 2,
  kValueStateNoValue = 3,
};

/// One setting of a task, a channel or a device. Callers turn it into its typed class with `classCast`
/// and report -89000 when that gives null.
class iAttribute : public virtual nQWOBK100::tObject {
  QW_CLASS(iAttribute, nQWOBK100::tObject)
 public:
  virtual tAttributeID getID(tStatus2& status) const = 0;
  /// Reads the value of one attribute record (the caller has read its tag, length and ID) and sets it as
  /// the user-desired value.
  virtual void importUserDesiredValue(nQWOBK100::iObjectReader& reader, tStatus2& status) = 0;
  /// Writes one attribute record when the value is user desired, nothing otherwise.
  virtual void exportUserDesiredValue(nQWOBK100::iObjectWriter& writer, tStatus2& status) const = 0;
};

/// Pushes a change of an attribute into the live task.
class iAttributeCommittalStrategy {
 public:
  virtual ~iAttributeCommittalStrategy() = default;
  /// 1 when the change needs the task to be verified again, 0 when it was applied to the live task.
  virtual std::uint32_t commit(iAttribute& attribute, tStatus2& status) = 0;
};

/// Refreshes an attribute from the live task before it is read.
class iAttributeRetrievalStrategy {
 public:
  virtual ~iAttributeRetrievalStrategy() = default;
  virtual void retrieve(iAttribute& attribute, tStatus2& status) = 0;
};

/// Sees every set and default of an observable attribute and may veto it by leaving an error.
class iAttributeObserver {
 public:
  virtual ~iAttributeObserver() = default;
  /// `previous` is a copy of the attribute as it was before the change; `attribute` is the changed one.
  virtual void notify(const iAttribute& previous, iAttribute& attribute, tStatus2& status) = 0;
};

/// Hands out attributes by ID.
class iAttributeProvider {
 public:
  virtual ~iAttributeProvider() = default;
  /// The attribute for the ID within the objects named, or null.
  virtual iAttribute* getNamedAttribute(tAttributeID id, const tNameList& qualifiers, tStatus2& status) = 0;
  virtual iAttribute* getAttribute(tAttributeID id, tStatus2& status) = 0;
};

/// The bracket around attribute writes: begun before the measurement interface sets an attribute, ended
/// afterwards.
class iAttributeTransaction : public virtual nQWOBK100::tObject {
  QW_CLASS(iAttributeTransaction, nQWOBK100::tObject)
 public:
  virtual void beginTransaction(tAttributeID id, tStatus2& status) = 0;
  virtual void endTransaction(tAttributeID id, tStatus2& status) = 0;
};

/// Gives an attribute its range; implemented and called by device libraries.
class iAttributeRangeInitializer : public virtual nQWOBK100::tObject {
  QW_CLASS(iAttributeRangeInitializer, nQWOBK100::tObject)
 public:
  virtual void initializeRange(iAttribute& attribute, tStatus2& status) = 0;
};

}  // namespace nQWMEL200
