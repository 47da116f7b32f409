#include "qwmsai/attributes/deviceWideReads.h"

#include <new>

#include "qwmsai/attributes/attributeTemplates.h"

namespace nQWMSAI100 {

namespace {

/// The device attribute objects of the ID on the devices that have it, each refreshed when it has a
/// retrieval strategy, handed to `take` as its typed class until the first error.
template <class T, class F>
void forEachDeviceValue(iTask& task, tAttributeID id, tStatus2& status, F&& take) {
  auto* accessor =
      queryTaskInterface<nQWMAS100::iMultiDeviceDeviceAttributeAccessor>(task, status, kErrorWrongClass);
  if (!accessor) return;
  nQWMAS100::tAttributeVector attributes;
  accessor->getAvailableDeviceAttributes(id, attributes, status);
  for (nQWMEL200::iAttribute* attribute : attributes) {
    const T* value =
        nAttributeAccess::readCoercedValue<T, tAttributeSerializationStrategy>(attribute, status);
    if (!value) return;
    take(*value);
  }
}

}  // namespace

void getRuntimeConditionFlag(iTask& task, tAttributeID id, std::uint32_t& flag, tStatus2& status) {
  if (status.isFatal()) return;
  flag = 0;
  forEachDeviceValue<std::uint32_t>(task, id, status, [&](std::uint32_t value) { flag |= value; });
}

void getRuntimeNameListAttribute(iTask& task, tAttributeID id, std::vector<tCaseInsensitiveWString>& names,
                                 tStatus2& status) {
  if (status.isFatal()) return;
  names.clear();
  forEachDeviceValue<tNameVector>(task, id, status, [&](const tNameVector& value) {
    try {
      names.insert(names.end(), value.begin(), value.end());
    } catch (const std::bad_alloc&) {
      nQWKVRF100::raise(status, kErrorOutOfMemory);
    }
  });
}

namespace {

/// The object as a `tAttribute<T>`: null at once when the status is negative; null and -89000 for a null
/// object or one of another class.
template <class T>
nQWMEL200::tAttribute<T>* castToAttributeOf(nQWMEL200::iAttribute* attribute,
                                            nQWOBK100::tLongStatus* status) {
  if (status && *status < 0) return nullptr;
  auto* typed = nQWOBK100::classCast<nQWMEL200::tAttribute<T>>(attribute);
  if (!typed && status) *status = kErrorWrongClass;
  return typed;
}

}  // namespace

nQWMEL200::tAttribute<tNameVector>* castToStringVectorAttribute(nQWMEL200::iAttribute* attribute,
                                                                nQWOBK100::tLongStatus* status) {
  return castToAttributeOf<tNameVector>(attribute, status);
}

nQWMEL200::tAttribute<tCaseInsensitiveWString>* castToStringAttribute(nQWMEL200::iAttribute* attribute,
                                                                      nQWOBK100::tLongStatus* status) {
  return castToAttributeOf<tCaseInsensitiveWString>(attribute, status);
}

}  // namespace nQWMSAI100
