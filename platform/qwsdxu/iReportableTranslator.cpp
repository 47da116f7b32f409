/*
 * Supplies the class definitions for the translator extensions that findExtension looks up.
 */
#include "qwsdxu/iReportableTranslator.h"

namespace nQWSDX100 {

QW_DEFINE_CLASS(iReportableTranslatorForEmptyContainers);
QW_DEFINE_CLASS(iReportableTranslatorForI64);
QW_DEFINE_CLASS(iReportableTranslatorTimeAbsolute);

}  // namespace nQWSDX100
