#include "qwmas/experts/channelSpecificationLoaders.h"

#include <new>

#include "qwkvra/status/general.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;

namespace {

constexpr std::size_t kInitialBuckets = 100;

void raiseChannelMissing(const tCaseInsensitiveWString& channelName, tStatus2& status) {
  raise(status, kErrorStoredChannelMissing, {{kUsageChannelName, channelName}});
}

}  // namespace

void tZYSChannelSpecificationLoader::loadChannelSpecification(const tCaseInsensitiveWString& channelName,
                                                              const tCaseInsensitiveWString& taskName,
                                                              nQWMS100::tChannelSpecification& channel,
                                                              tStatus2& status) {
  if (status.isFatal()) return;
  // With an empty task name the first lookup already reads the global channel.
  if (_reader.getChannelSpecification(taskName, channelName, channel, status) == 1 || status.isFatal())
    return;
  if (!taskName.empty() &&
      (_reader.getChannelSpecification(channelName, channel, status) == 1 || status.isFatal()))
    return;
  raiseChannelMissing(channelName, status);
}

tMapChannelSpecificationLoader::tMapChannelSpecificationLoader(tStatus2& status) {
  try {
    _channels.reserve(kInitialBuckets);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void tMapChannelSpecificationLoader::addChannelSpecification(const nQWMS100::tChannelSpecification& channel,
                                                             tStatus2& status) {
  nQWKVRF100::merge(status, channel.getStatus());
  if (status.isFatal()) return;
  tStatus2 own;
  try {
    _channels.reserve(_channels.size() + 1);
    _channels.try_emplace(channel.getNameRef(own), channel);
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
  if (found == _channels.end()) return raiseChannelMissing(channelName, status);
  channel = found->second;
}

}  // namespace nQWMAS100
