#pragma once

/// Input stages over one input that transform its doubles in place: a linear map, a polynomial, a table
/// with linear interpolation, a piece-wise polynomial chosen by range, and the reciprocal. Other formats
/// pass through as the input delivered them.

#include <vector>

#include "qwsmcu/core/stages.h"

namespace nQWKVRF100::nQWSMCU100 {

using nQWMSRL100::tAnalogScaler;
using nQWMSRL100::tReferenceCountingScaler;

class tInputLinearScaler : public tInPlaceInputStage<tAnalogScaler>, public iWriteableScale {
  QW_CLASS(tInputLinearScaler, nQWMSRL100::tAnalogScaler)

 public:
  void setSlope(double m) { _m = m; }
  void setIntercept(double b) { _b = b; }
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

 protected:
  void _transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count, tScaledDataFormat format,
                  tStatus2& status) override;

 private:
  double _m = 0.0;
  double _b = 0.0;
};

class tInputPolynomialScaler : public tInPlaceInputStage<tAnalogScaler>, public iWriteableScale {
  QW_CLASS(tInputPolynomialScaler, nQWMSRL100::tAnalogScaler)

 public:
  /// Coefficients in ascending powers.
  bool setCoefficients(const std::vector<double>& coefficients, tStatus2& status);
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

 protected:
  void _transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count, tScaledDataFormat format,
                  tStatus2& status) override;

 private:
  std::vector<double> _coefficients;
};

/// Values at or beyond an end of the table take that end's y. A table without points, or with fewer y
/// than x coordinates, refuses to scale with -50150.
class tInputTableScaler : public tInPlaceInputStage<tAnalogScaler>, public iWriteableScale {
  QW_CLASS(tInputTableScaler, nQWMSRL100::tAnalogScaler)

 public:
  bool setXCoordinates(const std::vector<double>& x, tStatus2& status);
  bool setYCoordinates(const std::vector<double>& y, tStatus2& status);
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

 protected:
  void _transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count, tScaledDataFormat format,
                  tStatus2& status) override;

 private:
  void _recompute();

  std::vector<double> _x;
  std::vector<double> _y;
  std::uint32_t _nX = 0;
  std::uint32_t _nY = 0;
  double _xFirst = 0.0;
  double _xLast = 0.0;
  std::uint32_t _ascending = 0;
};

/// Range k starts at ranges[k]; a value takes the last range whose start is at or below it, and range 0
/// below them all. A stage without ranges, or with fewer coefficient sets than ranges, refuses to scale
/// with -50150.
class tInputPieceWisePolynomialScaler : public tInPlaceInputStage<tAnalogScaler>, public iWriteableScale {
  QW_CLASS(tInputPieceWisePolynomialScaler, nQWMSRL100::tAnalogScaler)

 public:
  bool setCoefficientSets(const std::vector<std::vector<double>>& sets, tStatus2& status);
  bool setRanges(const std::vector<double>& ranges, tStatus2& status);
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

 protected:
  void _transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count, tScaledDataFormat format,
                  tStatus2& status) override;

 private:
  std::vector<std::vector<double>> _sets;
  std::vector<double> _ranges;
};

/// 1 / x, except for magnitudes below 2^-52, which stay as they are. Formats 2 and 7 only.
class tInputReciprocalScaler : public tInPlaceInputStage<tReferenceCountingScaler>, public iWriteableScale {
  QW_CLASS(tInputReciprocalScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override;
  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override;
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

 protected:
  void _transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count, tScaledDataFormat format,
                  tStatus2& status) override;
};

}  // namespace nQWKVRF100::nQWSMCU100
