/*
 * Builds two constant tables that pair the input and sensor stage classes with their fully
 * qualified names, and hands each table out as a span. Rows for stages templated on a raw sample
 * type are generated by running the type lists over row macros, while the other rows are spelled
 * out. A class reaches the callers of these functions only through its row, so a new stage needs
 * one here.
 */
#include "qwsmcu/classes.h"
#include "qwsmcu/input/arithmeticInputs.h"
#include "qwsmcu/input/bridgeInputs.h"
#include "qwsmcu/input/combiningInputs.h"
#include "qwsmcu/input/formatChangingInputs.h"
#include "qwsmcu/input/tedsInputs.h"
#include "qwsmcu/input/temperatureInputs.h"

namespace nQWKVRF100::nQWSMCU100 {
namespace {

using nQWOBK100::registration;

// Adjacent string literals are joined, so `word` must itself be a literal. With family
// tInputCounterAddingScaler and word "u32" the result is
// "nQWKVRF100::nQWSMCU100::tInputCounterAddingScaler<u32>", the same form as the names written out
// by hand below.
#define QW_NAME(family, word) "nQWKVRF100::nQWSMCU100::" #family "<" word ">"
// Each expansion ends in a comma so that the rows of successive types can follow one another
// inside the initializer. The trailing `...` absorbs further columns of the type list that the
// rows don't use.
#define QW_LEAF_ROWS(T, word, ...)                                                \
  registration<tAnalogRawBufferScaler<T>>(QW_NAME(tAnalogRawBufferScaler, word)), \
      registration<tInputFormatChangingScaler<T>>(QW_NAME(tInputFormatChangingScaler, word)),
// Kept apart from the rows above because the linear and polynomial variants are registered for the
// types of a separate list, QW_SCALING_INPUT_RAW_TYPES.
#define QW_SCALING_LEAF_ROWS(T, word, ...)                                                            \
  registration<tInputFormatChangingLinearScaler<T>>(QW_NAME(tInputFormatChangingLinearScaler, word)), \
      registration<tInputFormatChangingPolynomialScaler<T>>(                                          \
          QW_NAME(tInputFormatChangingPolynomialScaler, word)),

// clang-format off
const nQWOBK100::tRegistration kInputClasses[] = {
    QW_RAW_TYPES(QW_LEAF_ROWS)
    QW_SCALING_INPUT_RAW_TYPES(QW_SCALING_LEAF_ROWS)
    registration<tInputLinearScaler>("nQWKVRF100::nQWSMCU100::tInputLinearScaler"),
    registration<tInputPolynomialScaler>("nQWKVRF100::nQWSMCU100::tInputPolynomialScaler"),
    registration<tInputTableScaler>("nQWKVRF100::nQWSMCU100::tInputTableScaler"),
    registration<tInputPieceWisePolynomialScaler>("nQWKVRF100::nQWSMCU100::tInputPieceWisePolynomialScaler"),
    registration<tInputReciprocalScaler>("nQWKVRF100::nQWSMCU100::tInputReciprocalScaler"),
    registration<tInputAddingScaler>("nQWKVRF100::nQWSMCU100::tInputAddingScaler"),
    registration<tInputSubtractingScaler>("nQWKVRF100::nQWSMCU100::tInputSubtractingScaler"),
    registration<tInputMaskingScaler>("nQWKVRF100::nQWSMCU100::tInputMaskingScaler"),
    registration<tInputCounterAddingScaler<std::uint32_t>>("nQWKVRF100::nQWSMCU100::tInputCounterAddingScaler<u32>"),
    registration<tInputCounterAddingScaler<double>>("nQWKVRF100::nQWSMCU100::tInputCounterAddingScaler<f64>"),
    registration<tInputDividingScaler<std::uint32_t, std::uint32_t>>("nQWKVRF100::nQWSMCU100::tInputDividingScaler<u32,u32>"),
    registration<tInputDividingScaler<std::int32_t, std::uint32_t>>("nQWKVRF100::nQWSMCU100::tInputDividingScaler<i32,u32>"),
};

// No type list is expanded here: every sensor stage is a plain class, so each name is written in
// full and must be kept in step with its class by hand.
const nQWOBK100::tRegistration kSensorClasses[] = {
    registration<tInputThermocoupleMultiRangePolynomialScaler>("nQWKVRF100::nQWSMCU100::tInputThermocoupleMultiRangePolynomialScaler"),
    registration<tInputRTDScaler>("nQWKVRF100::nQWSMCU100::tInputRTDScaler"),
    registration<tInputThermistorScaler>("nQWKVRF100::nQWSMCU100::tInputThermistorScaler"),
    registration<tInputStrainScaler>("nQWKVRF100::nQWSMCU100::tInputStrainScaler"),
    registration<tInputRosetteStrainScaler>("nQWKVRF100::nQWSMCU100::tInputRosetteStrainScaler"),
    registration<tSoftwareQuarterBridgeCompletionScaler>("nQWKVRF100::nQWSMCU100::tSoftwareQuarterBridgeCompletionScaler"),
    registration<tInputResistanceWithLeakageScaler>("nQWKVRF100::nQWSMCU100::tInputResistanceWithLeakageScaler"),
    registration<tInputTEDSLinearScaler>("nQWKVRF100::nQWSMCU100::tInputTEDSLinearScaler"),
    registration<tInputTEDSPieceWisePolynomialScaler>("nQWKVRF100::nQWSMCU100::tInputTEDSPieceWisePolynomialScaler"),
};
// clang-format on

#undef QW_SCALING_LEAF_ROWS
#undef QW_LEAF_ROWS
#undef QW_NAME

}  // namespace

// The section attribute puts the function among the start-up code. The span refers to the static
// table without copying it, so it stays valid after the call.
[[gnu::section(".text.startup")]] std::span<const nQWOBK100::tRegistration> inputClasses() {
  return kInputClasses;
}
[[gnu::section(".text.startup")]] std::span<const nQWOBK100::tRegistration> sensorClasses() {
  return kSensorClasses;
}

}  // namespace nQWKVRF100::nQWSMCU100
