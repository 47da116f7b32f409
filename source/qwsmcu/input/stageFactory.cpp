/*
 * Makes the input stages that work on the output of other scalers. Stages over one input mostly go
 * through makeStage, which sets the parameters and then attaches the input; stages over several
 * inputs go through makeCombiningStage, whose lambda stores inputs and parameters together. The
 * lambdas run before the helper returns, so they can capture the factory's arguments by reference.
 * A null result means that no stage was made, while a setter's failure shows in the status alone
 * and the stage is still returned.
 */
#include <numbers>

#include "qwsmcu/core/allocation.h"
#include "qwsmcu/core/tScalerFactory.h"
#include "qwsmcu/input/arithmeticInputs.h"
#include "qwsmcu/input/bridgeInputs.h"
#include "qwsmcu/input/combiningInputs.h"
#include "qwsmcu/input/tedsInputs.h"
#include "qwsmcu/input/temperatureInputs.h"

namespace nQWMSRL100 {

using namespace nQWKVRF100::nQWSMCU100;

namespace {

/// The frame of a stage over one input: made, given its parameters, then its input.
template <class Stage, class F>
iScaler* makeStage(iScaler* input, tStatus2& status, F&& setParameters) {
  // A null stage ends the work before the lambda could dereference it.
  auto* stage = newScaler<Stage>(status);
  if (!stage) return nullptr;
  setParameters(*stage);
  // Runs even if setParameters has failed, with the same status, so the stage comes back together
  // with whatever error was recorded.
  stage->setInputScaler(input, status);
  return stage;
}

/// The frame of a stage over several inputs, which it stores with its parameters.
template <class Stage, class F>
iScaler* makeCombiningStage(tStatus2& status, F&& setParameters) {
  auto* stage = newScaler<Stage>(status);
  if (!stage) return nullptr;
  // No input is attached after this call: a lambda that leaves out a setInput leaves that input
  // unset.
  setParameters(*stage);
  return stage;
}

}  // namespace

iScaler* tScalerFactory::createInputLinearScaler(double m, double b, iScaler* input, tStatus2& status) {
  return makeStage<tInputLinearScaler>(input, status, [&](tInputLinearScaler& stage) {
    stage.setSlope(m);
    stage.setIntercept(b);
  });
}

iScaler* tScalerFactory::createInputPolynomialScaler(const tF64s& coefficients, iScaler* input,
                                                     tStatus2& status) {
  // The result of setCoefficients is dropped here, so the status is the one sign of a failed copy.
  return makeStage<tInputPolynomialScaler>(
      input, status, [&](tInputPolynomialScaler& stage) { stage.setCoefficients(coefficients, status); });
}

iScaler* tScalerFactory::createInputTableScaler(const tF64s& x, const tF64s& y, iScaler* input,
                                                tStatus2& status) {
  return makeStage<tInputTableScaler>(input, status, [&](tInputTableScaler& stage) {
    // The y coordinates are tried only once x is stored, so a failure on x is not followed by a
    // second attempt under the same status.
    if (stage.setXCoordinates(x, status)) stage.setYCoordinates(y, status);
  });
}

iScaler* tScalerFactory::createInputPieceWisePolynomialScaler(const std::vector<tF64s>& coefficientSets,
                                                              const tF64s& ranges, iScaler* input,
                                                              tStatus2& status) {
  return makeStage<tInputPieceWisePolynomialScaler>(input, status,
                                                    [&](tInputPieceWisePolynomialScaler& stage) {
                                                      // The ranges are set only if the coefficient sets
                                                      // were stored; otherwise the stage keeps its initial
                                                      // ranges.
                                                      if (stage.setCoefficientSets(coefficientSets, status))
                                                        stage.setRanges(ranges, status);
                                                    });
}

iScaler* tScalerFactory::createInputReciprocalScaler(iScaler* input, tStatus2& status) {
  // There is nothing to set, but the helper still needs something to call.
  return makeStage<tInputReciprocalScaler>(input, status, [](tInputReciprocalScaler&) {});
}

iScaler* tScalerFactory::createInputAddingScaler(iScaler* first, iScaler* second, tStatus2& status) {
  // Neither input is checked for null here; both are passed on as received.
  return makeCombiningStage<tInputAddingScaler>(status, [&](tInputAddingScaler& stage) {
    stage.setInput(0, first);
    stage.setInput(1, second);
  });
}

iScaler* tScalerFactory::createInputSubtractingScaler(iScaler* subtrahend, iScaler* minuend,
                                                      tStatus2& status) {
  // The arguments come subtrahend first, whereas input 0 of the stage is the minuend. The named
  // indices keep this straight: a subtrahend reading 3 and a minuend reading 10 give 10 - 3 = 7.
  // Swapping the arguments at a call would flip the sign without any error.
  return makeCombiningStage<tInputSubtractingScaler>(status, [&](tInputSubtractingScaler& stage) {
    stage.setInput(tInputSubtractingScaler::kSubtrahend, subtrahend);
    stage.setInput(tInputSubtractingScaler::kMinuend, minuend);
  });
}

iScaler* tScalerFactory::createInputMaskingScaler(std::int32_t replacement, iScaler* values, iScaler* mask,
                                                  tStatus2& status) {
  // Values and mask have the same pointer type, so only the named indices keep them apart. With a
  // replacement of -1, values 5, 6 and masks 1, 0 give 5, -1.
  return makeCombiningStage<tInputMaskingScaler>(status, [&](tInputMaskingScaler& stage) {
    stage.setReplacement(replacement);
    stage.setInput(tInputMaskingScaler::kValues, values);
    stage.setInput(tInputMaskingScaler::kMask, mask);
  });
}

iScaler* tScalerFactory::createInputCounterAddingScaler(tDataType dataType, iScaler* first, iScaler* second,
                                                        tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // The element type is a template argument of the stage, so the run-time data type has to be
  // turned into a T. The type_identity argument carries that T without creating a value of it.
  auto make = [&]<class T>(std::type_identity<T>) -> iScaler* {
    return makeCombiningStage<tInputCounterAddingScaler<T>>(status, [&](tInputCounterAddingScaler<T>& stage) {
      stage.setDataType(dataType);
      stage.setInput(0, first);
      stage.setInput(1, second);
    });
  };
  // These two cases match the two instances that the stage's header declares. Another data type
  // gives null and leaves the status as it was, so the pointer has to be checked too.
  if (dataType == kDataTypeU32) return make(std::type_identity<std::uint32_t>{});
  if (dataType == kDataTypeF64) return make(std::type_identity<double>{});
  return nullptr;
}

iScaler* tScalerFactory::createInputDividingScaler(tDataType numeratorType, tDataType denominatorType,
                                                   iScaler* numerator, iScaler* denominator,
                                                   tStatus2& status) {
  // The stage is instantiated for unsigned 32-bit denominators only, so another type is turned
  // away before anything is allocated, with no error raised.
  if (status.isFatal() || denominatorType != kDataTypeU32) return nullptr;
  auto make = [&]<class T>(std::type_identity<T>) -> iScaler* {
    using tStage = tInputDividingScaler<T, std::uint32_t>;
    return makeCombiningStage<tStage>(status, [&](tStage& stage) {
      stage.setDataTypes(numeratorType, denominatorType);
      stage.setInput(tStage::kNumerator, numerator);
      stage.setInput(tStage::kDenominator, denominator);
    });
  };
  // The signedness of the numerator picks the instance. The same 32 bits read as -6 or as
  // 4294967290, and so give different quotients.
  if (numeratorType == kDataTypeU32) return make(std::type_identity<std::uint32_t>{});
  if (numeratorType == kDataTypeI32) return make(std::type_identity<std::int32_t>{});
  return nullptr;
}

iScaler* tScalerFactory::createInputThermocoupleMultiRangePolynomialScaler(std::uint32_t thermocoupleType,
                                                                           tScalingDirection direction,
                                                                           iScaler* input, tStatus2& status) {
  using tStage = tInputThermocoupleMultiRangePolynomialScaler;
  // The thermocouple type and direction passed by the caller are not used on this path.
  if (!input) return newScaler<tStage>(status);  // unconfigured, as a stage made by class name
  return makeStage<tStage>(input, status, [&](tStage& stage) {
    stage.setThermocoupleType(thermocoupleType);
    stage.setScalingDirection(direction);
  });
}

iScaler* tScalerFactory::createInputRTDScaler(double excitationCurrent, double r0, double a, double b,
                                              double c, double leadResistance,
                                              std::int32_t resistanceConfiguration, iScaler* input,
                                              tStatus2& status) {
  return makeStage<tInputRTDScaler>(input, status, [&](tInputRTDScaler& stage) {
    // The values are matched to the fields by position, and the doubles could trade places without
    // a compile error. The cast is spelled out because braces reject an implicit narrowing from
    // signed to unsigned; a configuration of -1 would arrive as 4294967295.
    stage.setParameters({excitationCurrent, r0, a, b, c, leadResistance,
                         static_cast<std::uint32_t>(resistanceConfiguration)});
  });
}

iScaler* tScalerFactory::createInputThermistorScaler(std::int32_t resistanceConfiguration,
                                                     std::uint32_t excitationKind, double excitationValue,
                                                     double r1, double leadResistance, double a, double b,
                                                     double c, double temperatureOffset, iScaler* input,
                                                     tStatus2& status) {
  return makeStage<tInputThermistorScaler>(input, status, [&](tInputThermistorScaler& stage) {
    // Unlike the RTD parameters, this list starts with the resistance configuration and passes it
    // on signed. Five doubles in a row, from r1 to c, depend on position alone.
    stage.setParameters({resistanceConfiguration, excitationKind, excitationValue, r1, leadResistance, a, b,
                         c, temperatureOffset});
  });
}

iScaler* tScalerFactory::createInputStrainScaler(std::uint32_t bridgeConfiguration, double poissonRatio,
                                                 double gageResistance, double leadResistance,
                                                 double initialBridgeVoltage, double gageFactor,
                                                 double gainAdjustment, double excitationVoltage,
                                                 iScaler* input, tStatus2& status) {
  iScaler* stage = makeStage<tInputStrainScaler>(input, status, [&](tInputStrainScaler& each) {
    // The order is that of the factory's own arguments. Seven doubles follow the configuration, so
    // one inserted or moved on either side has to be moved on the other as well.
    each.setParameters({bridgeConfiguration, poissonRatio, gageResistance, leadResistance,
                        initialBridgeVoltage, gageFactor, gainAdjustment, excitationVoltage});
  });
  return stage;
}

iScaler* tScalerFactory::createInputRosetteStrainScaler(std::uint32_t rosetteType,
                                                        std::uint32_t measurementType,
                                                        double orientationDegrees, iScaler* gageA,
                                                        iScaler* gageB, iScaler* gageC, tStatus2& status) {
  return makeCombiningStage<tInputRosetteStrainScaler>(status, [&](tInputRosetteStrainScaler& stage) {
    // Both selectors are passed on as received, with no range check at this point.
    stage.setRosetteType(rosetteType);
    stage.setMeasurementType(measurementType);
    // The factory takes degrees, but the stage is given radians: 45 degrees becomes pi / 4, about
    // 0.785.
    stage.setOrientation(orientationDegrees * std::numbers::pi / kDegreesPerHalfTurn);
    stage.setInput(tInputRosetteStrainScaler::kGageA, gageA);
    stage.setInput(tInputRosetteStrainScaler::kGageB, gageB);
    stage.setInput(tInputRosetteStrainScaler::kGageC, gageC);
  });
}

iScaler* tScalerFactory::createSoftwareQuarterBridgeCompletionScaler(double r0, iScaler* input,
                                                                     tStatus2& status) {
  // Takes the combining helper although it has one input, because this stage receives its input
  // through setInput, which has no status parameter, and not through setInputScaler.
  return makeCombiningStage<tSoftwareQuarterBridgeCompletionScaler>(
      status, [&](tSoftwareQuarterBridgeCompletionScaler& stage) {
        stage.setInput(input);
        stage.setNominalResistance(r0);
      });
}

iScaler* tScalerFactory::createInputResistanceWithLeakageScaler(double leakageResistance, iScaler* input,
                                                                tStatus2& status) {
  auto* stage = newScaler<tInputResistanceWithLeakageScaler>(status);
  if (!stage) return nullptr;
  // The input is attached before the leakage resistance is set, the reverse of the order in
  // makeStage, so this method does the steps itself. The resistance is set even if attaching the
  // input raised an error.
  stage->setInputScaler(input, status);
  stage->setLeakageResistance(leakageResistance);
  return stage;
}

iScaler* tScalerFactory::createInputTEDSLinearScaler(std::int32_t mapping, double m, double b, iScaler* input,
                                                     tStatus2& status) {
  // The mapping and its two numbers are stored in one call that takes no status, so an error can
  // come only from the allocation or from attaching the input.
  return makeStage<tInputTEDSLinearScaler>(
      input, status, [&](tInputTEDSLinearScaler& stage) { stage.setMapping(mapping, m, b); });
}

iScaler* tScalerFactory::createInputTEDSPieceWisePolynomialScaler(
    const std::vector<std::vector<std::pair<double, double>>>& segments, const tF64s& breakpoints,
    iScaler* input, tStatus2& status) {
  return makeStage<tInputTEDSPieceWisePolynomialScaler>(input, status,
                                                        [&](tInputTEDSPieceWisePolynomialScaler& stage) {
                                                          // The breakpoints are set only after the segments
                                                          // have been stored. If the segments fail, the stage
                                                          // keeps its initial breakpoints, and makeStage still
                                                          // goes on to attach the input.
                                                          if (stage.setSegments(segments, status))
                                                            stage.setBreakpoints(breakpoints, status);
                                                        });
}

}  // namespace nQWMSRL100
