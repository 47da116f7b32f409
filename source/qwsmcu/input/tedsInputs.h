#pragma once

/// Calibrations that a sensor's electronic data sheet describes: one of four mappings with two
/// constants, or a curve of segments, each a sum of coefficient times real power terms.

#include <utility>
#include <vector>

#include "qwsmcu/core/stages.h"

namespace nQWKVRF100::nQWSMCU100 {

using nQWMSRL100::tReferenceCountingScaler;

/// y = m x + b, m / (b + x), m / x + b or 1 / (m / x + b), by the mapping code 0 to 3; another code
/// refuses to scale with -229710.
class tInputTEDSLinearScaler : public tInPlaceInputStage<tReferenceCountingScaler>, public iWriteableScale {
  QW_CLASS(tInputTEDSLinearScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  void setMapping(std::int32_t mapping, double m, double b) {
    _mapping = mapping;
    _m = m;
    _b = b;
  }
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override;
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

 protected:
  void _transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count, tScaledDataFormat format,
                  tStatus2& status) override;

 private:
  double _m = 0.0;
  double _b = 0.0;
  std::int32_t _mapping = 0;
};

/// A value x takes the segment of the last breakpoint at or below it (segment 0 below them all; the last
/// segment beyond the segments there are) and becomes the sum of c x^e over the segment's pairs (c, e).
/// A stage with segments but no breakpoints refuses to scale with -50150.
class tInputTEDSPieceWisePolynomialScaler : public tInPlaceInputStage<tReferenceCountingScaler>,
                                            public iWriteableScale {
  QW_CLASS(tInputTEDSPieceWisePolynomialScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  using tSegment = std::vector<std::pair<double, double>>;

  bool setSegments(const std::vector<tSegment>& segments, tStatus2& status);
  bool setBreakpoints(const std::vector<double>& breakpoints, tStatus2& status);
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override;
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

 protected:
  void _transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count, tScaledDataFormat format,
                  tStatus2& status) override;

 private:
  std::vector<double> _breakpoints;
  std::vector<tSegment> _segments;
};

}  // namespace nQWKVRF100::nQWSMCU100
