#pragma once

/// Temperature sensors: resistance temperature detectors, thermistors and thermocouples. Each stage
/// converts the doubles of its input (volts, or for thermocouples microvolts or degrees Celsius) in
/// place; the raw integer formats pass through unconverted.

#include <cstdint>

#include "qwsmcu/core/stages.h"

namespace nQWKVRF100::nQWSMCU100 {

using nQWMSRL100::tReferenceCountingScaler;

/// The sensor stages' common answers: formats 2, 5, 6, 7 and 11; any other width or scale request is
/// refused with -50150; a mask request without input marks nothing.
class tSensorStage : public tInPlaceInputStage<tReferenceCountingScaler> {
 public:
  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override;
  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override;

 protected:
  /// The doubles to convert, once the input has written them.
  virtual void _convert(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count,
                        tStatus2& status) = 0;

 private:
  void _transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count, tScaledDataFormat format,
                  tStatus2& status) final;
};

class tInputRTDScaler : public tSensorStage, public iWriteableScale {
  QW_CLASS(tInputRTDScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  struct tParameters {
    double excitationCurrent = 0.0;
    double r0 = 0.0;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double leadResistance = 0.0;
    std::uint32_t resistanceConfiguration = 0;
  };
  void setParameters(const tParameters& parameters) { _p = parameters; }
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;
  /// Degrees Celsius of a reading in volts.
  double temperatureOf(double volts) const;

 protected:
  void _convert(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count, tStatus2& status) override;

 private:
  tParameters _p;
};

class tInputThermistorScaler : public tSensorStage, public iWriteableScale {
  QW_CLASS(tInputThermistorScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  struct tParameters {
    std::int32_t resistanceConfiguration = 0;
    std::uint32_t excitationKind = 0;
    double excitationValue = 0.0;
    double r1 = 0.0;
    double leadResistance = 0.0;
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double temperatureOffset = 0.0;
  };
  void setParameters(const tParameters& parameters) { _p = parameters; }
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;
  double temperatureOf(double volts) const;

 protected:
  void _convert(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count, tStatus2& status) override;

 private:
  tParameters _p;
};

/// One range of a thermocouple polynomial set: coefficients in ascending powers.
struct tThermocoupleRange {
  std::uint8_t count;
  const double* coefficients;
};

/// The polynomials of one thermocouple type in one direction: n ascending boundaries between n + 1
/// ranges. A value takes the first range whose upper boundary is at or above it.
struct tThermocouplePolynomials {
  std::uint8_t boundaryCount;
  const double* boundaries;
  const tThermocoupleRange* ranges;
  bool addsExponentialTerm;  ///< type K, degrees Celsius to microvolts
};

/// The polynomial set of a type and direction, or null for a type without one.
const tThermocouplePolynomials* findThermocouplePolynomials(std::uint32_t type, bool toMicrovolts);

/// One value through a polynomial set: the plain form.
double evaluateThermocouple(const tThermocouplePolynomials& set, double x);
/// `count` doubles in place, `stride` bytes apart; the same bits as the plain form.
void evaluateThermocouple(const tThermocouplePolynomials& set, std::uint8_t* data, std::uint32_t stride,
                          std::uint64_t count);

/// Thermocouples of types B, E, J, K, N, R, S and T by the ITS-90 reference functions: microvolts to
/// degrees Celsius, or the other way. A type without polynomials refuses to scale with -50150.
class tInputThermocoupleMultiRangePolynomialScaler : public tSensorStage, public iWriteableScale {
  QW_CLASS(tInputThermocoupleMultiRangePolynomialScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  void setThermocoupleType(std::uint32_t type) { _type = type; }
  void setScalingDirection(nQWMSRL100::tScalingDirection direction) { _direction = direction; }
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

 protected:
  void _convert(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count, tStatus2& status) override;

 private:
  std::uint32_t _type = 0;
  std::uint32_t _direction = 0;
};

}  // namespace nQWKVRF100::nQWSMCU100
