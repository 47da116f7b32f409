/*
 * Turns three ways of naming storage, the process-wide default URL, URL text and a ready tURL,
 * into one call of buildChannelTask() or buildDeviceTask() with an initializer on the stack. The
 * default and text forms go through buildOnDefault() and buildFromText(), where the initializer
 * type given as template argument selects the build() overload and so the kind of task. The
 * default URL is the only state held here, so startUp() must come before a call on default storage
 * and shutDown() ends its use. Errors travel in the status, with null as the answer.
 */
#include "qwmas/task/tTaskFactory.h"

#include <optional>

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/task/tChannelTask.h"
#include "qwmas/task/tDeviceTask.h"
#include "qwmas/task/taskBuilder.h"

namespace nQWMAS100 {

namespace {

using nQWKVRF100::raise;

std::optional<nQWMS100::tURL> gDefaultURL;

/// The default URL; -50150 when it has no record.
const nQWMS100::tURL* defaultURL(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  // One error covers two cases: no URL exists, before startUp() or after shutDown(), or it exists
  // without a record.
  if (!gDefaultURL || !gDefaultURL->hasRecord()) {
    raise(status, kErrorInvalidArgument);
    return nullptr;
  }
  return &*gDefaultURL;
}

// Overloaded on the initializer's type, so that the templates below need not know which kind of
// task they build.
iTask* build(iTaskInitializer<tChannelTask>& initializer, const nQWMS100::tURL& storage, tStatus2& status) {
  return tTaskFactory::buildChannelTask(initializer, storage, status);
}

iTask* build(iTaskInitializer<tDeviceTask>& initializer, const nQWMS100::tURL& storage, tStatus2& status) {
  return tTaskFactory::buildDeviceTask(initializer, storage, status);
}

template <class tInitializer, class... tArguments>
iTask* buildFromText(const tCaseInsensitiveWString& text, tStatus2& status, tArguments&&... arguments) {
  if (status.isFatal()) return nullptr;
  // Text that the URL refuses ends the call here, before the device loader is waited for or a
  // session is opened.
  const nQWMS100::tURL storage(std::u16string_view(text.data(), text.size()), status);
  if (status.isFatal()) return nullptr;
  // tNamed keeps a reference to the name, not a copy; that holds because the initializer dies
  // before this call returns to the owner of the name.
  tInitializer initializer(std::forward<tArguments>(arguments)...);
  return build(initializer, storage, status);
}

template <class tInitializer, class... tArguments>
iTask* buildOnDefault(tStatus2& status, tArguments&&... arguments) {
  const nQWMS100::tURL* storage = defaultURL(status);
  if (!storage) return nullptr;
  tInitializer initializer(std::forward<tArguments>(arguments)...);
  return build(initializer, *storage, status);
}

using tEmpty = tTaskInitializer<tChannelTask>;
using tNamed = tTaskNameInitializer<tChannelTask>;

}  // namespace

void tTaskInitializer<tChannelTask>::initialize(tChannelTask& task, tStatus2& status) {
  task.getExpertData().initialize(&task.getFacade(), &task.getStateAccessor(), task.getStreamExpert(),
                                  &task.getObserverManager(), &task.getStateObserverRegistrar(), status);
}

void tTaskNameInitializer<tChannelTask>::initialize(tChannelTask& task, tStatus2& status) {
  tChannelTaskExpertData& data = task.getExpertData();
  // buildTask() runs the initializer even when the task's constructor left an error in the status,
  // so the mark needs its own test. It is set before initialize(), on both branches.
  if (status.isNotFatal()) data.setAssistantTask(_assistant);
  if (_name.empty()) {
    data.initialize(&task.getFacade(), &task.getStateAccessor(), task.getStreamExpert(),
                    &task.getObserverManager(), &task.getStateObserverRegistrar(), status);
    return;
  }
  data.initialize(&task.getFacade(), &task.getStateAccessor(), task.getStreamExpert(),
                  &task.getObserverManager(), &task.getStateObserverRegistrar(), _name, status);
}

// The attribute only places the code in the start-up text section; the function still has to be
// called.
[[gnu::section(".text.startup")]] void tTaskFactory::startUp() { gDefaultURL.emplace(); }

void tTaskFactory::shutDown() { gDefaultURL.reset(); }

iTask* tTaskFactory::createChannelTask(tStatus2& status) { return buildOnDefault<tEmpty>(status); }

iTask* tTaskFactory::createChannelTask(const tCaseInsensitiveWString& storage, tStatus2& status) {
  return buildFromText<tEmpty>(storage, status);
}

iTask* tTaskFactory::createChannelTask(const nQWMS100::tURL& storage, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  tEmpty initializer;
  return buildChannelTask(initializer, storage, status);
}

iTask* tTaskFactory::loadChannelTask(const tCaseInsensitiveWString& name, tStatus2& status) {
  // The 0 is the assistant mark; createAssistantChannelTask() takes the same path with 1.
  return buildOnDefault<tNamed>(status, name, 0u);
}

iTask* tTaskFactory::loadChannelTask(const tCaseInsensitiveWString& name,
                                     const tCaseInsensitiveWString& storage, tStatus2& status) {
  return buildFromText<tNamed>(storage, status, name, 0u);
}

iTask* tTaskFactory::loadChannelTask(const tCaseInsensitiveWString& name, const nQWMS100::tURL& storage,
                                     tStatus2& status) {
  if (status.isFatal()) return nullptr;
  tNamed initializer(name, 0);
  return buildChannelTask(initializer, storage, status);
}

iTask* tTaskFactory::createAssistantChannelTask(const tCaseInsensitiveWString& name,
                                                const tCaseInsensitiveWString& storage, tStatus2& status) {
  return buildFromText<tNamed>(storage, status, name, 1u);
}

iTask* tTaskFactory::createAssistantChannelTask(const tCaseInsensitiveWString& name,
                                                const nQWMS100::tURL& storage, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  tNamed initializer(name, 1);
  return buildChannelTask(initializer, storage, status);
}

iTask* tTaskFactory::createDeviceTask(tStatus2& status) {
  return buildOnDefault<tTaskInitializer<tDeviceTask>>(status);
}

iTask* tTaskFactory::createDeviceTask(const tCaseInsensitiveWString& storage, tStatus2& status) {
  return buildFromText<tTaskInitializer<tDeviceTask>>(storage, status);
}

iTask* tTaskFactory::createDeviceTask(const nQWMS100::tURL& storage, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  tTaskInitializer<tDeviceTask> initializer;
  return buildDeviceTask(initializer, storage, status);
}

void tTaskFactory::destroyTask(iTask*& task, tStatus2& status) {
  if (status.isFatal()) return;
  // Deleting null does nothing, so a second call with the cleared pointer has no effect.
  delete task;
  task = nullptr;
}

iTask* tTaskFactory::buildChannelTask(iTaskInitializer<tChannelTask>& initializer,
                                      const nQWMS100::tURL& storage, tStatus2& status) {
  return buildTask<tChannelTask>(initializer, storage, status);
}

}  // namespace nQWMAS100
