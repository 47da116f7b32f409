#pragma once

/// Output stages that wrap an inner output scaler: each turns the caller's doubles, in blocks of at most
/// 1024, into new doubles that it hands down. A limit check, a linear map, a polynomial and a table with
/// linear interpolation. Other formats pass down unchanged. They are never described to a scale writer.

#include <vector>

#include "qwsmcu/core/stages.h"
#include "qwsmcu/output/outputLimits.h"

namespace nQWKVRF100::nQWSMCU100 {

/// Checks and coerces each value against the channel's limits. The block with the first offending value
/// and every block after it are not handed down.
class tOutputLimitVerifyingScaler : public tBlockwiseOutputStage<nQWMSRL100::tAnalogScaler> {
  QW_CLASS(tOutputLimitVerifyingScaler, nQWMSRL100::tAnalogScaler)

 public:
  /// A single value that passes unchanged goes down as the caller gave it, without a copy.
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;

  tOutputLimits& limits() { return _limits; }

 protected:
  std::uint64_t _convertBlock(const std::uint8_t* values, std::uint32_t stride, double* block,
                              std::uint64_t n, tStatus2& blockStatus) override;

 private:
  tOutputLimits _limits;
};

/// x m + b.
class tOutputLinearScaler : public tBlockwiseOutputStage<nQWMSRL100::tAnalogScaler> {
  QW_CLASS(tOutputLinearScaler, nQWMSRL100::tAnalogScaler)

 public:
  void setSlope(double m) { _m = m; }
  void setIntercept(double b) { _b = b; }

 protected:
  std::uint64_t _convertBlock(const std::uint8_t* values, std::uint32_t stride, double* block,
                              std::uint64_t n, tStatus2& blockStatus) override;
  void _nameRefusedValue(const std::uint8_t* values, std::uint32_t stride, const double* block,
                         std::uint64_t n, tStatus2& status) override {
    nameRequestedValueOfRefusal(values, stride, block, n, status);
  }

 private:
  double _m = 0.0;
  double _b = 0.0;
};

/// The polynomial of x, coefficients in ascending powers; none give 0.
class tOutputPolynomialScaler : public tBlockwiseOutputStage<nQWMSRL100::tAnalogScaler> {
  QW_CLASS(tOutputPolynomialScaler, nQWMSRL100::tAnalogScaler)

 public:
  bool setCoefficients(const std::vector<double>& coefficients, tStatus2& status);

 protected:
  std::uint64_t _convertBlock(const std::uint8_t* values, std::uint32_t stride, double* block,
                              std::uint64_t n, tStatus2& blockStatus) override;
  void _nameRefusedValue(const std::uint8_t* values, std::uint32_t stride, const double* block,
                         std::uint64_t n, tStatus2& status) override {
    nameRequestedValueOfRefusal(values, stride, block, n, status);
  }

 private:
  std::vector<double> _coefficients;
};

/// Linear interpolation in a table of points whose x run one way; beyond an end, that end's y. A table
/// without points, or with fewer y than x, is refused with -50150 and nothing goes down.
class tOutputTableScaler : public tBlockwiseOutputStage<nQWMSRL100::tAnalogScaler> {
  QW_CLASS(tOutputTableScaler, nQWMSRL100::tAnalogScaler)

 public:
  bool setX(const std::vector<double>& x, tStatus2& status);
  bool setY(const std::vector<double>& y, tStatus2& status);

 protected:
  std::uint64_t _convertBlock(const std::uint8_t* values, std::uint32_t stride, double* block,
                              std::uint64_t n, tStatus2& blockStatus) override;
  void _nameRefusedValue(const std::uint8_t* values, std::uint32_t stride, const double* block,
                         std::uint64_t n, tStatus2& status) override {
    nameRequestedValueOfRefusal(values, stride, block, n, status);
  }

 private:
  /// The counts, ends and direction, from the vectors.
  void _derive();

  std::vector<double> _x;
  std::vector<double> _y;
  std::uint32_t _xCount = 0;
  std::uint32_t _yCount = 0;
  double _firstX = 0.0;
  double _lastX = 0.0;
  std::uint32_t _ascending = 0;
};

}  // namespace nQWKVRF100::nQWSMCU100
