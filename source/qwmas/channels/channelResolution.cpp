// Names of a task's channels: a channel's own name, or a physical channel name "device/channel" whose
// channel part may be an alias or a composite channel (a port) that the hardware configuration expands;
// and, for one channel and an attribute ID, the attributes a client reads or writes and the names of the
// contexts they apply in.

#include <algorithm>

#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwmas/channels/tChannelTaskExpertData.h"
#include "qwmel/interfaces/experts.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMAS100 {

using nQWKVRF100::raise;
using nQWKVRF100::tPropertyID;
using nQWTVC100::tPhysicalChannelInfo;

namespace {

using tPhysicalChannels = std::vector<tPhysicalChannelInfo>;

bool isAnyOf(const tCaseInsensitiveWString& name, const std::vector<tCaseInsensitiveWString>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

/// The channel's name or one of its aliases.
bool namesChannel(const tCaseInsensitiveWString& name, const tPhysicalChannelInfo& channel) {
  return name == channel.getName() || isAnyOf(name, channel.getAliases());
}

/// Some name of `names` is the channel's name or one of its aliases.
bool holdsChannel(const nQWMEL200::tNameVector& names, const tPhysicalChannelInfo& channel) {
  return std::any_of(names.begin(), names.end(),
                     [&](const tCaseInsensitiveWString& name) { return namesChannel(name, channel); });
}

// Compares the name proper and leaves aliases out, as expansion lists are matched by name. The
// pointer refers into channels and is valid only while that vector is unchanged.
const tPhysicalChannelInfo* byName(const tPhysicalChannels& channels, const tCaseInsensitiveWString& name) {
  auto found = std::find_if(channels.begin(), channels.end(),
                            [&](const tPhysicalChannelInfo& each) { return each.getName() == name; });
  return found == channels.end() ? nullptr : &*found;
}

// Null means that the expert holds no attributes per member, or that there is no expert; callers
// decide whether that is an error.
nQWMEL200::iChannelExpertMultiAttributeAccessor* multiAttributeAccessor(nQWMEL200::iChannelExpert* expert,
                                                                        tStatus2& status) {
  if (!expert || status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  return nQWOBK100::classCast<nQWMEL200::iChannelExpertMultiAttributeAccessor>(expert->queryInterface(
      nQWMEL200::iChannelExpertMultiAttributeAccessor::staticGetClass(ignored), status));
}

// Reports that the channel does not have the attribute at all, in contrast to raiseNotOfChannel.
void raiseNotHeld(tStatus2& status, tAttributeID id, const tChannelInstanceData& record) {
  raise(status, kErrorAttributeNotSupported,
        {{kUsageAttribute, tPropertyID{id}}, {kUsageChannelName, record.name}});
}

// Reports that the physical channel asked for does not select anything in this channel, although
// the channel may well have the attribute.
void raiseNotOfChannel(tStatus2& status, tAttributeID id, const tChannelInstanceData& record,
                       const tCaseInsensitiveWString& requested) {
  raise(status, kErrorPhysicalChannelNotOfChannel,
        {{kUsageAttribute, tPropertyID{id}},
         {kUsageChannelName, record.name},
         {kUsagePhysicalChannel, requested}});
}

}  // namespace

// Cuts at the first slash after an optional leading one. "/Dev1/port0/line3" gives the device
// "Dev1" and the channel "port0/line3". A name without such a slash raises kErrorNoneFound, which
// callers use to tell a plain name from a physical one.
void tChannelTaskExpertData::splitPhysicalChannelName(const tCaseInsensitiveWString& name,
                                                      tCaseInsensitiveWString& device,
                                                      tCaseInsensitiveWString& channel,
                                                      tStatus2& status) const {
  if (status.isFatal()) return;
  std::u16string_view text = name.view();
  if (!text.empty() && text.front() == u'/') text.remove_prefix(1);
  const std::size_t slash = text.find(u'/');
  if (slash == std::u16string_view::npos) return raise(status, kErrorNoneFound);
  try {
    device = tCaseInsensitiveWString(text.substr(0, slash));
    channel = tCaseInsensitiveWString(text.substr(slash + 1));
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

// Keeps errors in a status of its own and returns only success or failure, so each caller can
// decide what an unknown device means.
bool tChannelTaskExpertData::_findDeviceGUID(const tCaseInsensitiveWString& device, tSSGUID& guid) {
  tStatus2 own;
  nQWTVC100::tTVCConfiguration* configuration = getHardwareConfiguration(own);
  if (!configuration || own.isFatal()) return false;
  guid = configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(device, own);
  return own.isNotFatal();
}

// Fills channels with the device's physical channels and returns the index of the one called by
// the given name. A result equal to channels.size() means not found; this also holds for the early
// returns of 0, where the vector is empty.
std::size_t tChannelTaskExpertData::findPhysicalChannel(const tSSGUID& device,
                                                        const tCaseInsensitiveWString& channel,
                                                        std::vector<tPhysicalChannelInfo>& channels,
                                                        tStatus2& status) {
  channels.clear();
  if (status.isFatal()) return 0;
  nQWTVC100::tTVCConfiguration* configuration = getHardwareConfiguration(status);
  if (!configuration) return 0;
  configuration->getCapabilityAccess().getDevicePhysicalChannels(device, channels, status);
  if (status.isFatal()) return channels.size();
  for (std::size_t i = 0; i < channels.size(); ++i)
    if (channels[i].isCalled(channel)) return i;
  return channels.size();
}

// Answers whether the name stands for the whole of the record's channel, not just a part of it. If
// "port0" expands to four lines, a channel with exactly those four lines matches, while one with
// three or five does not.
std::uint32_t tChannelTaskExpertData::isPhysicalChannelOfChannel(const tCaseInsensitiveWString& name,
                                                                 const tChannelInstanceData& record,
                                                                 tStatus2& status) {
  if (status.isFatal()) return 0;
  tCaseInsensitiveWString device, channel;
  tStatus2 split;
  splitPhysicalChannelName(name, device, channel, split);
  if (split.code == kErrorNoneFound) return 0;
  nQWKVRF100::merge(status, split);
  if (status.isFatal() || device != record.endpointDeviceIdentifier) return 0;
  const nQWMEL200::tNameVector& names = record.physicalChannel.getPhysicalChannelNameVtrRef(status);
  // The plain case is settled by comparing names, without asking the hardware configuration.
  if (names.size() == 1 && names.front() == channel) return 1;
  // Whether it matches is all that is asked: a failed look-up answers no.
  tSSGUID guid{};
  if (!_findDeviceGUID(device, guid)) return 0;
  tStatus2 own;
  tPhysicalChannels channels;
  const std::size_t found = findPhysicalChannel(guid, channel, channels, own);
  if (own.isFatal() || found == channels.size()) return 0;
  const tPhysicalChannelInfo& physical = channels[found];
  // A single physical channel can be the whole of a channel only if that channel has one name;
  // aliases count as equal.
  if (!physical.isComposite()) return names.size() == 1 && namesChannel(names.front(), physical) ? 1 : 0;
  std::vector<const tPhysicalChannelInfo*> expansion;
  for (const tCaseInsensitiveWString& member : physical.getExpansionList())
    if (const tPhysicalChannelInfo* line = byName(channels, member)) expansion.push_back(line);
  // Equal sizes are needed because the check below only shows that the expansion is contained in
  // the channel.
  if (expansion.size() != names.size()) return 0;
  return std::all_of(expansion.begin(), expansion.end(),
                     [&](const tPhysicalChannelInfo* line) { return holdsChannel(names, *line); })
             ? 1
             : 0;
}

// Finds the channels that contain the physical channel, which is looser than
// isPhysicalChannelOfChannel: a channel with eight lines matches a request for one of them or for
// a port made of four of them. An unknown device or channel leaves matches empty without an error,
// and the callers report that.
void tChannelTaskExpertData::findChannelsOfPhysicalChannel(const tCaseInsensitiveWString& device,
                                                           const tCaseInsensitiveWString& channel,
                                                           std::vector<tChannelInstanceData*>& matches,
                                                           tStatus2& status) {
  matches.clear();
  if (status.isFatal()) return;
  tSSGUID guid{};
  if (!_findDeviceGUID(device, guid)) return;
  tStatus2 own;
  tPhysicalChannels channels;
  const std::size_t found = findPhysicalChannel(guid, channel, channels, own);
  if (own.isFatal() || found == channels.size()) return;
  const tPhysicalChannelInfo& physical = channels[found];
  // The ports whose lines include a single channel stand for it as well.
  std::vector<const tPhysicalChannelInfo*> ports;
  if (!physical.isComposite())
    for (const tPhysicalChannelInfo& each : channels)
      if (each.isComposite() && isAnyOf(physical.getName(), each.getExpansionList())) ports.push_back(&each);
  try {
    for (tChannelInstanceData* record : _channels) {
      // Compared by GUID first, since names such as "ai0" occur on many devices.
      if (record->physicalChannel.getComponentGUIDRef(own).value != guid) continue;
      const nQWMEL200::tNameVector& names = record->physicalChannel.getPhysicalChannelNameVtrRef(own);
      bool qualifies = false;
      if (!physical.isComposite()) {
        // A single line matches if the channel names it directly or names a port that includes it.
        qualifies = holdsChannel(names, physical) ||
                    std::any_of(ports.begin(), ports.end(), [&](const tPhysicalChannelInfo* port) {
                      return isAnyOf(port->getName(), names);
                    });
      } else {
        const std::vector<tCaseInsensitiveWString>& members = physical.getExpansionList();
        // A composite matches by its own name or when the channel holds all its members. The test
        // for an empty list is needed because all_of is true for no elements, which would match
        // every channel of the device.
        qualifies = isAnyOf(physical.getName(), names) ||
                    (!members.empty() &&
                     std::all_of(members.begin(), members.end(), [&](const tCaseInsensitiveWString& member) {
                       const tPhysicalChannelInfo* line = byName(channels, member);
                       // A member that the device does not list cannot be looked up for aliases,
                       // so its bare name is compared.
                       return line ? holdsChannel(names, *line) : isAnyOf(member, names);
                     }));
      }
      if (qualifies) matches.push_back(record);
    }
  } catch (const std::bad_alloc&) {
    // A partial list would look like a complete answer, so it is dropped.
    matches.clear();
    raise(status, kErrorOutOfMemory);
  }
}

// Tries the channel's own name first, so a channel that happens to be named like a physical
// channel wins over the physical meaning. On a status that is not fatal at the end, matches holds
// at least one record.
void tChannelTaskExpertData::resolveChannels(const tCaseInsensitiveWString& name,
                                             std::vector<tChannelInstanceData*>& matches, tStatus2& status) {
  matches.clear();
  if (status.isFatal()) return;
  try {
    if (tChannelInstanceData* record = _find(name)) return matches.push_back(record);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  tCaseInsensitiveWString device, channel;
  tStatus2 split;
  splitPhysicalChannelName(name, device, channel, split);
  // A name without a slash is not an error of its own; it falls through to the foreign-channel
  // error at the end.
  if (split.code != kErrorNoneFound) nQWKVRF100::merge(status, split);
  if (status.isFatal()) return;
  if (split.isNotFatal()) findChannelsOfPhysicalChannel(device, channel, matches, status);
  if (status.isNotFatal() && matches.empty())
    raise(status, kErrorSettingNamesForeignChannel, {{kUsageChannelName, name}});
}

// Chooses between one attribute for the whole channel and attributes held per member. Asking by
// own name or by the full physical channel tries the single attribute first; asking for one line
// of a channel with several goes straight to the accessor.
void tChannelTaskExpertData::collectChannelAttributes(const tChannelInstanceData& record, tAttributeID id,
                                                      const tCaseInsensitiveWString& requested,
                                                      tAttributeList& attributes, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMEL200::iChannelExpert* expert = record.channelExpert;
  if (!expert) return raiseNotHeld(status, id, record);
  const bool byOwnName = requested == record.name;
  try {
    if (byOwnName || isPhysicalChannelOfChannel(requested, record, status)) {
      // The look-up has its own status, because kErrorAttributeHeldPerMember is a signal to go on
      // below and must not reach the caller.
      tStatus2 lookup;
      nQWMEL200::iAttribute* attribute = expert->getAttribute(id, lookup);
      if (lookup.code != kErrorAttributeHeldPerMember) {
        nQWKVRF100::merge(status, lookup);
        if (status.isFatal()) return;
        if (!attribute) return raiseNotHeld(status, id, record);
        return attributes.push_back(attribute);
      }
    }
    if (status.isFatal()) return;
    // Held once per member: the members' attributes, all of them or those of the physical channel named.
    nQWMEL200::iChannelExpertMultiAttributeAccessor* accessor = multiAttributeAccessor(expert, status);
    if (status.isFatal()) return;
    if (!accessor) return raiseNotOfChannel(status, id, record, requested);
    // The list may already hold attributes of other channels, so only growth shows whether this
    // channel added something.
    const std::size_t before = attributes.size();
    if (byOwnName)
      accessor->getAttributes(id, attributes, status);
    else
      accessor->getNamedAttributes(id, requested, attributes, status);
    if (status.isFatal() || attributes.size() != before) return;
    tStatus2 own;
    // Nothing was added, so this picks the fitting error: if the channel does have the attribute,
    // the physical channel asked for was wrong; otherwise the attribute is not supported.
    if (expert->getAttribute(id, own)) return raiseNotOfChannel(status, id, record, requested);
    raiseNotHeld(status, id, record);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

// Gives the names under which the attribute applies: the owners reported by the accessor if the
// expert has one, otherwise the channel's own name. Unlike collectChannelAttributes it asks the
// accessor first.
void tChannelTaskExpertData::expandChannelContextOfChannel(const tChannelInstanceData& record,
                                                           tAttributeID id,
                                                           const tCaseInsensitiveWString& requested,
                                                           tNameList& contexts, tStatus2& status) {
  if (status.isFatal()) return;
  nQWMEL200::iChannelExpert* expert = record.channelExpert;
  if (!expert) return raiseNotHeld(status, id, record);
  const bool byOwnName = requested == record.name;
  try {
    nQWMEL200::iChannelExpertMultiAttributeAccessor* accessor = multiAttributeAccessor(expert, status);
    if (status.isFatal()) return;
    if (accessor) {
      const std::size_t before = contexts.size();
      if (byOwnName)
        accessor->getAttributeOwnerNames(id, contexts, status);
      else
        accessor->getNamedAttributeOwnerNames(id, requested, contexts, status);
      if (status.isNotFatal() && contexts.size() == before) raiseNotHeld(status, id, record);
      return;
    }
    // Without an accessor the channel cannot be divided, so a physical channel that covers only
    // part of it is refused.
    if (!byOwnName && !isPhysicalChannelOfChannel(requested, record, status)) {
      if (status.isNotFatal()) raiseNotOfChannel(status, id, record, requested);
      return;
    }
    // This look-up only tests for presence, so its error is replaced by the one that names the
    // attribute and the channel.
    tStatus2 own;
    if (!expert->getAttribute(id, own)) return raiseNotHeld(status, id, record);
    contexts.push_back(record.name);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

}  // namespace nQWMAS100
