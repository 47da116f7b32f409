#include "qwmsrl/readValues/tRecordReadRequest.h"

namespace nQWMSRL100 {

tRecordReadRequest::tDestination& tRecordReadRequest::getNullWriter() {
  // Stateless, so one instance serves every thread; a function-local static needs no start-up order.
  static nQWZYSL100::tNullWriter<unsigned char> sink;
  static nQWZYSL100::tVirtualWriter<nQWZYSL100::tNullWriter<unsigned char>> writer(sink);
  return writer;
}

tRecordReadRequest::~tRecordReadRequest() {
  _recordNumber = 0;
  _readLocation = tReadLocation::kDefaultReference;
  _readLocationOffset = 0;
  _attributes = nullptr;
  _available = 0;
  _numberOfSamples = 0;
  _destination = nullptr;
}

tRecordReadRequest::tDestination& tRecordReadRequest::getDestination(tStatus2& status) const {
  if (status.isFatal() || !_destination) return getNullWriter();
  return *_destination;
}

}  // namespace nQWMSRL100
