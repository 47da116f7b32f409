#pragma once

/// The only way to make a task. A task comes back not verified, holding its storage session; on failure
/// the answer is null with the reason in the status, and neither a task nor a session reference is left.
/// Storage is named by a URL, by URL text, or by the process-wide default URL (the configuration store of
/// this machine), which exists between start-up and unload. Holds no lock: the session broker
/// serialises its own work.

#include <cstdint>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwmas/interfaces/taskInterfaces.h"
#include "qwms/session/tURL.h"

namespace nQWMAS100 {

class tChannelTask;
class tDeviceTask;

/// The work done on a newly built task before the factory hands it out.
template <class T>
class iTaskInitializer {
 public:
  virtual ~iTaskInitializer() = default;
  virtual void initialize(T& task, tStatus2& status) = 0;
};

template <class T>
class tTaskInitializer;

/// An empty channel task.
template <>
class tTaskInitializer<tChannelTask> : public iTaskInitializer<tChannelTask> {
 public:
  void initialize(tChannelTask& task, tStatus2& status) override;
};

template <class T>
class tTaskNameInitializer;

/// The channel task stored under a name (an empty name: an empty task), with its assistant mark.
template <>
class tTaskNameInitializer<tChannelTask> : public iTaskInitializer<tChannelTask> {
 public:
  tTaskNameInitializer(const tCaseInsensitiveWString& name, std::uint32_t assistant)
      : _name(name), _assistant(assistant) {}
  void initialize(tChannelTask& task, tStatus2& status) override;

 private:
  const tCaseInsensitiveWString& _name;
  std::uint32_t _assistant;
};

/// An empty device task; the caller adds its devices.
template <>
class tTaskInitializer<tDeviceTask> : public iTaskInitializer<tDeviceTask> {
 public:
  void initialize(tDeviceTask& task, tStatus2& status) override;
};

class tTaskFactory {
 public:
  /// Builds and frees the default URL.
  static void startUp();
  static void shutDown();

  static iTask* createChannelTask(tStatus2& status);
  static iTask* createChannelTask(const tCaseInsensitiveWString& storage, tStatus2& status);
  static iTask* createChannelTask(const nQWMS100::tURL& storage, tStatus2& status);
  /// -200485 when no task is stored under the name.
  static iTask* loadChannelTask(const tCaseInsensitiveWString& name, tStatus2& status);
  static iTask* loadChannelTask(const tCaseInsensitiveWString& name, const tCaseInsensitiveWString& storage,
                                tStatus2& status);
  static iTask* loadChannelTask(const tCaseInsensitiveWString& name, const nQWMS100::tURL& storage,
                                tStatus2& status);
  static iTask* createAssistantChannelTask(const tCaseInsensitiveWString& name,
                                           const tCaseInsensitiveWString& storage, tStatus2& status);
  static iTask* createAssistantChannelTask(const tCaseInsensitiveWString& name, const nQWMS100::tURL& storage,
                                           tStatus2& status);
  static iTask* createDeviceTask(tStatus2& status);
  static iTask* createDeviceTask(const tCaseInsensitiveWString& storage, tStatus2& status);
  static iTask* createDeviceTask(const nQWMS100::tURL& storage, tStatus2& status);
  /// Deletes the task and clears the pointer; with an error already in the status the task stays.
  static void destroyTask(iTask*& task, tStatus2& status);

  /// Takes the session of the storage (paired with the system store where it needs one), builds the task
  /// on it and runs the initializer.
  static iTask* buildChannelTask(iTaskInitializer<tChannelTask>& initializer, const nQWMS100::tURL& storage,
                                 tStatus2& status);
  static iTask* buildDeviceTask(iTaskInitializer<tDeviceTask>& initializer, const nQWMS100::tURL& storage,
                                tStatus2& status);
};

}  // namespace nQWMAS100
