#include "qwmas/experts/channelSpecificationLoaders.h"

#include "qwkvra/status/general.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwms/specifications/tStorageSessionSpecReaderWithLock.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;

void tZYSChannelSpecificationLoader::loadChannelSpecification(const tCaseInsensitiveWString& channelName,
                                                              const tCaseInsensitiveWString& taskName,
                                                              nQWMS100::tChannelSpecification& channel,
                                                              tStatus2& status) {
  if (status.isFatal()) return;
  if (_reader.getChannelSpecification(taskName, channelName, channel, status) || status.isFatal()) return;
  if (!taskName.empty() &&
      (_reader.getChannelSpecification(channelName, channel, status) || status.isFatal()))
    return;
  raise(status, kErrorStoredChannelMissing, {{kUsageChannelName, channelName}});
}

tMapChannelSpecificationLoader::tMapChannelSpecificationLoader(tStatus2& status) {
  try {
    _channels.reserve(100);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tMapChannelSpecificationLoader::addChannelSpecification(const nQWMS100::tChannelSpecification& channel,
                                                             tStatus2& status) {
  if (status.isFatal()) return;
  const tCaseInsensitiveWString& name = channel.getNameRef(status);
  if (status.isFatal()) return;
  try {
    _channels.try_emplace(name, channel);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tMapChannelSpecificationLoader::loadChannelSpecification(const tCaseInsensitiveWString& channelName,
                                                              const tCaseInsensitiveWString&,
                                                              nQWMS100::tChannelSpecification& channel,
                                                              tStatus2& status) {
  if (status.isFatal()) return;
  auto found = _channels.find(channelName);
  if (found == _channels.end())
    return raise(status, kErrorStoredChannelMissing, {{kUsageChannelName, channelName}});
  channel = found->second;
}

}  // namespace nQWMAS100
