#pragma once

/// The stored record of one custom scale: its name, type, the numbers that define it for that type (slope
/// and intercept, forward and reverse polynomial coefficients, raw and scaled range, or raw and scaled value
/// tables), units, description and explorer flags. Only the numbers that the type uses are stored; a type
/// other than linear, map ranges, polynomial or table can be neither written nor read (-50150).
///
/// Getters also answer their default while the merged status holds an error. Not thread-safe.

#include "qwkvra/specificationTypes.h"
#include "qwms/specifications/specificationRecord.h"

namespace nQWMS100 {

using tNumbers = std::vector<double>;

struct tScaleSpecificationRecord {
  tCaseInsensitiveWString name;
  tScaleType scaleType = kScaleTypeLinear;
  tCaseInsensitiveWString description;
  tCaseInsensitiveWString engineeringUnits;
  std::int32_t rawUnitsPrefix = 0;
  std::int32_t rawUnits = 0;
  tNumbers forwardCoefficients;
  tNumbers reverseCoefficients;
  tNumbers rawValues;
  tNumbers scaledValues;
  tCaseInsensitiveWString author;
  std::uint32_t lockedInPrx = 0;
  std::uint32_t deletionFromPrxProhibited = 0;
  std::uint32_t savedFromAPI = 0;
};

class tScaleSpecification : public virtual nQWOBK100::iExternalizable, public virtual nQWOBK100::iCloneable {
  QW_CLASS(tScaleSpecification, nQWOBK100::iExternalizable, nQWOBK100::iCloneable)

 public:
  tScaleSpecification() = default;
  explicit tScaleSpecification(tStatus2& status) : _core(status) {}
  tScaleSpecification(const tScaleSpecification& other);
  tScaleSpecification& operator=(const tScaleSpecification& other);
  ~tScaleSpecification() override = default;

  nQWOBK100::iCloneable* clone(tLongStatus& status) const override;
  void writeExternal(nQWOBK100::iObjectWriter& writer, tLongStatus& status) const override;
  void readExternal(nQWOBK100::iObjectReader& reader, tLongStatus& status) override;

  const tStatus2& getStatus() const { return _core.own; }
  void clearStatus(tStatus2& status);

  const tCaseInsensitiveWString& getNameRef(tStatus2& status) const;
  tScaleType getScaleType(tStatus2& status) const;
  /// The two-number getters answer 0.0 unless their vector holds exactly two numbers; none of them looks
  /// at the scale type.
  double getLinearScaleSlope(tStatus2& status) const;
  double getLinearScaleIntercept(tStatus2& status) const;
  const tNumbers& getPolyScaleForwardCoeffsRef(tStatus2& status) const;
  const tNumbers& getPolyScaleReverseCoeffsRef(tStatus2& status) const;
  double getMapRangesScaleRawMin(tStatus2& status) const;
  double getMapRangesScaleRawMax(tStatus2& status) const;
  double getMapRangesScaleScaledMin(tStatus2& status) const;
  double getMapRangesScaleScaledMax(tStatus2& status) const;
  const tNumbers& getTableScaleRawValuesRef(tStatus2& status) const;
  const tNumbers& getTableScaleScaledValuesRef(tStatus2& status) const;
  const tCaseInsensitiveWString& getDescRef(tStatus2& status) const;
  const tCaseInsensitiveWString& getEngineeringUnitsRef(tStatus2& status) const;
  std::int32_t getRawUnitsPrefix(tStatus2& status) const;
  std::int32_t getRawUnits(tStatus2& status) const;
  const tCaseInsensitiveWString& getAuthorRef(tStatus2& status) const;
  std::uint32_t isLockedInPrx(tStatus2& status) const;
  std::uint32_t isDeletionFromPrxProhibited(tStatus2& status) const;
  std::uint32_t wasSavedFromAPI(tStatus2& status) const;

  void setName(const tCaseInsensitiveWString& name, tStatus2& status);
  /// Neither this nor any other plain setter checks or changes the type.
  void setScaleType(tScaleType type, tStatus2& status);
  void setDesc(const tCaseInsensitiveWString& description, tStatus2& status);
  void setEngineeringUnits(const tCaseInsensitiveWString& units, tStatus2& status);
  void setRawUnitsPrefix(std::int32_t prefix, tStatus2& status);
  void setRawUnits(std::int32_t units, tStatus2& status);
  void setPolyScaleForwardCoeffs(const tNumbers& coefficients, tStatus2& status);
  void setPolyScaleReverseCoeffs(const tNumbers& coefficients, tStatus2& status);
  void setTableScaleRawValues(const tNumbers& values, tStatus2& status);
  void setTableScaleScaledValues(const tNumbers& values, tStatus2& status);
  void setAuthor(const tCaseInsensitiveWString& author, tStatus2& status);
  void setPrxLockStatus(std::uint32_t locked, tStatus2& status);
  void setPrxDeleteStatus(std::uint32_t prohibited, tStatus2& status);
  void setSavedFromAPI(std::uint32_t saved, tStatus2& status);

  /// The forward coefficients become exactly [intercept, slope]; the reverse ones [-(b / m), 1 / m], or
  /// [0, 0] for a slope of 0.
  void setLinearScaleSlope(double slope, tStatus2& status);
  void setLinearScaleIntercept(double intercept, tStatus2& status);
  /// The raw or scaled values become exactly [minimum, maximum].
  void setMapRangesScaleRawMin(double value, tStatus2& status);
  void setMapRangesScaleRawMax(double value, tStatus2& status);
  void setMapRangesScaleScaledMin(double value, tStatus2& status);
  void setMapRangesScaleScaledMax(double value, tStatus2& status);

  /// Unequal when either has no record or the left one's type is none of the four; the numbers compared are
  /// those of the left one's type, and a NaN is never equal. The saved flag takes no part.
  friend std::uint32_t operator==(const tScaleSpecification& a, const tScaleSpecification& b);
  friend std::uint32_t operator!=(const tScaleSpecification& a, const tScaleSpecification& b) {
    return (a == b) ? 0 : 1;
  }

 private:
  /// Empties the texts and the four number vectors; keeps the type, the units and the flags.
  void _makeEmpty();
  /// The record when the merged status holds no error, else null.
  const tScaleSpecificationRecord* _readable(tStatus2& status) const;
  tScaleSpecificationRecord* _writable(tStatus2& status);
  double _pairElement(tNumbers tScaleSpecificationRecord::*numbers, std::size_t index, tStatus2& status) const;
  void _setPairElement(tNumbers tScaleSpecificationRecord::*numbers, std::size_t index, double value,
                       tStatus2& status);
  void _setLinear(std::size_t index, double value, tStatus2& status);

  tSpecificationCore<tScaleSpecificationRecord> _core;
};

}  // namespace nQWMS100
