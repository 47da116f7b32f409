#pragma once

/// What the measurement interface keeps for the life of the process: the registry of calibration handles
/// that external-calibration sessions are found through, the registry of configuration sessions that stand
/// for project storages, the default names of strain-rosette channels, and the switch-configuration dirty
/// flag. The registries are built at start-up and emptied by clearCaches. Every function takes the status
/// last and does nothing when it already holds an error, unless it says otherwise.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWDCL100 {
class tDriverClientWrapper;
}

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tMutexWrapper;

/// The calibration handles of open external-calibration sessions, each with a lock object whose use count
/// the session's closer waits on and the driver-client wrapper of the session's device. Thread-safe, but
/// deleteAllCalHandle must not run while sessions are being opened, used or closed.
class tCalHandleSyncManager {
 public:
  /// Null before start-up and after shut-down.
  static tCalHandleSyncManager* getInstance();
  static void initialize();
  static void destroy();

  /// The lock objects still registered go with the registry.
  virtual ~tCalHandleSyncManager();

  /// Takes the wrapper over on success. A handle that is registered already is -50150: its session
  /// stays as it was and the wrapper stays the caller's.
  void addCalHandle(std::uint32_t handle, std::unique_ptr<nQWDCL100::tDriverClientWrapper>& wrapper,
                    tStatus2& status);
  /// Takes the handle out: the caller owns the lock object and the wrapper then. -200112 and null for a
  /// handle that is not registered.
  tMutexWrapper* removeCalHandle(std::uint32_t handle,
                                 std::unique_ptr<nQWDCL100::tDriverClientWrapper>& wrapper, tStatus2& status);
  /// The lock object with its use count raised, which the caller lowers when done, and the session's
  /// wrapper, which stays the registry's; -200112 and null for a handle that is not registered.
  tMutexWrapper* acquireCalHandle(std::uint32_t handle, nQWDCL100::tDriverClientWrapper*& wrapper,
                                  tStatus2& status);
  /// 1 when the handle is registered, else 0.
  std::uint32_t isCalHandleValid(std::uint32_t handle);
  /// Destroys every lock object and wrapper and forgets every handle, without telling the devices.
  void deleteAllCalHandle(tStatus2& status);

 private:
  struct tEntry {
    std::unique_ptr<tMutexWrapper> lock;
    std::unique_ptr<nQWDCL100::tDriverClientWrapper> wrapper;
  };
  /// The handle's entry, with the registry lock held; -200112 and null when it is not registered.
  tEntry* _find(std::uint32_t handle, tStatus2& status);

  std::mutex _lock;
  std::map<std::uint32_t, tEntry> _handles;
};

/// A session that stands for one project storage; its address is the handle that clients hold.
class tConfigSession {
 public:
  explicit tConfigSession(const tCaseInsensitiveWString& url);
  virtual ~tConfigSession() = default;
  /// "::||::URL=" followed by the project URL as it was first given.
  const tCaseInsensitiveWString& getQualifier() const { return _qualifier; }

 private:
  tCaseInsensitiveWString _qualifier;
};

/// One configuration session per project URL (compared without regard to case). Thread-safe.
class tConfigSessionManager {
 public:
  /// Null, with -50004, before start-up and after shut-down.
  static tConfigSessionManager* getInstance(tStatus2& status);
  static void initialize();
  static void destroy();

  virtual ~tConfigSessionManager() = default;

  /// The session of the URL, made on first use; null after a failure, whose code is remembered.
  void getSessionForURL(const tCaseInsensitiveWString& url, const void*& session, tStatus2& status);
  /// The session's qualifier ("::||::URL=" and its URL); an empty text for a handle that is not
  /// registered, with the code of the last failed getSessionForURL, if any.
  void getURLForSession(const void* session, tCaseInsensitiveWString& qualifier, tStatus2& status);
  /// A URL without a session changes nothing and reports nothing.
  void deleteSessionForURL(const tCaseInsensitiveWString& url, tStatus2& status);
  void deleteAllConfigSessions(tStatus2& status);

 private:
  std::mutex _lock;
  std::map<const void*, tCaseInsensitiveWString> _urls;
  std::map<tCaseInsensitiveWString, std::unique_ptr<tConfigSession>> _sessions;
  tStatus2 _lastFailure;
};

/// Gives the texts of a client's language by index.
class iLocalizedStringResourceCallback {
 public:
  virtual ~iLocalizedStringResourceCallback() = default;
  virtual void getString(std::uint32_t index, tCaseInsensitiveWString& text, tStatus2& status) = 0;
};

/// The default names of the channels that a strain-rosette channel creation makes: the gages, and one
/// channel per rosette measurement type, taken from the client's callback when one is set. Not
/// thread-safe: the rosette creation sets the callback and reads the names in one call.
class tDefaultRosetteChannelNamesCache {
 public:
  static tDefaultRosetteChannelNamesCache& getInstance();

  virtual ~tDefaultRosetteChannelNamesCache() = default;

  /// Not owned; null goes back to the default names.
  void setLocalizedStringCallback(iLocalizedStringResourceCallback* callback) { _callback = callback; }
  /// The base of a rosette's default names ("rosette").
  void getRosetteName(tCaseInsensitiveWString& name, tStatus2& status);
  /// The gage's base name ("strainGage") followed by 1, 2 or 3 for the gage index 0, 1 or 2. The suffix is
  /// added even when the status holds an error; any other index is -50150 and leaves the base name.
  void getStrainGageChannelName(std::uint32_t gage, tCaseInsensitiveWString& name, tStatus2& status);
  /// The name of a rosette measurement type (15971 to 15978); -50150 for any other type.
  void getRosetteMeasurementChannelName(std::uint32_t measurementType, tCaseInsensitiveWString& name,
                                        tStatus2& status);

 private:
  iLocalizedStringResourceCallback* _callback = nullptr;
};

/// 1 while the switch configuration has changed since it was last read.
std::uint32_t isSwitchConfigurationDirty();
void setSwitchDirtyBit(tStatus2& status);
void clearSwitchDirtyBit();

/// Builds the registries; shutDown destroys them and lets the tracing tool go.
void startUpProcessRegistries();
void shutDownProcessRegistries();

}  // namespace nQWMSAI100
