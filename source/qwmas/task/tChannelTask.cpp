#include "qwmas/task/tChannelTask.h"

#include <chrono>
#include <thread>

#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsel/experts/iStreamExpert.h"
#include "qwmsel/experts/providers.h"

namespace nQWMAS100 {

namespace {

template <class T>
bool isClass(const nQWOBK100::tClass& type) {
  return type.record() == &T::___myClassImplementation;
}

template <class T>
T* streamExpertPart(nQWMSEL200::iStreamExpert& expert) {
  nQWOBK100::tLongStatus ignored = 0;
  return dynamic_cast<T*>(expert.getInterfaceObject(T::staticGetClass(ignored)));
}

}  // namespace

tChannelTask::tChannelTask(nQWMS100::iStorageSession*& session, tStatus2& status)
    : tTask(session, status), _reader(status), _writer(status), _expertData(session, status) {
  setExpertData(&_expertData);
  if (status.isNotFatal()) {
    _facade.setReferences(this, &_expertData, &getRuntimeController(), &getSoftwareEventGenerator(),
                          &getStateObserverRegistrar());
    _facade.setChannelTaskExpertData(&_expertData);
  }
  getRuntimeController().setResourceManager(&_expertData);
  _createStreamExpert(status);
}

void tChannelTask::_createStreamExpert(tStatus2& status) {
  _streamExpert = nQWMSEL200::tStreamExpertFactory::createStreamExpert(_facade, status);
  if (!_streamExpert) return;
  _reader.initialize(this, &_facade, streamExpertPart<nQWMSEL200::iReaderExpert>(*_streamExpert), status);
  _writer.initialize(this, &_facade, streamExpertPart<nQWMSEL200::iWriterExpert>(*_streamExpert),
                     &getStateObserverRegistrar(), status);
}

tChannelTask::~tChannelTask() {
  // A read or write that another thread has under way ends with the abort, and has left the task, report
  // and implicit stop done, before the task stops for good and its parts go; one still waiting for its
  // turn is refused when it gets it.
  _reader.endCalls();
  _writer.endCalls();
  while (_reader.hasCallUnderWay() || _writer.hasCallUnderWay()) {
    tStatus2 aborting;
    abort(aborting);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  unreserveForDestruction();
  tStatus2 own;
  if (_streamExpert) nQWMSEL200::tStreamExpertFactory::destroyStreamExpert(_streamExpert, own);
  _streamExpert = nullptr;
}

// The task's own reader and writer experts answer before the stream expert could answer for them.
nQWOBK100::tObject* tChannelTask::queryInterface(const nQWOBK100::tClass& type, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (isClass<nQWMSEL200::iReaderExpert>(type)) return &_reader;
  if (isClass<nQWMSEL200::iWriterExpert>(type)) return &_writer;
  if (isClass<nQWMSEL200::iStreamExpert>(type)) return _streamExpert;
  if (isClass<nQWMSEL200::iTerminalProviderExpert>(type) ||
      isClass<nQWMSEL200::iCustomAttributesWriter>(type))
    return _streamExpert ? _streamExpert->getInterfaceObject(type) : nullptr;
  return tTask::queryInterface(type, status);
}

}  // namespace nQWMAS100
