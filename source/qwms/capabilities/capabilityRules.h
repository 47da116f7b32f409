#pragma once

/// Inside the capability queries: the computed capabilities by attribute, and the store-backed ones.

#include <memory>
#include <string>

#include "qwavl/tValue.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"

namespace nQWMS100::nCapabilityRules {

/// What a rule is asked.
struct tQuestion {
  const tURL& url;
  const tSSGUID& classID;
  tAttributeID attribute;
};

using tRule = void (*)(const tQuestion& question, tValuePtr& box, tStatus2& status);

/// The rule that answers the attribute from the host's configuration store or hardware configuration;
/// null when the store holds no such capability.
tRule findStoreRule(tAttributeID attribute);

/// A box of the value.
template <class T>
tValuePtr box(const T& value) {
  return std::make_unique<nQWAVL100::tValue<T>>(value);
}

/// The host text of the URL for the store and the hardware configuration: "127.0.0.1" for this machine.
std::u16string hostOf(const tURL& url, tStatus2& status);

}  // namespace nQWMS100::nCapabilityRules
