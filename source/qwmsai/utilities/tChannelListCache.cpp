#include "qwmsai/utilities/tChannelListCache.h"

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmsai/tConstCache.h"

namespace nQWMSAI100 {

const tNameList& tChannelListCache::getChannelList(const tCaseInsensitiveWString& channels,
                                                   tStatus2& status) {
  if (status.isFatal() || channels.empty()) return tConstCache::emptyListW;
  if (!_channels.empty() && channels == _channels) return _list;
  _channels = channels;
  parseColonSyntaxStringToListW(channels, _list, status);
  if (status.isNotFatal()) return _list;
  _channels.clear();
  _list.clear();
  return tConstCache::emptyListW;
}

tNameList& tChannelListCache::getChannelListForInitialization() {
  _list.clear();
  _channels.clear();
  return _list;
}

void tChannelListCache::initializeChannelString(const tCaseInsensitiveWString& channels, tStatus2& status) {
  if (status.isFatal()) return;
  try {
    _channels = channels;
  } catch (const std::bad_alloc&) {
    nQWKVRF100::raise(status, kErrorOutOfMemory);
  }
}

}  // namespace nQWMSAI100
