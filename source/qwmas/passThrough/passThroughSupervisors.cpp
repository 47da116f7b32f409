#include "qwmas/passThrough/passThroughSupervisors.h"

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmsel/experts/providers.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;

QW_DEFINE_CLASS(tInputPassThroughPrimitiveSupervisor);
QW_DEFINE_CLASS(tBufferInputPassThroughPrimitiveSupervisor);
QW_DEFINE_CLASS(tOutputPassThroughPrimitiveSupervisor);
QW_DEFINE_CLASS(tBufferOutputPassThroughPrimitiveSupervisor);

template <class tStream>
void tPassThroughPrimitiveSupervisor<tStream>::applySettings(const nQWHXT100::iPrimitiveSettings& settings,
                                                             tStatus2& status) {
  if (status.isFatal()) return;
  _settings.reset();
  nQWHXT100::tLongStatus code = 0;
  std::unique_ptr<nQWOBK100::iCloneable> clone(settings.clone(code));
  if (code < 0) return raise(status, kErrorOutOfMemory);
  auto* passThrough = dynamic_cast<tPassThroughPrimitiveSettings*>(clone.get());
  if (!passThrough) return raise(status, kErrorWrongClass);
  clone.release();
  _settings.reset(passThrough);
}

template <class tStream>
tStream* tPassThroughPrimitiveSupervisor<tStream>::getStream(tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  const nQWMSEL200::iStreamWithProperties* stream = _settings ? _settings->getStreamRecord().stream : nullptr;
  if (!stream) {
    raise(status, kErrorMissingObject);
    return nullptr;
  }
  nQWOBK100::tObject* object = stream->getStreamObject(status);
  if (status.isFatal()) return nullptr;
  tStream* answer = object ? nQWOBK100::classCast<tStream>(object) : nullptr;
  if (!answer) raise(status, kErrorWrongClass);
  return answer;
}

template class tPassThroughPrimitiveSupervisor<nQWMSRL100::iInputStream>;
template class tPassThroughPrimitiveSupervisor<nQWMSRL100::iBufferInputStream>;
template class tPassThroughPrimitiveSupervisor<nQWMSRL100::iOutputStream>;
template class tPassThroughPrimitiveSupervisor<nQWMSRL100::iBufferOutputStream>;

}  // namespace nQWMAS100
