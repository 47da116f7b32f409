#pragma once

/// Strain gages and other resistive sensors read as bridge voltages or resistances: the strain
/// equations of every bridge configuration, and the stages built around them.

#include <cstdint>

#include "qwsmcu/core/stages.h"
#include "qwsmcu/input/temperatureInputs.h"

namespace nQWKVRF100::nQWSMCU100 {

/// Degrees in pi radians: orientations arrive in degrees, angles leave in degrees.
inline constexpr double kDegreesPerHalfTurn = 180.0;

/// Replaces each of `count` bridge voltages at `values`, `stride` bytes apart, by its strain under the
/// bridge configuration. A configuration without equations leaves the values as they are. Raises nothing.
void convertBridgeOutputToStrain(double* values, std::uint32_t stride, std::uint64_t count,
                                 std::int32_t bridgeConfiguration, double poissonRatio, double gageResistance,
                                 double leadResistance, double initialBridgeVoltage, double gageFactor,
                                 double gainAdjustment, double excitationVoltage, tStatus2& status);

/// Bridge voltage of one gage to strain.
class tInputStrainScaler : public tSensorStage, public iWriteableScale {
  QW_CLASS(tInputStrainScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  struct tParameters {
    std::uint32_t bridgeConfiguration = 0;
    double poissonRatio = 0.0;
    double gageResistance = 0.0;
    double leadResistance = 0.0;
    double initialBridgeVoltage = 0.0;
    double gageFactor = 0.0;
    double gainAdjustment = 0.0;
    double excitationVoltage = 0.0;
  };
  void setParameters(const tParameters& parameters) { _p = parameters; }
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

 protected:
  void _convert(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count, tStatus2& status) override;

 private:
  tParameters _p;
};

/// One quantity derived from the strains of the two or three gages of a rosette. Gage C is absent from
/// a tee rosette. A stage whose rosette and measurement types select no calculation refuses to scale with
/// -50150, and one that lacks a gage that its rosette needs with -50004.
class tInputRosetteStrainScaler : public tCombiningStage<nQWMSRL100::tAnalogScaler, 3>,
                                  public iWriteableScale {
  QW_CLASS(tInputRosetteStrainScaler, nQWMSRL100::tAnalogScaler)

 public:
  static constexpr std::size_t kGageA = 0;
  static constexpr std::size_t kGageB = 1;
  static constexpr std::size_t kGageC = 2;

  void setRosetteType(std::uint32_t type);
  void setMeasurementType(std::uint32_t type);
  void setOrientation(double radians) { _orientation = radians; }

  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override;
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

  using tCalculation = double (tInputRosetteStrainScaler::*)(double a, double b, double c) const;

 private:
  void _select();
  bool _needsGageC() const;

  std::uint32_t _rosetteType = 0;
  std::uint32_t _measurementType = 0;
  double _orientation = 0.0;
  tCalculation _calculation = nullptr;

 public:
  // The calculations, by rosette.
  double rectangularPrincipal1(double a, double b, double c) const;
  double rectangularPrincipal2(double a, double b, double c) const;
  double rectangularPrincipalAngle(double a, double b, double c) const;
  double rectangularCartesianX(double a, double b, double c) const;
  double rectangularCartesianY(double a, double b, double c) const;
  double rectangularShearXY(double a, double b, double c) const;
  double rectangularMaximumShear(double a, double b, double c) const;
  double rectangularMaximumShearAngle(double a, double b, double c) const;
  double deltaPrincipal1(double a, double b, double c) const;
  double deltaPrincipal2(double a, double b, double c) const;
  double deltaPrincipalAngle(double a, double b, double c) const;
  double deltaCartesianX(double a, double b, double c) const;
  double deltaCartesianY(double a, double b, double c) const;
  double deltaShearXY(double a, double b, double c) const;
  double deltaMaximumShear(double a, double b, double c) const;
  double deltaMaximumShearAngle(double a, double b, double c) const;
  double teePrincipal1(double a, double b, double c) const;
  double teePrincipal2(double a, double b, double c) const;
  double teePrincipalAngle(double a, double b, double c) const;
  double teeCartesianX(double a, double b, double c) const;
  double teeCartesianY(double a, double b, double c) const;
  double teeShearXY(double a, double b, double c) const;
  double teeMaximumShear(double a, double b, double c) const;
  double teeMaximumShearAngle(double a, double b, double c) const;
};

/// A measured gage resistance R to the output ratio of a quarter bridge completed with resistors of
/// the nominal resistance R0: R0 / (R + R0) - 0.5. Its input is given at creation.
class tSoftwareQuarterBridgeCompletionScaler : public tReferenceCountingScaler, public iWriteableScale {
  QW_CLASS(tSoftwareQuarterBridgeCompletionScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  ~tSoftwareQuarterBridgeCompletionScaler() override;

  void setInput(iScaler* input) { _input = input; }
  void setNominalResistance(double r0) { _r0 = r0; }

  bool isScaledDataFormatSupported(tScaledDataFormat format, tStatus2& status) override;
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override;
  std::uint32_t setMask(std::uint32_t streamIndex, std::uint8_t* mask, tStatus2& status) override;
  void scale(void* data, std::uint32_t dataStride, std::uint8_t* const* streamBuffers,
             const std::uint32_t* sampleStrides, std::uint64_t firstSample, std::uint64_t count,
             tScaledDataFormat format, tStatus2& status) override;
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

 private:
  iScaler* _input = nullptr;
  double _r0 = 0.0;
};

/// Removes a known leakage resistance RLk in parallel with the measured resistance R:
/// R RLk / (RLk - R), and the largest double when R reaches RLk.
class tInputResistanceWithLeakageScaler : public tInPlaceInputStage<tReferenceCountingScaler>,
                                          public iWriteableScale {
  QW_CLASS(tInputResistanceWithLeakageScaler, nQWMSRL100::tReferenceCountingScaler)

 public:
  void setLeakageResistance(double resistance) { _leakage = resistance; }
  std::uint32_t getScaledDataWidth(tScaledDataFormat format, tStatus2& status) const override;
  tScaleID writeScale(iScaleWriter& writer, tStatus2& status) override;

 protected:
  void _transform(std::uint8_t* data, std::uint32_t dataStride, std::uint64_t count, tScaledDataFormat format,
                  tStatus2& status) override;

 private:
  double _leakage = 0.0;
};

}  // namespace nQWKVRF100::nQWSMCU100
