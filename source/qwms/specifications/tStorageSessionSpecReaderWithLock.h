#pragma once

/// The locked views through which callers read and change stored tasks, channels and scales. A reader
/// holds the session's read locks for its life. A writer holds the primary store's write intent for its
/// life, edits a private copy of the session (so that its own reads see its unsaved edits), and saves them
/// as one transaction; what it did not save is dropped when it ends. Both live on the caller's stack and
/// are used by the thread that made them.

#include <memory>

#include "qwms/session/iStorageSession.h"
#include "qwms/specifications/tChannelSpecification.h"
#include "qwms/specifications/tChannelTaskSpecification.h"
#include "qwms/specifications/tScaleSpecification.h"

namespace nQWMS100 {

class tStorageSession;
class tSpecificationAccessor;

class tStorageSessionSpecReaderWithLock {
 public:
  /// Selects the constructor that takes no locks.
  struct tUnlocked {};

  /// -201234 when the session is not a storage session.
  tStorageSessionSpecReaderWithLock(iStorageSession* session, tStatus2& status);
  tStorageSessionSpecReaderWithLock(iStorageSession* session, tUnlocked, tStatus2& status);
  virtual ~tStorageSessionSpecReaderWithLock();
  tStorageSessionSpecReaderWithLock(const tStorageSessionSpecReaderWithLock&) = delete;
  tStorageSessionSpecReaderWithLock& operator=(const tStorageSessionSpecReaderWithLock&) = delete;

  /// 1 when found; 0 with the status unchanged when no object has the name; other failures go into the
  /// status.
  std::uint32_t getTaskSpecification(const tCaseInsensitiveWString& name, tChannelTaskSpecification& task,
                                     tStatus2& status);
  /// The global channel of that name.
  std::uint32_t getChannelSpecification(const tCaseInsensitiveWString& name, tChannelSpecification& channel,
                                        tStatus2& status);
  /// The channel of the task, stored under the task's name, "/" and the channel's name.
  std::uint32_t getChannelSpecification(const tCaseInsensitiveWString& task,
                                        const tCaseInsensitiveWString& name, tChannelSpecification& channel,
                                        tStatus2& status);
  std::uint32_t getScaleSpecification(const tCaseInsensitiveWString& name, tScaleSpecification& scale,
                                      tStatus2& status);
  void appendAllChannelSpecifications(std::vector<tChannelSpecification>& channels, tStatus2& status);
  void appendLocalChannelNames(const tCaseInsensitiveWString& task, tNameList& names, tStatus2& status);

 protected:
  /// Points the reader at another session without locks, giving back the locks it held.
  void _reseat(tStorageSession* session, tStatus2& status);
  tSpecificationAccessor* _accessor(tStatus2& status) const;

  template <class T, class Get>
  std::uint32_t _get(T& specification, tStatus2& status, Get&& get);

  tStorageSession* _session = nullptr;
  bool _locked = false;
};

class tStorageSessionSpecWriterWithLock final : public tStorageSessionSpecReaderWithLock {
 public:
  /// -201234 when the session is not a storage session.
  tStorageSessionSpecWriterWithLock(iStorageSession* session, tStatus2& status);
  /// Drops what was not saved and gives the write intent back.
  ~tStorageSessionSpecWriterWithLock() override;

  /// Replace the stored object of the specification's name; -201233 when there is none.
  void setTaskSpecification(const tChannelTaskSpecification& task, tStatus2& status);
  /// A global channel is named by its name, a task's own by the task's name, "/" and its name.
  void setChannelSpecification(const tChannelSpecification& channel, tStatus2& status);
  void setScaleSpecification(const tScaleSpecification& scale, tStatus2& status);
  void addTask(const tChannelTaskSpecification& task, tStatus2& status);
  void addChannel(const tChannelSpecification& channel, tStatus2& status);
  void addScale(const tScaleSpecification& scale, tStatus2& status);
  void deleteTask(const tCaseInsensitiveWString& name, tStatus2& status);
  void deleteChannel(const tCaseInsensitiveWString& name, tStatus2& status);
  void deleteChannel(const tCaseInsensitiveWString& task, const tCaseInsensitiveWString& name,
                     tStatus2& status);
  void deleteScale(const tCaseInsensitiveWString& name, tStatus2& status);
  /// Writes the edits under the store's exclusive lock and commits the store; on any failure the edits
  /// are dropped.
  void save(tStatus2& status);
  void revert(tStatus2& status);

 private:
  std::unique_ptr<tStorageSession> _private;
  bool _holdsIntent = false;
};

}  // namespace nQWMS100
