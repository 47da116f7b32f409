/*
 * Builds one constant table of class registrations, each pairing a class with its fully qualified
 * name, and hands it out as a span. The four leaf templates get a row for each output raw type,
 * and the stages one row each. The span views a static array, so it copies nothing.
 */
#include "qwsmcu/classes.h"
#include "qwsmcu/output/outputLeaves.h"
#include "qwsmcu/output/outputStages.h"

namespace nQWKVRF100::nQWSMCU100 {
namespace {

using nQWOBK100::registration;

#define QW_NAME(family, word) "nQWKVRF100::nQWSMCU100::" #family "<" word ">"
// Each expansion ends in a comma, so the raw type list can repeat it without a separator and the
// stage rows can follow directly.
#define QW_LEAF_ROWS(T, word, ...)                                                                          \
  registration<tOutputFormatChangingScaler<T>>(QW_NAME(tOutputFormatChangingScaler, word)),                 \
      registration<tOutputFormatChangingLinearScaler<T>>(QW_NAME(tOutputFormatChangingLinearScaler, word)), \
      registration<tOutputFormatChangingPolynomialScaler<T>>(                                               \
          QW_NAME(tOutputFormatChangingPolynomialScaler, word)),                                            \
      registration<tOutputLimitVerifyingFormatChangingLinearScaler<T>>(                                     \
          QW_NAME(tOutputLimitVerifyingFormatChangingLinearScaler, word)),
#define QW_ROW(Class) registration<Class>("nQWKVRF100::nQWSMCU100::" #Class)

const nQWOBK100::tRegistration kOutputClasses[] = {
    QW_OUTPUT_RAW_TYPES(QW_LEAF_ROWS) QW_ROW(tOutputLimitVerifyingScaler),
    QW_ROW(tOutputLinearScaler),
    QW_ROW(tOutputPolynomialScaler),
    QW_ROW(tOutputTableScaler),
};

#undef QW_ROW
#undef QW_LEAF_ROWS
#undef QW_NAME

}  // namespace

[[gnu::section(".text.startup")]] std::span<const nQWOBK100::tRegistration> outputClasses() {
  return kOutputClasses;
}

}  // namespace nQWKVRF100::nQWSMCU100
