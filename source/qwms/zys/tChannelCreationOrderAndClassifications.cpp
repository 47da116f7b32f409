/*
 * Checks a task's two channel lists and, when both pass, appends each channel with a class of 0 or
 * 1 to the caller's order. The constructor runs the steps in sequence on one status, and a fatal
 * status turns each later step into a no-op, so a refused pair of lists leaves the order
 * untouched. Names are compared without case.
 */
#include "qwms/zys/tChannelCreationOrderAndClassifications.h"

#include <algorithm>
#include <set>

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/attributes/objects.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/specifications.h"
#include "qwkvra/status/stringTable.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;

namespace {

// Takes the names by value because the sort must not disturb the caller's list, whose order
// becomes the creation order.
bool holdsTwice(std::vector<tCaseInsensitiveWString> names) {
  std::sort(names.begin(), names.end());
  return std::adjacent_find(names.begin(), names.end()) != names.end();
}

}  // namespace

tChannelCreationOrderAndClassifications::tChannelCreationOrderAndClassifications(
    const tCaseInsensitiveWString& task, tNames channels, tNames second, tOrder& order, tStatus2& status)
    : _task(task), _channels(std::move(channels)), _second(std::move(second)), _order(order) {
  checkCreationOrder(status);
  checkClassifications(status);
  readCreationOrder(status);
}

void tChannelCreationOrderAndClassifications::checkListedOnce(const tCaseInsensitiveWString& task,
                                                              const tNames& channels, tStatus2& status) {
  if (status.isFatal() || !holdsTwice(channels)) return;
  raise(status, kErrorChannelListedTwice,
        {{kUsageTaskName, task}, {kUsageAttribute, tPropertyID{kAttrTaskChannels}}});
}

void tChannelCreationOrderAndClassifications::checkCreationOrder(tStatus2& status) const {
  checkListedOnce(_task, _channels, status);
  if (status.isFatal()) return;
  if (holdsTwice(_second))
    raise(status, kErrorSecondListNamesTwice,
          {{kUsageTaskName, _task}, {kUsageAttribute, tPropertyID{kAttrTaskSecondChannelList}}});
}

void tChannelCreationOrderAndClassifications::checkClassifications(tStatus2& status) const {
  if (status.isFatal()) return;
  if (_channels.empty())
    return raise(status, kErrorChannelListEmpty,
                 {{kUsageTaskName, _task}, {kUsageAttribute, tPropertyID{kAttrTaskChannels}}});
  const std::set<tCaseInsensitiveWString> channels(_channels.begin(), _channels.end());
  const bool partOf = std::all_of(_second.begin(), _second.end(), [&](const tCaseInsensitiveWString& name) {
    return channels.count(name) != 0;
  });
  // The size test makes the part a proper one and relies on the duplicate check having run before.
  // With three channels, two second names pass, while three are refused since 3 <= 3. An empty
  // second list passes, and every channel is then classified 1.
  if (_channels.size() <= _second.size() || !partOf)
    raise(status, kErrorSecondListNotPartOfChannels,
          {{kUsageTaskName, _task},
           {kUsageAttribute, tPropertyID{kAttrTaskChannels}},
           {kUsageAttribute, tPropertyID{kAttrTaskSecondChannelList}}});
}

void tChannelCreationOrderAndClassifications::readCreationOrder(tStatus2& status) const {
  if (status.isFatal()) return;
  // A set makes each lookup independent of case and of the second list's order.
  const std::set<tCaseInsensitiveWString> second(_second.begin(), _second.end());
  for (const tCaseInsensitiveWString& name : _channels)
    _order.emplace_back(name, second.count(name) ? 0u : 1u);
}

}  // namespace nQWMS100
