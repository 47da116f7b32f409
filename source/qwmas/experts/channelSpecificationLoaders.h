#pragma once

/// Where the channel-task expert data gets the specification of a channel by name: from a storage (the
/// task's own channel first, then the global channel of that name) or from a table filled beforehand,
/// by which the channels of one task are copied into another. Plain objects that their user creates and
/// destroys; used by one thread at a time.

#include <unordered_map>

#include "qwms/specifications/tChannelSpecification.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"

namespace nQWMAS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class iChannelSpecificationLoader {
 public:
  virtual ~iChannelSpecificationLoader() = default;
  /// Fills `channel` with the specification of `channelName`; -200488 (naming the channel) when there is
  /// none. Nothing when the status already holds an error.
  virtual void loadChannelSpecification(const tCaseInsensitiveWString& channelName,
                                        const tCaseInsensitiveWString& taskName,
                                        nQWMS100::tChannelSpecification& channel, tStatus2& status) = 0;
};

class tZYSChannelSpecificationLoader : public virtual iChannelSpecificationLoader {
 public:
  /// The reader is not owned.
  explicit tZYSChannelSpecificationLoader(nQWMS100::tStorageSessionSpecReaderWithLock& reader)
      : _reader(reader) {}

  /// The channel stored with the task, else (with a task name) the global channel of that name.
  void loadChannelSpecification(const tCaseInsensitiveWString& channelName,
                                const tCaseInsensitiveWString& taskName,
                                nQWMS100::tChannelSpecification& channel, tStatus2& status) override;

 private:
  nQWMS100::tStorageSessionSpecReaderWithLock& _reader;
};

class tMapChannelSpecificationLoader : public virtual iChannelSpecificationLoader {
 public:
  /// An empty table; -50352 when it cannot be set up.
  explicit tMapChannelSpecificationLoader(tStatus2& status);

  /// Keeps a copy under the specification's name; an entry of that name (ignoring case) stays as it is.
  /// The specification's own status is merged into `status` first.
  void addChannelSpecification(const nQWMS100::tChannelSpecification& channel, tStatus2& status);
  /// The stored copy of that name; the task name is not used.
  void loadChannelSpecification(const tCaseInsensitiveWString& channelName,
                                const tCaseInsensitiveWString& taskName,
                                nQWMS100::tChannelSpecification& channel, tStatus2& status) override;

 private:
  std::unordered_map<tCaseInsensitiveWString, nQWMS100::tChannelSpecification> _channels;
};

}  // namespace nQWMAS100
