#pragma once

/// The leaves of the scale-expression trees: where one channel's raw samples lie in a stream (stream ID,
/// byte offset within a sample set, raw data type, sample format) and, for the scaling variants, the
/// first stage applied to them. Value classes; a copy carries every field. Used by one thread at a time.
/// The other leaves (timestamp, GPS, counter, digital) stand in digitalAndCounterSpecifications.h, the node
/// classes beside these in this folder.

#include <cstdint>
#include <vector>

#include "qwmsel/expressions/iExpression.h"

namespace nQWMSEL200 {

/// Raw data type codes of the specifications (not the scalers' raw type codes).
enum tSpecificationDataType : std::uint32_t {
  kSpecificationU8 = 1,
  kSpecificationI8 = 2,
  kSpecificationU16 = 3,
  kSpecificationI16 = 4,
  kSpecificationU32 = 5,
  kSpecificationI32 = 6,
  kSpecificationU64 = 8,
  kSpecificationF64 = 9,
  kSpecificationI24 = 10,
};

/// Bits 0 to 5 of the sample format bitmap: significant bits; bit 6: left-justified.
inline constexpr std::uint32_t kSampleSignificantBitsMask = 0x3F;
inline constexpr std::uint32_t kSampleJustificationShift = 6;

/// The common part of the plain data specifications of both directions.
class tDataSpecificationFields {
 public:
  tDataSpecificationFields() = default;
  tDataSpecificationFields(std::uint32_t streamID, std::uint32_t offset, std::uint32_t dataType,
                           std::uint32_t sampleFormat)
      : _streamID(streamID), _offset(offset), _dataType(dataType), _sampleFormat(sampleFormat) {}

  std::uint32_t getStreamID(tStatus2&) const { return _streamID; }
  std::uint32_t getOffset(tStatus2&) const { return _offset; }
  std::uint32_t getDataType(tStatus2&) const { return _dataType; }
  std::uint32_t getSampleFormatBitmap(tStatus2&) const { return _sampleFormat; }
  std::uint32_t getSampleSignificantBits(tStatus2&) const {
    return _sampleFormat & kSampleSignificantBitsMask;
  }
  std::uint32_t getSampleJustification(tStatus2&) const {
    return (_sampleFormat >> kSampleJustificationShift) & 1;
  }
  void setStreamID(std::uint32_t streamID, tStatus2& status);
  void setOffset(std::uint32_t offset, tStatus2& status);
  void setDataType(std::uint32_t dataType, tStatus2& status);
  void setSampleSignificantBits(std::uint32_t bits, tStatus2& status);
  void setSampleJustification(std::uint32_t justification, tStatus2& status);
  /// Always 0; setting anything else gives -50150.
  std::uint32_t getJustificationShift(tStatus2&) const { return 0; }
  void setJustificationShift(std::uint32_t shift, tStatus2& status);
  bool isExpressionDigital(tStatus2&) const { return false; }

 private:
  std::uint32_t _streamID = 0;
  std::uint32_t _offset = 0;
  std::uint32_t _dataType = 0;
  std::uint32_t _sampleFormat = 0;
};

/// The values of a linear scaling leaf, y = m·x + b, of either direction.
class tLinearScalingValues {
 public:
  tLinearScalingValues() = default;
  tLinearScalingValues(double m, double b) : _m(m), _b(b) {}
  double getM(tStatus2&) const { return _m; }
  double getB(tStatus2&) const { return _b; }
  void setScalingValues(double m, double b, tStatus2& status);

 protected:
  double _m = 0;
  double _b = 0;
};

/// The coefficients of a polynomial scaling leaf of either direction, lowest order first.
class tPolynomialScalingValues {
 public:
  const std::vector<double>& getCoefficients(tStatus2&) const { return _coefficients; }
  void setScalingValues(const std::vector<double>& coefficients, tStatus2& status);

 protected:
  std::vector<double> _coefficients;
};

class tInputDataSpecification : public iInputExpression, public tDataSpecificationFields {
 public:
  tInputDataSpecification() = default;
  tInputDataSpecification(std::uint32_t streamID, std::uint32_t offset, std::uint32_t dataType,
                          std::uint32_t sampleFormat, tStatus2& status);
  /// The format-changing leaf scaler for the mapped raw type.
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;
};

/// The leaf followed by y = m·x + b.
class tInputLinearScalingDataSpecification : public tInputDataSpecification, public tLinearScalingValues {
 public:
  tInputLinearScalingDataSpecification() = default;
  tInputLinearScalingDataSpecification(double m, double b, std::uint32_t streamID, std::uint32_t offset,
                                       std::uint32_t dataType, std::uint32_t sampleFormat, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;
};

/// The leaf followed by a polynomial in x, coefficients lowest order first.
class tInputPolynomialScalingDataSpecification : public tInputDataSpecification,
                                                 public tPolynomialScalingValues {
 public:
  tInputPolynomialScalingDataSpecification() = default;
  tInputPolynomialScalingDataSpecification(const std::vector<double>& coefficients, std::uint32_t streamID,
                                           std::uint32_t offset, std::uint32_t dataType,
                                           std::uint32_t sampleFormat, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;
};

/// The output leaf: where the channel's raw codes go in the stream's sample set.
class tOutputDataSpecification : public iOutputExpression, public tDataSpecificationFields {
 public:
  tOutputDataSpecification() = default;
  tOutputDataSpecification(std::uint32_t streamID, std::uint32_t offset, std::uint32_t dataType,
                           std::uint32_t sampleFormat, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;
};

/// Raw code = m·value + b, then the output leaf.
class tOutputLinearScalingDataSpecification : public tOutputDataSpecification, public tLinearScalingValues {
 public:
  tOutputLinearScalingDataSpecification() = default;
  tOutputLinearScalingDataSpecification(double m, double b, std::uint32_t streamID, std::uint32_t offset,
                                        std::uint32_t dataType, std::uint32_t sampleFormat, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;
};

/// Raw code = c0 + c1·value + c2·value² + …, then the output leaf.
class tOutputPolynomialScalingDataSpecification : public tOutputDataSpecification,
                                                  public tPolynomialScalingValues {
 public:
  tOutputPolynomialScalingDataSpecification() = default;
  tOutputPolynomialScalingDataSpecification(const std::vector<double>& coefficients, std::uint32_t streamID,
                                            std::uint32_t offset, std::uint32_t dataType,
                                            std::uint32_t sampleFormat, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;
};

/// The plain leaf under `expression`, into which a stage can fold; null for a scaling leaf or a node.
const tInputDataSpecification* plainInputSpecification(const iExpression* expression);
const tOutputDataSpecification* plainOutputSpecification(const iExpression* expression);

}  // namespace nQWMSEL200
