/*
 * Finds the objects of a class in the store and answers which phantom state a device is in.
 * Listing takes two steps: findObjectsOfClass drains a query into a vector of GUIDs, then
 * listDeviceIdentifiersOfClass looks up an identifier for each and hands the pair to an adder such
 * as tDeviceIDForNameQuery. The phantom questions combine two stored flags with what the host's
 * capabilities say about the class. No state is kept between calls.
 */
#include "qwms/zys/classAccessors/sharedZYSObjectQueries.h"

#include "qwkvra/storageAttributes.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/zys/tZYSPointer.h"
#include "qwms/zys/zysStore.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

namespace {

// The name filter works on this tag, while the names handed to the adder come from
// getDeviceIdentifier.
constexpr nZYS::tTag kNameTag = 0xB8C00032;

}  // namespace

void sharedZYSObjectQueries::findObjectsOfClass(nZYS::IzysStorage* storage, nZYS::IzysQuery* query,
                                                std::vector<tSSGUID>& objects, tStatus2& status) {
  if (status.isFatal()) return;
  objects.clear();
  if (!storage) return raise(status, kErrorMissingObject);
  tZYSPointer<nZYS::IzysIDEnumerator> ids;
  if (!checkZYSResult(storage->runQuery(query, ids.out()), status)) return;
  while (status.isNotFatal()) {
    if (!ids) return raise(status, kErrorMissingObject);
    tSSGUID batch[nZYS::kBatchSize];
    std::uint32_t count = 0;
    // A short batch does not end the loop; an empty batch, a failed call or a fatal status does.
    // GUIDs gathered before a failure stay in the vector, so callers must check the status before
    // using it.
    if (!checkZYSResult(ids->next(nZYS::kBatchSize, batch, &count), status) || count == 0) break;
    objects.insert(objects.end(), batch, batch + count);
  }
}

void sharedZYSObjectQueries::listDeviceIdentifiersOfClass(const tZYSAccessorContext& context,
                                                          const tSSGUID& classID, std::uint32_t byName,
                                                          const tCaseInsensitiveWString& name,
                                                          tObjectIDNamePairAdder& adder, tStatus2& status) {
  if (status.isFatal()) return;
  if (!context.storage || !context.configuration) return raise(status, kErrorMissingObject);
  tZYSPointer<nZYS::IzysQuery> query;
  if (!checkZYSResult(context.storage->createQuery(classID, nZYS::kQueryWithDerived, 0, query.out()), status))
    return;
  if (byName) addZYSStringCondition(query.get(), kNameTag, name.str(), status);
  std::vector<tSSGUID> objects;
  findObjectsOfClass(context.storage, query.get(), objects, status);
  for (const tSSGUID& object : objects) {
    // Also covers a findObjectsOfClass that failed midway and left part of the list behind.
    if (status.isFatal()) return;
    tObjectIDNamePair item{object, {}};
    context.configuration->getDeviceConfiguration().getDeviceIdentifier(object, item.name, status);
    // Called even when the identifier could not be read, so an adder has to test the status
    // itself.
    adder.add(item, status);
  }
}

std::uint32_t sharedZYSObjectQueries::isClassAvailableOnHost(nQWTVC100::tTVCConfiguration& configuration,
                                                             const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return 0;
  // The questions run under a status of their own: a host that cannot be asked counts as 0 and
  // leaves the caller's status unchanged.
  tStatus2 asking;
  const tSSGUID classID = configuration.getObjectClass(object, asking);
  std::u16string host;
  configuration.getHostname(host);
  tURL url(host, asking);
  std::uint32_t available = 0;
  tCapabilitiesAccessor::getClassBoolAttribute(url, classID, kAttrIsBootLoader, available, asking);
  return asking.isFatal() ? 0 : available;
}

std::uint32_t sharedZYSObjectQueries::isPhantomDevice(nQWTVC100::tTVCConfiguration& configuration,
                                                      const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return 0;
  std::uint32_t phantom = 0, temporary = 0;
  configuration.getDeviceConfiguration().getPhantomDeviceState(object, phantom, status);
  configuration.getDeviceConfiguration().getTemporaryPhantomDeviceState(object, temporary, status);
  if (status.isFatal() || !phantom) return 0;
  // Groups as (!temporary || available) ? 1 : 0. With phantom 1 and temporary 1, an available
  // class gives 1 here and 0 from isTemporaryPhantomDevice; an unavailable one gives 0 here and 1
  // there.
  return !temporary || isClassAvailableOnHost(configuration, object, status) ? 1 : 0;
}

std::uint32_t sharedZYSObjectQueries::isTemporaryPhantomDevice(nQWTVC100::tTVCConfiguration& configuration,
                                                               const tSSGUID& object, tStatus2& status) {
  if (status.isFatal()) return 0;
  std::uint32_t phantom = 0, temporary = 0;
  configuration.getDeviceConfiguration().getPhantomDeviceState(object, phantom, status);
  configuration.getDeviceConfiguration().getTemporaryPhantomDeviceState(object, temporary, status);
  if (status.isFatal() || !phantom || !temporary) return 0;
  return isClassAvailableOnHost(configuration, object, status) ? 0 : 1;
}

void sharedZYSObjectQueries::getHostURLForObject(const tZYSAccessorContext& context, tURL& url,
                                                 tStatus2& status) {
  if (status.isFatal()) return;
  if (!context.url) return raise(status, kErrorMissingObject);
  const std::u16string host = context.url->getIPv4NetworkAddressPortion(status);
  if (status.isFatal()) return;
  tURL built(host, status);
  if (status.isFatal()) return;
  // Built in a local first, so that a failed conversion leaves the caller's URL as it was.
  url = built;
  if (!url.hasRecord()) raise(status, kErrorInvalidArgument);
}

void tDeviceIDForNameQuery::add(const tObjectIDNamePair& item, tStatus2& status) {
  if (status.isFatal()) return;
  _found = item.id;
  _wasFound = 1;
}

}  // namespace nQWMS100
