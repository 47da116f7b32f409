#include "qwms/classReaders/tIllegalStateCheckBus.h"

#include "qwkvra/busTypes.h"
#include "qwkvra/capabilityAttributes.h"
#include "qwkvra/classReaderNumbers.h"
#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/store.h"
#include "qwkvra/storageAttributes.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classes/classFactsFromCapabilities.h"
#include "qwms/session/storageReports.h"

namespace nQWMS100 {

using nQWKVRF100::clearStatus;
using nQWKVRF100::merge;
using nQWKVRF100::raise;

namespace {

constexpr tNullBusStrategy kNullStrategy;
constexpr tPCIBusStrategy kPCIStrategy;
constexpr tTCPIPBusStrategy kTCPIPStrategy;

const std::u16string_view kUnsetAddress = u"0.0.0.0";

/// Which interface kinds the class has; both when the class names none or its list cannot be read.
struct tInterfaceKinds {
  bool first = false;
  bool second = false;
};

tInterfaceKinds readInterfaceKinds(const tURL& url, const tSSGUID& classID) {
  std::uint32_t first = 0, second = 0;
  getClassCapabilityValueFlags(url, classID, first, second);
  return {first != 0, second != 0};
}

/// The interface kinds at the view's host, into the status; none while the status holds an error.
tInterfaceKinds hostInterfaceKinds(const tStorageSessionReaderWithLock& view, const tSSGUID& classID,
                                   tURL& url, tStatus2& status) {
  if (!nReaderSupport::getHostURL(view, url, status)) return {};
  return readInterfaceKinds(url, classID);
}

/// A string of another object; empty when it is absent or cannot be read.
tCaseInsensitiveWString readPeerString(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                       tAttributeID attribute) {
  tStatus2 own;
  tCaseInsensitiveWString value;
  view.getAttributeString(object, attribute, value, own);
  if (own.isFatal()) value.clear();
  return value;
}

bool isSetAddress(const tCaseInsensitiveWString& address) {
  return !address.empty() && !(address == tCaseInsensitiveWString(kUnsetAddress));
}

/// Clears the description and names the missing attributes on it; always true, the answer for it.
std::uint32_t missing(tStatus2& description, std::initializer_list<tAttributeID> attributes) {
  clearStatus(description);
  raise(description, kErrorRequiredAttributeMissing);
  for (tAttributeID attribute : attributes) reportAttributeID(attribute, description);
  return 1;
}

std::uint32_t collision(tStatus2& description, tStatusCode code, tAttributeID attribute) {
  raise(description, code);
  reportAttributeID(attribute, description);
  return 1;
}

}  // namespace

void tPCIBusStrategy::appendCheckedAttributes(const tStorageSessionReaderWithLock&, const tSSGUID&,
                                              const tSSGUID&, tAttributeList& attributes,
                                              tStatus2& status) const {
  if (status.isFatal()) return;
  attributes.push_back(kAttrBusAttribute8999);
  attributes.push_back(kAttrBusAttribute9000);
}

void tTCPIPBusStrategy::appendCheckedAttributes(const tStorageSessionReaderWithLock& view, const tSSGUID&,
                                                const tSSGUID& classID, tAttributeList& attributes,
                                                tStatus2& status) const {
  if (status.isFatal()) return;
  tURL url;
  const tInterfaceKinds kinds = hostInterfaceKinds(view, classID, url, status);
  for (tAttributeID attribute :
       {kAttrBusType, kAttrNetworkName10891, kAttrNetworkAttribute12228, kAttrDeviceAttribute12233,
        kAttrDeviceAttribute12234, kAttrDeviceAttribute12238})
    attributes.push_back(attribute);
  if (kinds.first)
    for (tAttributeID attribute :
         {kAttrNetworkAddress10892, kAttrNetworkAttribute12200, kAttrNetworkIdentifier12201})
      attributes.push_back(attribute);
  if (kinds.second)
    for (tAttributeID attribute : {kAttrNetworkAddress10893, kAttrNetworkAttribute12258})
      attributes.push_back(attribute);
}

std::uint32_t tTCPIPBusStrategy::isInIllegalState(const tStorageSessionReaderWithLock& view,
                                                  const tSSGUID& object, const tSSGUID& classID,
                                                  tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  {
    tStatus2 own;
    std::int32_t bus = view.getAttributeI32(object, kAttrBusType, own);
    if (!nReaderSupport::isMissing(own)) {
      merge(status, own);
      if (own.isFatal()) bus = 0;
      if (bus != kBusTypeTCPIP) {
        nReaderSupport::putFinding(description, kErrorValueOutOfRange);
        reportAttributeID(kAttrBusType, description);
        if (description.isFatal()) reportEnumProperty(kAttrBusType, description);
        return 1;
      }
    }
  }
  tURL url;
  const tInterfaceKinds kinds = hostInterfaceKinds(view, classID, url, status);

  tCaseInsensitiveWString name;
  view.getAttributeString(object, kAttrNetworkName10891, name, description);
  if (nReaderSupport::isMissing(description)) return missing(description, {kAttrNetworkName10891});

  tCaseInsensitiveWString address, identifier, secondAddress;
  if (kinds.first && description.isNotFatal()) {
    view.getAttributeString(object, kAttrNetworkAddress10892, address, description);
    if (nReaderSupport::isMissing(description)) return missing(description, {kAttrNetworkAddress10892});
    if (description.isNotFatal()) {
      tCaseInsensitiveWString setting;
      view.getAttributeString(object, kAttrNetworkAttribute12200, setting, description);
      if (nReaderSupport::isMissing(description) || (description.isNotFatal() && setting.empty()))
        return missing(description, {kAttrNetworkAttribute12200});
    }
    tStatus2 own;
    view.getAttributeString(object, kAttrNetworkIdentifier12201, identifier, own);
    if (own.isFatal() && !nReaderSupport::isMissing(own)) merge(status, own);
    if (own.isFatal()) identifier.clear();
  }
  if (kinds.second && description.isNotFatal()) {
    view.getAttributeString(object, kAttrNetworkAddress10893, secondAddress, description);
    if (nReaderSupport::isMissing(description))
      return missing(description, {kAttrNetworkAddress10893, kAttrNetworkAttribute12258});
  }

  std::uint32_t mayShare = 0;
  if (status.isNotFatal())
    tCapabilitiesAccessor::getClassBoolAttribute(url, classID, kAttrNetworkDevice, mayShare, status);
  const std::uint32_t simulated = view.isSimulated(object, status);
  if (mayShare || simulated || description.isFatal() || status.isFatal())
    return description.isFatal() ? 1 : 0;

  const tStorageClass storageClass = view.getStorageClassForObject(object, status);
  tGUIDList peers;
  view.appendObjectsForStorageClass(storageClass, peers, status);
  if (status.isFatal()) return description.isFatal() ? 1 : 0;
  const iStorageSessionClassReader* reader = getClassReaderForStorageClass(storageClass, status);
  for (const tSSGUID& peer : peers) {
    if (peer == object) continue;
    tStatus2 own;
    tSSGUID peerClass;
    reader->getClassIDForObject(view, peer, peerClass, own);
    const std::uint32_t peerSimulated = reader->isSimulated(view, peer, own);
    if (own.isFatal() || peerSimulated || peerClass != classID) continue;
    if (!name.empty() && name == readPeerString(view, peer, kAttrNetworkName10891))
      return collision(description, kErrorNetworkNameInUse, kAttrNetworkName10891);
    tCaseInsensitiveWString peerAddress, peerIdentifier, peerSecondAddress;
    if (kinds.first) {
      peerAddress = readPeerString(view, peer, kAttrNetworkAddress10892);
      peerIdentifier = readPeerString(view, peer, kAttrNetworkIdentifier12201);
    }
    if (kinds.second) peerSecondAddress = readPeerString(view, peer, kAttrNetworkAddress10893);
    auto takenByPeer = [&](const tCaseInsensitiveWString& mine) {
      return isSetAddress(mine) && (mine == peerAddress || mine == peerSecondAddress);
    };
    if (kinds.first && takenByPeer(address))
      return collision(description, kErrorNetworkAddressInUse, kAttrNetworkAddress10892);
    if (kinds.second && takenByPeer(secondAddress))
      return collision(description, kErrorNetworkAddressInUse, kAttrNetworkAddress10893);
    if (kinds.first && !identifier.empty() && identifier == peerIdentifier)
      return collision(description, kErrorNetworkIdentifierInUse, kAttrNetworkIdentifier12201);
  }
  return description.isFatal() ? 1 : 0;
}

tIllegalStateCheckBus::tIllegalStateCheckBus(const tSSGUID& classID)
    : _classID(classID), _strategy(&kNullStrategy) {}

tIllegalStateCheckBus::tIllegalStateCheckBus(const tSSGUID& classID, const iBusStrategy& strategy)
    : _classID(classID), _strategy(&strategy) {}

const iBusStrategy& tIllegalStateCheckBus::getBusStrategy(const tStorageSessionReaderWithLock& view,
                                                          const tSSGUID& classID, tStatus2& status) {
  if (status.isFatal()) return kNullStrategy;
  std::int32_t bus = kBusTypeUnknown;
  nReaderSupport::readCapability(view, classID, kAttrBusType, bus, status);
  if (status.isFatal()) bus = kBusTypeUnknown;
  if (bus == kBusTypePCI || bus == kBusTypePCIExpress) return kPCIStrategy;
  if (bus == kBusTypeNetworkSide) return kNullStrategy;
  if (bus == kBusTypeTCPIP) return kTCPIPStrategy;
  if (status.isNotFatal()) raise(status, kErrorStoreOperationUnsupported);
  return kNullStrategy;
}

void tIllegalStateCheckBus::appendCheckedAttributes(const tStorageSessionReaderWithLock& view,
                                                    const tSSGUID& object, tAttributeList& attributes,
                                                    tStatus2& status) const {
  _strategy->appendCheckedAttributes(view, object, _classID, attributes, status);
}

std::uint32_t tIllegalStateCheckBus::isInIllegalState(const tStorageSessionReaderWithLock& view,
                                                      const tSSGUID& object, tStatus2& description,
                                                      tStatus2& status) const {
  return _strategy->isInIllegalState(view, object, _classID, description, status);
}

}  // namespace nQWMS100
