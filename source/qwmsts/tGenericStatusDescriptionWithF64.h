#pragma once

/// The generic description with one more value list, for doubles. Readers that ask for the generic
/// description get this one too.

#include "qwmsts/tGenericStatusDescription.h"

namespace nQWMSTS100 {

class tGenericStatusDescriptionWithF64 : public tGenericStatusDescription {
  QW_CLASS(tGenericStatusDescriptionWithF64, tGenericStatusDescription)

 public:
  using tGenericStatusDescription::set;
  using tGenericStatusDescription::setAttributeAndCorrespondingValue;

  tGenericStatusDescriptionWithF64() = default;
  tGenericStatusDescriptionWithF64(const tGenericStatusDescriptionWithF64& other);
  /// Nothing at all happens when the source holds an error.
  tGenericStatusDescriptionWithF64& operator=(const tGenericStatusDescriptionWithF64& other);
  ~tGenericStatusDescriptionWithF64() override = default;

  void clear() override;

  void set(tUsageType usage, double value);
  void set(tUsageType usage, std::span<const double> values);
  void setAttributeAndCorrespondingValue(std::int32_t attributeID, double value);
  void setAttributeAndCorrespondingValue(std::int32_t attributeID, std::span<const double> values);

  const std::vector<double>& getF64Vector() const { return _f64; }

  /// The doubles compare as doubles (a NaN equals nothing) before the generic rule decides.
  std::uint32_t operator==(const tGenericStatusDescriptionWithF64& other) const;

  nQWOBK100::iCloneable* clone(tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

 private:
  std::vector<double> _f64;
};

}  // namespace nQWMSTS100
