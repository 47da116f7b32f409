#pragma once

/// The channel list of a task handle, expanded from its channel string and kept until the string
/// changes. Belongs to one task handle and is used under that task's lock.

#include "qwmsai/listFunctions.h"

namespace nQWMSAI100 {

class tChannelListCache {
 public:
  /// The expanded list of `channels`; the shared empty list for an empty string, an error held on entry or
  /// a string that does not parse (the cache is then emptied and the parser's error is in the status).
  const tNameList& getChannelList(const tCaseInsensitiveWString& channels, tStatus2& status);
  /// The cached list, emptied, for the caller to fill; then initializeChannelString records its string.
  tNameList& getChannelListForInitialization();
  void initializeChannelString(const tCaseInsensitiveWString& channels, tStatus2& status);

 private:
  tNameList _list;
  tCaseInsensitiveWString _channels;
};

}  // namespace nQWMSAI100
