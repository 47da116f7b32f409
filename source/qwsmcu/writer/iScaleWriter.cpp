/*
 * Holds the class definition for iWriteableScale, whose writeScale stays abstract.
 */
#include "qwsmcu/writer/iScaleWriter.h"

namespace nQWKVRF100::nQWSMCU100 {

QW_DEFINE_CLASS(iWriteableScale);

}  // namespace nQWKVRF100::nQWSMCU100
