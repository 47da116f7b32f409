#pragma once

/// The one road by which custom scales are created, read, saved and deleted by name. It joins the scales
/// stored in a session with a process-wide working set per storage URL (the scale cache): scales that the
/// programming interface created or changed but did not save. A working copy takes precedence over a
/// stored scale of its name for every manager over that URL, until it is saved under its own name or
/// deleted; it is never saved by itself.
///
/// A manager lives on its caller's stack and is used by one thread. The five virtual operations of all
/// managers over one URL text are serialised by that URL's scale-cache lock, which is taken before the
/// session's storage locks. Every operation does nothing when the status already holds an error.

#include <cstdint>
#include <vector>

#include "qwms/session/iStorageSession.h"
#include "qwms/session/tURL.h"
#include "qwms/specifications/tScaleSpecification.h"

namespace nQWMS100 {

class tScaleCache;

class tScaleManager {
 public:
  /// Over the broker's session of the URLs (one URL when both name the same store); no destination.
  /// -50150 when the primary URL has no record.
  tScaleManager(const tURL& primary, const tURL& secondary, tStatus2& status);
  /// The same, and saves and deletions go to the destination's session.
  tScaleManager(const tURL& primary, const tURL& secondary, const tURL& destination, tStatus2& status);
  /// Over a session that the caller keeps alive; -50150 when its primary store has no URL.
  tScaleManager(iStorageSession* session, tStatus2& status);
  /// Gives back the sessions that the manager took itself.
  virtual ~tScaleManager();
  tScaleManager(const tScaleManager&) = delete;
  tScaleManager& operator=(const tScaleManager&) = delete;

  /// Puts a new scale into the working set: its name must follow the naming rules and not be stored
  /// (-200356); a working copy of the name is replaced. Nothing is stored.
  virtual void addScale(const tScaleSpecification& scale, tStatus2& status);
  /// Stores the scale (its working copy or its stored form must exist, -200378) in the destination under
  /// `saveAs`, or its own name when that is empty; an existing destination scale of the name is replaced
  /// only with `overwrite` (-200356). Saving under its own name drops the working copy.
  virtual void saveScale(const tScaleSpecification& scale, const tCaseInsensitiveWString& saveAs,
                         std::uint32_t overwrite, tStatus2& status);
  /// Drops the working copy of each name, or else deletes the stored scale (-200378 when there is none);
  /// the deletions are saved together, and not at all after a failure.
  virtual void deleteScale(const std::vector<tCaseInsensitiveWString>& names, tStatus2& status);
  /// Replaces the working copy, or makes one of a stored scale (-200378 when there is none).
  virtual void createScale(const tScaleSpecification& scale, tStatus2& status);
  /// The working copy, else the stored scale; 0 and -200378 when neither exists.
  virtual std::uint32_t getScale(const tCaseInsensitiveWString& name, tScaleSpecification& scale,
                                 tStatus2& status);
  /// The stored scale alone, without the working set and its lock.
  std::uint32_t getScaleProperty(const tCaseInsensitiveWString& name, tScaleSpecification& scale,
                                 tStatus2& status);

 private:
  friend void startUp();
  friend void shutDown();
  /// The process-wide working sets: built at start-up, destroyed at unload.
  static void _initializeScaleCache();
  static void _finalizeScaleCache();
  /// The working set of the URL text, made on its first use.
  static tScaleCache* _getScaleCacheForURL(const tCaseInsensitiveWString& url, tStatus2& status);
  void _checkNewScaleName(iStorageSession* session, const tCaseInsensitiveWString& name, tStatus2& status);

  std::uint32_t _ownsSession = 0;
  iStorageSession* _session = nullptr;
  iStorageSession* _destination = nullptr;
  tScaleCache* _cache = nullptr;
};

/// The manager through which the sensor experts of other libraries read scales.
class tScaleManagerForSNSE {
 public:
  tScaleManagerForSNSE(iStorageSession* session, tStatus2& status);
  ~tScaleManagerForSNSE();
  std::uint32_t retrieveScale(const tCaseInsensitiveWString& name, tScaleSpecification& scale,
                              tStatus2& status) const;

 private:
  std::unique_ptr<tScaleManager> _manager;
};

}  // namespace nQWMS100
