#include "qwsmcu/classes.h"
#include "qwsmcu/input/formatChangingInputs.h"

namespace nQWKVRF100::nQWSMCU100 {
namespace {

using nQWOBK100::registration;

#define QW_NAME(family, word) "nQWKVRF100::nQWSMCU100::" #family "<" word ">"
#define QW_LEAF_ROWS(T, word)                                                     \
  registration<tAnalogRawBufferScaler<T>>(QW_NAME(tAnalogRawBufferScaler, word)), \
      registration<tInputFormatChangingScaler<T>>(QW_NAME(tInputFormatChangingScaler, word)),
#define QW_SCALING_LEAF_ROWS(T, word)                                                                 \
  registration<tInputFormatChangingLinearScaler<T>>(QW_NAME(tInputFormatChangingLinearScaler, word)), \
      registration<tInputFormatChangingPolynomialScaler<T>>(                                          \
          QW_NAME(tInputFormatChangingPolynomialScaler, word)),

const nQWOBK100::tRegistration kInputClasses[] = {
    QW_RAW_TYPES_WITH_WORDS(QW_LEAF_ROWS) QW_SCALING_INPUT_TYPES_WITH_WORDS(QW_SCALING_LEAF_ROWS)};

#undef QW_SCALING_LEAF_ROWS
#undef QW_LEAF_ROWS
#undef QW_NAME

}  // namespace

std::span<const nQWOBK100::tRegistration> inputClasses() { return kInputClasses; }
std::span<const nQWOBK100::tRegistration> sensorClasses() { return {}; }

}  // namespace nQWKVRF100::nQWSMCU100
