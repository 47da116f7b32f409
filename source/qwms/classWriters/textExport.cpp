#include "qwms/classWriters/textExport.h"

#include "qwkvra/storageAttributes.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

namespace {

/// The value of the attribute, or `fallback` when the bag lacks it.
template <class T>
T partOrDefault(const tPropertyBag& properties, tAttributeID attribute, T fallback, tStatus2& status) {
  T value = fallback;
  if (properties.contains(attribute)) properties.getTypedAttribute(attribute, value, status);
  return value;
}

constexpr std::uint32_t kNoAccessoryNumber = 65535;
constexpr std::uint32_t kFirstBank = 1;

}  // namespace

void tStorageSessionClassWriterAccessory::prepareBagForTextExport(tPropertyBag& properties,
                                                                  tStatus2& status) {
  if (status.isFatal()) return;
  const auto first =
      partOrDefault(properties, kAttrAccessoryAttribute9537, tCaseInsensitiveWString(), status);
  const auto second =
      partOrDefault(properties, kAttrAccessoryAttribute9539, tCaseInsensitiveWString(), status);
  const auto number = partOrDefault(properties, kAttrAccessoryAttribute9540, kNoAccessoryNumber, status);
  if (status.isFatal()) return;
  tCaseInsensitiveWString joined;
  joinNamesAndNumberWithSlashes(first, second, number, joined);
  properties.setValue(kAttrSecondaryObjectName, tValue<tCaseInsensitiveWString>(joined), status);
}

void tStorageSessionClassWriterTerravoxBank::prepareBagForTextExport(tPropertyBag& properties,
                                                                     tStatus2& status) {
  if (status.isFatal()) return;
  const auto device =
      partOrDefault(properties, kAttrTerravoxBankDeviceName, tCaseInsensitiveWString(), status);
  const auto bank = partOrDefault(properties, kAttrTerravoxBankSlot, kFirstBank, status);
  if (status.isFatal()) return;
  tCaseInsensitiveWString name;
  makeBankName(device, bank, name, status);
  properties.setValue(kAttrDeviceName, tValue<tCaseInsensitiveWString>(name), status);
}

}  // namespace nQWMS100
