#pragma once

/// Writing a device's attribute on behalf of the synchronisation: as the driver's value (value state 2)
/// or as the user's, skipped when the attribute already holds it in that state and has nothing to commit;
/// a committal strategy commits it at once, and a refused commit puts the attribute back as it was.
/// Reverting puts the default back and commits it. For the task's one caller thread.

#include <cstdint>

#include "qwmel/attributes/iAttribute.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmel/interfaces/experts.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMAS100 {

using nQWSDX100::tStatus2;

/// Whether the attribute already holds the value in that state, so that setting it changes nothing.
template <class T, class S>
bool holdsValue(const nQWMEL200::tAttribute<T, S>& attribute, const T& value, std::uint32_t state) {
  return attribute.getValueState() == state && attribute.getUserDesiredValue() == value &&
         !attribute.getCommittalStrategy();
}

template <class T, class S>
void writeValue(nQWMEL200::tAttribute<T, S>& attribute, const T& value, std::uint32_t state,
                tStatus2& status) {
  if (status.isFatal() || holdsValue(attribute, value, state)) return;
  // Set and commit, restoring the attribute when the commit refuses.
  attribute.setUserDesiredValue(state, value, status);
}

template <class T, class S>
void writeAsDriverValue(nQWMEL200::tAttribute<T, S>& attribute, const T& value, tStatus2& status) {
  writeValue(attribute, value, nQWMEL200::kValueStateSetByDriver, status);
}

template <class T, class S>
void revertToDefault(nQWMEL200::tAttribute<T, S>& attribute, tStatus2& status) {
  attribute.revertToDefault(status);
}

/// The device's attribute of the ID as the typed attribute, or null (no error) when it has none.
template <class T, class S = nQWMEL200::tAttributeSerializationStrategy>
nQWMEL200::tAttribute<T, S>* findTyped(nQWMEL200::iTimingExpert& expert, tAttributeID id, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  return nQWOBK100::classCast<nQWMEL200::tAttribute<T, S>>(expert.getAttribute(id, status));
}

}  // namespace nQWMAS100
