#pragma once

/// Where a channel task finds the stored channel specifications of the channels it loads: a storage, read
/// through a locked specification reader (the task's own channel first, then the global channel of that
/// name), or an in-memory table filled beforehand, used to copy the channels of one task into another.
/// Plain objects of their user, used by the thread that made them.

#include <memory>
#include <unordered_map>

#include "qwms/specifications/tChannelSpecification.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {
class tStorageSessionSpecReaderWithLock;
}

namespace nQWMAS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class iChannelSpecificationLoader {
 public:
  virtual ~iChannelSpecificationLoader() = default;
  /// -200488 with the channel name when no specification has that name.
  virtual void loadChannelSpecification(const tCaseInsensitiveWString& channelName,
                                        const tCaseInsensitiveWString& taskName,
                                        nQWMS100::tChannelSpecification& channel, tStatus2& status) = 0;
};

class tZYSChannelSpecificationLoader : public virtual iChannelSpecificationLoader {
 public:
  /// The reader is not owned.
  explicit tZYSChannelSpecificationLoader(nQWMS100::tStorageSessionSpecReaderWithLock& reader)
      : _reader(reader) {}
  void loadChannelSpecification(const tCaseInsensitiveWString& channelName,
                                const tCaseInsensitiveWString& taskName,
                                nQWMS100::tChannelSpecification& channel, tStatus2& status) override;

 private:
  nQWMS100::tStorageSessionSpecReaderWithLock& _reader;
};

class tMapChannelSpecificationLoader : public virtual iChannelSpecificationLoader {
 public:
  explicit tMapChannelSpecificationLoader(tStatus2& status);
  /// Keeps a copy under the specification's name; an entry of that name (in any case) stays.
  void addChannelSpecification(const nQWMS100::tChannelSpecification& channel, tStatus2& status);
  /// The task name is not used.
  void loadChannelSpecification(const tCaseInsensitiveWString& channelName,
                                const tCaseInsensitiveWString& taskName,
                                nQWMS100::tChannelSpecification& channel, tStatus2& status) override;

 private:
  struct tHash {
    std::size_t operator()(const tCaseInsensitiveWString& name) const { return name.hash(); }
  };
  std::unordered_map<tCaseInsensitiveWString, nQWMS100::tChannelSpecification, tHash> _channels;
};

}  // namespace nQWMAS100
