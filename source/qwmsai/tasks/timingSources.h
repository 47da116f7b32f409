#pragma once

/// Timing sources: named, immutable records that tie a task to a kind of timing and a hardware signal,
/// kept by one process-wide registry that allows one per task and drops a task's sources when the task is
/// destroyed. Names are compared without regard to case. Thread-safe; the registry's lock is never held
/// while a task lock is awaited.

#include <cstdint>
#include <list>
#include <map>
#include <mutex>
#include <span>
#include <utility>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwobku/tObject.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tTask;

class iTimingSource : public virtual nQWOBK100::tObject {
  QW_CLASS(iTimingSource, nQWOBK100::tObject)
 public:
  virtual void getTimingSourceType(std::uint32_t& type, tStatus2& status) const = 0;
  virtual void getSignal(std::uint32_t& signal, tStatus2& status) const = 0;
};

class tTimingSourceManager {
 public:
  using tEntry = std::pair<tTask*, iTimingSource*>;

  /// Null before start-up and after shut-down.
  static tTimingSourceManager* getInstance();
  static void initialize();
  static void destroy();

  /// Deletes the sources still registered.
  virtual ~tTimingSourceManager();

  /// Takes `source` on success. -209870 when the task already has a source, or when another task holds
  /// the name (the old entry stays); the caller then deletes `source`.
  void addTimingSource(const tCaseInsensitiveWString& name, tTask* task, iTimingSource* source,
                       tStatus2& status);
  /// Drops and deletes the task's sources. The task's destroyer calls it once the task's last use has
  /// ended and before it deletes the handle, so that no reader of a source outlives it.
  void removeTimingSourcesOfTask(const tTask* task, tStatus2& status);
  /// {null, null} and -200738 (with the name) for a name that is not registered.
  tEntry lookupTimingSource(const tCaseInsensitiveWString& name, tStatus2& status);

 private:
  std::mutex _lock;
  std::map<tCaseInsensitiveWString, tEntry> _sources;
};

/// Reads of task attributes that the timing-source accessors pass through, made by the attribute templates
/// and plugged in at start-up; while none is plugged in, the accessors that need one report -50004. The
/// accessors call them with the task's lock held.
class iTimingSourceAttributeReader {
 public:
  virtual ~iTimingSourceAttributeReader() = default;
  virtual void getMasterTimingF64(tTask* task, std::int32_t id, double& value, tStatus2& status) = 0;
  virtual void getMasterTimingI32(tTask* task, std::int32_t id, std::int32_t& value, tStatus2& status) = 0;
  virtual void getMasterTimingString(tTask* task, std::int32_t id, std::u16string& value,
                                     tStatus2& status) = 0;
  virtual void getMasterTimingStringList(tTask* task, std::int32_t id, std::list<std::u16string>& value,
                                         tStatus2& status) = 0;
  virtual void getChannelF64(tTask* task, std::int32_t id, double& value, tStatus2& status) = 0;
  virtual void getChannelI32(tTask* task, std::int32_t id, std::int32_t& value, tStatus2& status) = 0;
  virtual void getChannelString(tTask* task, std::int32_t id, std::u16string& value, tStatus2& status) = 0;
  /// The physical channels of all the task's channels.
  virtual void getPhysicalChannels(tTask* task, std::u16string& value, tStatus2& status) = 0;
};

/// Not owned; null unplugs.
void plugTimingSourceAttributeReader(iTimingSourceAttributeReader* reader);

/// The brokered timing-source classes, enrolled at start-up.
std::span<const nQWOBK100::tRegistration> timingSourceClasses();

/// Each registers a new source under the name for a registered task (else -200088), holding the task's
/// use meanwhile but not its lock; -209870 when the task has a source or the name is another task's.
void configureTimingSourceFrequency(tTask* task, const tCaseInsensitiveWString& name, std::int32_t signal,
                                    tStatus2& status);
void configureTimingSourceDigitalChangeDetection(tTask* task, const tCaseInsensitiveWString& name,
                                                 std::int32_t signal, tStatus2& status);
void configureTimingSourceDigitalEdgeUsingCounter(tTask* task, const tCaseInsensitiveWString& name,
                                                  std::int32_t signal, std::uint32_t counter,
                                                  tStatus2& status);
void configureTimingSourceSignalFromTask(tTask* task, const tCaseInsensitiveWString& name,
                                         std::int32_t signal, tStatus2& status);

/// Accessors by the timing source's name; a "::||::" host or URL suffix is ignored.
void get2269(const tCaseInsensitiveWString& name, std::int32_t& value, tStatus2& status);
void get224F(const tCaseInsensitiveWString& name, std::int32_t& value, tStatus2& status);
void get2554(const tCaseInsensitiveWString& name, double& value, tStatus2& status);
void get226A(const tCaseInsensitiveWString& name, std::u16string& value, tStatus2& status);
void get224A(const tCaseInsensitiveWString& name, double& value, tStatus2& status);
void get226F(const tCaseInsensitiveWString& name, std::list<std::u16string>& value, tStatus2& status);
void get2270(const tCaseInsensitiveWString& name, std::list<std::u16string>& value, tStatus2& status);
void get226C(const tCaseInsensitiveWString& name, std::u16string& value, tStatus2& status);
void get224C(const tCaseInsensitiveWString& name, std::int32_t& value, tStatus2& status);
void get224D(const tCaseInsensitiveWString& name, std::uint32_t& value, tStatus2& status);
void get224E(const tCaseInsensitiveWString& name, std::u16string& value, tStatus2& status);

}  // namespace nQWMSAI100
