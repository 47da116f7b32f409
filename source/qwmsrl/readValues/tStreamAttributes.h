#pragma once

/// The timing that a stream read reports: t0 of the first sample delivered and the sample period.

#include "qwmsrl/core/streams.h"

namespace nQWMSRL100 {

/// Keeps what a read reports; both values are zero until then. Not brokered by name: its casts answer
/// only its own class ID and that of iStreamAttributes.
class tStreamAttributes final : public iStreamAttributes {
 public:
  static const void* ___classID;
  void* ___CPPKRLDynamicCast(::nQWOBK100::tClassID wanted) override;
  const void* ___CPPKRLDynamicCast(::nQWOBK100::tClassID wanted) const {
    return const_cast<tStreamAttributes*>(this)->___CPPKRLDynamicCast(wanted);
  }

  tStreamAttributes() = default;
  tStreamAttributes(const tStreamAttributes&) = default;
  tStreamAttributes& operator=(const tStreamAttributes&) = default;

  /// Store unless the status holds an error.
  void setT0(const tSSTimeAbsolute& t0, tStatus2& status) override;
  void setDT(const tSSTimeValue& dT, tStatus2& status) override;
  /// The stored values, whatever the status.
  const tSSTimeAbsolute& getT0(tStatus2&) const { return _t0; }
  const tSSTimeValue& getDT(tStatus2&) const { return _dT; }

 private:
  tSSTimeAbsolute _t0{};
  tSSTimeValue _dT{};
};

}  // namespace nQWMSRL100
