#pragma once

/// A task of channels: the task object with its reader and writer experts, its channel-task facade, its
/// channel-task expert data and the stream expert that the task owns. Made and destroyed only through
/// tTaskFactory. Reads and writes always reach the task's own reader and writer experts, which start and
/// stop the task around the stream expert's reader and writer.

#include "qwmas/channels/tChannelTaskExpertData.h"
#include "qwmas/readers/tAutoTransitioningReaderExpert.h"
#include "qwmas/readers/tAutoTransitioningWriterExpert.h"
#include "qwmas/task/tTask.h"
#include "qwmas/task/tTaskFacadeImplementation.h"

namespace nQWMSEL200 {
class iStreamExpert;
}

namespace nQWMAS100 {

class tChannelTask : public tTask {
 public:
  /// Takes over the caller's reference on `session` and clears the pointer as its expert data takes it:
  /// the expert data gives it back when the task goes.
  tChannelTask(nQWMS100::iStorageSession*& session, tStatus2& status);
  ~tChannelTask() override;

  nQWOBK100::tObject* queryInterface(const nQWOBK100::tClass& type, tStatus2& status) override;

  tChannelTaskExpertData& getExpertData() { return _expertData; }
  tChannelTaskFacadeImplementation& getFacade() { return _facade; }
  tAutoTransitioningReaderExpert& getReaderExpert() { return _reader; }
  tAutoTransitioningWriterExpert& getWriterExpert() { return _writer; }
  nQWMSEL200::iStreamExpert* getStreamExpert() const { return _streamExpert; }

 private:
  void _createStreamExpert(tStatus2& status);

  tAutoTransitioningReaderExpert _reader;
  tAutoTransitioningWriterExpert _writer;
  tChannelTaskFacadeImplementation _facade;
  tChannelTaskExpertData _expertData;
  nQWMSEL200::iStreamExpert* _streamExpert = nullptr;
};

}  // namespace nQWMAS100
