#include "qwms/zys/classAccessors/tStorageClassAccessorZYSPhysicalChannel.h"

#include "qwkvra/accessoryAttributes.h"
#include "qwkvra/attributes/sensors.h"
#include "qwkvra/attributes/storedFiles.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/usages.h"
#include "qwms/bags/tPropertyBag.h"
#include "qwms/classes/accessoryKinds.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/teds/tedsBitstream.h"
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/capabilities.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::raise;
using tString = tCaseInsensitiveWString;

namespace {

constexpr nZYS::tTag kListedTag = 0x58C00035;
constexpr nZYS::tTag kNameTag = 0xB8C00032;
constexpr nZYS::tTag kDisplayNameTag = 0xB8C0000B;
constexpr std::uint32_t kListed = 1;
constexpr std::uint32_t kVirtualWhenUnsaid = 1;
/// Template IDs below this one describe a standard sensor.
constexpr std::uint8_t kFirstNonStandardTemplate = 25;
constexpr std::uint32_t kLargestByte = 255;

tSSGUID ownClass(tStatus2& status) {
  tSSGUID classID{};
  nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::PhysicalChannel, classID, status);
  return classID;
}

nQWTVC100::tTEDSConfiguration* tedsOf(const tZYSAccessorContext& context, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!context.configuration) {
    raise(status, kErrorMissingObject);
    return nullptr;
  }
  return &context.configuration->getTEDSConfiguration();
}

}  // namespace

void tStorageClassAccessorZYSPhysicalChannel::appendObjects(const tZYSAccessorContext& context,
                                                            tObjectIDNamePairAdder& adder,
                                                            tStatus2& status) const {
  nQWTVC100::tTEDSConfiguration* teds = tedsOf(context, status);
  if (!teds) return;
  if (!context.storage) return raise(status, kErrorMissingObject);
  tZYSPointer<nZYS::IzysQuery> query;
  if (!checkZYSResult(context.storage->createQuery(ownClass(status), nZYS::kQueryWithDerived, 0, query.out()),
                      status))
    return;
  if (!checkZYSResult(query->addNumberCondition(kListedTag, kListed), status)) return;
  std::vector<tSSGUID> objects;
  sharedZYSObjectQueries::findObjectsOfClass(context.storage, query.get(), objects, status);
  for (const tSSGUID& object : objects) {
    if (status.isFatal()) return;
    tObjectIDNamePair item{object, {}};
    teds->getTEDSPhysicalChannelFromGUID(object, item.name, status);
    adder.add(item, status);
  }
}

std::uint32_t tStorageClassAccessorZYSPhysicalChannel::isType(const tZYSAccessorContext&,
                                                              const tSSGUID& classID,
                                                              tStatus2& status) const {
  if (status.isFatal()) return 0;
  return nQWTVC100::isType(classID, ownClass(status), status) ? 1 : 0;
}

void tStorageClassAccessorZYSPhysicalChannel::getProperties(const tZYSAccessorContext& context,
                                                            const tSSGUID& object, tPropertyBag& bag,
                                                            tStatus2& status) const {
  nQWTVC100::tTEDSConfiguration* teds = tedsOf(context, status);
  if (!teds) return;
  bag.clear();
  tString name;
  teds->getTEDSPhysicalChannelFromGUID(object, name, status);
  bag.setAttribute<kAttrPhysicalChannelName>(name, status);
  if (status.isFatal()) return;
  // A record without a bit-stream, or one that cannot be read, is its name alone.
  tStatus2 reading;
  std::uint32_t present = 0, layout = 0;
  std::vector<std::uint8_t> bytes;
  teds->getTEDSSensorBitstream(name, present, bytes, layout, reading);
  if (reading.isFatal() || present == 0) return;
  bag.setAttribute<kAttrTedsBitstream>(std::vector<std::uint32_t>(bytes.begin(), bytes.end()), status);
  bag.setAttribute<kAttrTedsIsVirtual>(teds->getIsVirtualTEDS(name, status), status);
}

tStorageClass tStorageClassAccessorZYSPhysicalChannel::getStorageClass(tStatus2&) const {
  return tStorageClass::PhysicalChannel;
}

tSSGUID tStorageClassAccessorZYSPhysicalChannel::setProperties(const tZYSAccessorContext& context,
                                                               const tSSGUID& object, const tPropertyBag& bag,
                                                               tStatus2& status) const {
  nQWTVC100::tTEDSConfiguration* teds = tedsOf(context, status);
  if (!teds) return {};
  IzysObjectEZPtr stored = openZYSObject(context.storage, object, status);
  tString name, current;
  bag.find<kAttrPhysicalChannelName>(name, status);
  teds->getTEDSPhysicalChannelFromGUID(object, current, status);
  // The bag is checked before the rename, so that a refused bag leaves the record as it was.
  std::vector<std::uint32_t> stream;
  if (!bag.find<kAttrTedsBitstream>(stream, status)) {
    if (status.isNotFatal())
      raise(status, kErrorAttributeMissing, {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrTedsBitstream}}});
    return {};
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(stream.size());
  for (std::uint32_t element : stream) {
    if (element > kLargestByte) {
      raise(status, kErrorStoreOperationUnsupported,
            {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrTedsBitstream}}});
      return {};
    }
    bytes.push_back(static_cast<std::uint8_t>(element));
  }
  std::uint32_t isVirtual = kVirtualWhenUnsaid;
  if (!bag.find<kAttrTedsIsVirtual>(isVirtual, status)) isVirtual = kVirtualWhenUnsaid;
  if (status.isFatal()) return {};
  if (name != current) {
    setZYSStringProperty(stored.get(), kNameTag, name.str(), status);
    setZYSStringProperty(stored.get(), kDisplayNameTag, name.str(), status);
  }
  std::vector<tTedsTemplateLocation> templates;
  std::int32_t walking = 0;
  findTedsTemplates(bytes, templates, walking);
  const std::uint32_t standard =
      walking >= 0 && !templates.empty() && templates.front().templateID < kFirstNonStandardTemplate ? 1 : 0;
  teds->setTEDSSensorBitstream(name, bytes, standard, status);
  teds->setTEDSSensorDisplayName(name, status);
  teds->setIsVirtualTEDS(name, isVirtual, status);
  return status.isFatal() ? tSSGUID{} : object;
}

tSSGUID tStorageClassAccessorZYSPhysicalChannel::addObject(const tZYSAccessorContext& context,
                                                           const tPropertyBag& bag, tStatus2& status) const {
  nQWTVC100::tTEDSConfiguration* teds = tedsOf(context, status);
  if (!teds) return {};
  tString name;
  bag.find<kAttrPhysicalChannelName>(name, status);
  tSSGUID sensor = teds->getTEDSSensorGUIDFromPhysicalChannel(name, status);
  const bool created = sensor.isNull();
  if (created) teds->addTEDSSensorInfo({}, name, 0, sensor, status);
  if (status.isFatal()) return {};
  const tSSGUID written = setProperties(context, sensor, bag, status);
  if (status.isNotFatal()) return written;
  if (created) {
    tStatus2 undoing;
    teds->eraseTEDSSensorInfo(name, undoing);
  }
  return {};
}

void tStorageClassAccessorZYSPhysicalChannel::deleteObject(const tZYSAccessorContext& context,
                                                           const tSSGUID& object, tStatus2& status) const {
  nQWTVC100::tTEDSConfiguration* teds = tedsOf(context, status);
  if (!teds) return;
  tString name;
  teds->getTEDSPhysicalChannelFromGUID(object, name, status);
  tSSGUID carrier{};
  std::uint32_t index = 0;
  tStatus2 finding;
  teds->getTEDSCarrierAndChannelFromPhysicalChannel(name, carrier, index, finding);
  if (status.isFatal()) return;
  if (!carrier.isNull())
    teds->setTEDSSensorBitstream(name, {}, 0, status);
  else
    teds->eraseTEDSSensorInfo(name, status);
}

}  // namespace nQWMS100
