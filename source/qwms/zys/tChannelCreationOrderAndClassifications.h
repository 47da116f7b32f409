#pragma once

/// The creation order of a task's channels and their classification: a channel of the task's second list
/// is classified 0, any other 1. Built for one check or one read, from copies of the two lists.

#include <cstdint>
#include <utility>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tChannelCreationOrderAndClassifications {
 public:
  using tNames = std::vector<tCaseInsensitiveWString>;
  using tOrder = std::vector<std::pair<tCaseInsensitiveWString, std::uint32_t>>;

  /// Checks both lists and, when they pass, appends the creation order to `order`.
  tChannelCreationOrderAndClassifications(const tCaseInsensitiveWString& task, tNames channels, tNames second,
                                          tOrder& order, tStatus2& status);

  /// -201081 for a channel listed twice, -201082 for a name twice in the second list (both without case).
  void checkCreationOrder(tStatus2& status) const;
  /// -201081 when `channels`, the channel list of `task`, names a channel twice (without case).
  static void checkListedOnce(const tCaseInsensitiveWString& task, const tNames& channels, tStatus2& status);
  /// -201083 for an empty channel list; -201084 when the second list is not a proper part of it.
  void checkClassifications(tStatus2& status) const;
  /// Appends each channel in list order with its classification.
  void readCreationOrder(tStatus2& status) const;

 private:
  tCaseInsensitiveWString _task;
  tNames _channels, _second;
  tOrder& _order;
};

}  // namespace nQWMS100
