#include "qwms/access/tStorageSessionReaderWithLock.h"

#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwmarlet/raise.h"
#include "qwms/caches/tPropertyBagAccessor.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/session/tStorageSession.h"
#include "qwms/utilities/storageUtilities.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

void tStorageSessionReaderWithLockBaseImplementation::initialize(tStorageSession* session, tStatus2& status) {
  if (status.isFatal()) return;
  _session = session;
  _bags = session ? dynamic_cast<tPropertyBagAccessor*>(session->getPropertyBagCache()) : nullptr;
}

tStorageSessionReaderWithLock::tStorageSessionReaderWithLock(iStorageSession* session, tStatus2& status)
    : tStorageSessionReaderWithLock(session, 0, status) {
  if (status.isFatal() || !_implementation->_session) return;
  _implementation->_session->acquireReadLock(status);
  if (status.isNotFatal()) _implementation->_locked = 1;
}

tStorageSessionReaderWithLock::tStorageSessionReaderWithLock(iStorageSession* session, std::uint32_t,
                                                             tStatus2& status) {
  if (status.isFatal()) return;
  _implementation = std::make_unique<tStorageSessionReaderWithLockBaseImplementation>();
  auto* concrete = dynamic_cast<tStorageSession*>(session);
  if (!concrete) {
    raise(status, kErrorConfigurationStoreMissing);
    return;
  }
  _implementation->initialize(concrete, status);
}

tStorageSessionReaderWithLock::~tStorageSessionReaderWithLock() {
  if (!_implementation || !_implementation->_session || !_implementation->_locked) return;
  tStatus2 releasing;
  _implementation->_session->releaseReadLock(releasing);
}

tStorageSessionReaderWithLockInternal::~tStorageSessionReaderWithLockInternal() = default;

bool tStorageSessionReaderWithLock::_ready(tStatus2& status) const {
  if (status.isFatal()) return false;
  if (_implementation && _implementation->_session && _implementation->_bags) return true;
  raise(status, kErrorMissingObject);
  return false;
}

tStorageSession* tStorageSessionReaderWithLock::getSession(tStatus2& status) const {
  return _ready(status) ? _implementation->_session : nullptr;
}

tPropertyBagAccessor* tStorageSessionReaderWithLock::getPropertyBagAccessor(tStatus2& status) const {
  return _ready(status) ? _implementation->_bags : nullptr;
}

template <auto Operation, class Result, class... Arguments>
Result tStorageSessionReaderWithLock::_askClassReader(const tSSGUID& object, tStatus2& status,
                                                      Arguments&&... arguments) const {
  if (!_ready(status)) return Result();
  const tStorageClass storageClass = getStorageClassForObject(object, status);
  const iStorageSessionClassReader* reader = getClassReaderForStorageClass(storageClass, status);
  return (reader->*Operation)(*this, object, std::forward<Arguments>(arguments)..., status);
}

std::uint64_t tStorageSessionReaderWithLock::getLastChangeNumber(tStatus2& status) const {
  if (!_ready(status)) return 0;
  tStorageSession& session = *_implementation->_session;
  const std::uint64_t primary = session.getPrimaryAccessor(status)->getLastChangeNumber(status);
  return primary + session.getSecondaryAccessor(status)->getLastChangeNumber(status);
}

void tStorageSessionReaderWithLock::getSupportedStorageClasses(std::vector<tStorageClass>& classes,
                                                               tStatus2& status) const {
  if (!_ready(status)) return;
  tPropertyBagAccessor& bags = *_implementation->_bags;
  std::lock_guard hold(bags.mutex());
  classes = bags.getSupportedStorageClasses(status);
}

void tStorageSessionReaderWithLock::getHostURL(tURL& url, tStatus2& status) const {
  if (_ready(status)) _implementation->_session->getHostURL(url, status);
}

std::uint32_t tStorageSessionReaderWithLock::isZYSGlobalSystemStorage(tStatus2& status) const {
  return _ready(status) ? _implementation->_session->isZYSGlobalSystemStorage(status) : 0;
}

std::uint32_t tStorageSessionReaderWithLock::isSystemStorageForChecks(tStatus2& status) const {
  if (!_ready(status)) return 0;
  // A pair edits a file or in-memory store on the background of a host: never the system store itself.
  if (_implementation->_session->hasSecondaryAccessor()) return 0;
  return _implementation->_session->isZYSGlobalSystemStorage(status);
}

void tStorageSessionReaderWithLock::appendObjectsForStorageClass(tStorageClass storageClass,
                                                                 std::vector<tSSGUID>& objects,
                                                                 tStatus2& status) const {
  if (_ready(status)) _implementation->_bags->appendObjectsForStorageClass(storageClass, objects, status);
}

void tStorageSessionReaderWithLock::appendObjectsForStorageClassSortedByName(tStorageClass storageClass,
                                                                             std::vector<tSSGUID>& objects,
                                                                             tStatus2& status) const {
  if (_ready(status))
    _implementation->_bags->appendObjectsForStorageClassSortedByName(storageClass, objects, status);
}

void tStorageSessionReaderWithLock::_appendNames(tStorageClass storageClass,
                                                 std::vector<tCaseInsensitiveWString>& names,
                                                 tStatus2& status) const {
  if (!_ready(status)) return;
  tPropertyBagAccessor& bags = *_implementation->_bags;
  std::lock_guard hold(bags.mutex());
  std::vector<tSSGUID> objects;
  bags.appendObjectsForStorageClassSortedByName(storageClass, objects, status);
  tObjectCacheBase& cache = bags.getCacheForStorageClass(storageClass);
  names.reserve(names.size() + objects.size());
  for (const tSSGUID& object : objects) {
    if (status.isFatal()) return;
    // The index names every entry; reading the name from the bag would load every object.
    tCaseInsensitiveWString name;
    if (!cache.findName(object, name)) bags.getName(object, name, status);
    names.push_back(std::move(name));
  }
}

void tStorageSessionReaderWithLock::appendObjectNamesForStorageClass(
    tStorageClass storageClass, std::vector<tCaseInsensitiveWString>& names, tStatus2& status) const {
  _appendNames(storageClass, names, status);
}

void tStorageSessionReaderWithLock::appendObjectNamesForStorageClassSortedByName(
    tStorageClass storageClass, std::vector<tCaseInsensitiveWString>& names, tStatus2& status) const {
  _appendNames(storageClass, names, status);
}

void tStorageSessionReaderWithLock::getObjectGUIDFromName(tStorageClass storageClass,
                                                          const tCaseInsensitiveWString& name,
                                                          tSSGUID& object, tStatus2& status) const {
  if (_ready(status)) _implementation->_bags->getObjectGUIDFromName(storageClass, name, object, status);
}

void tStorageSessionReaderWithLock::getName(const tSSGUID& object, tCaseInsensitiveWString& name,
                                            tStatus2& status) const {
  if (_ready(status)) _implementation->_bags->getName(object, name, status);
}

void tStorageSessionReaderWithLock::getClassIDForObject(const tSSGUID& object, tSSGUID& classID,
                                                        tStatus2& status) const {
  _askClassReader<&iStorageSessionClassReader::getClassIDForObject, void>(object, status, classID);
}

tStorageClass tStorageSessionReaderWithLock::getStorageClassForObject(const tSSGUID& object,
                                                                      tStatus2& status) const {
  if (!_ready(status)) return tStorageClass::None;
  const tStorageClass storageClass = _implementation->_bags->getStorageClassForObject(object, status);
  return status.isFatal() ? tStorageClass::None : storageClass;
}

void tStorageSessionReaderWithLock::getProperties(const tSSGUID& object, tPropertyBag& properties,
                                                  tStatus2& status) const {
  if (_ready(status)) _implementation->_bags->getProperties(object, properties, status);
}

void tStorageSessionReaderWithLock::getAttributeValue(const tSSGUID& object, tAttributeID attribute,
                                                      tValuePtr& value, tStatus2& status) const {
  if (_ready(status)) _implementation->_bags->getAttributeValue(object, attribute, value, status);
}

#define QW_SCALAR_GETTER(Name, Type, Kind)                                                              \
  Type tStorageSessionReaderWithLock::getAttribute##Name(const tSSGUID& object, tAttributeID attribute, \
                                                         tStatus2& status) const {                      \
    Kind value{};                                                                                       \
    if (_ready(status)) _implementation->_bags->getTypedAttribute(object, attribute, value, status);    \
    return status.isFatal() ? Type{} : static_cast<Type>(value);                                        \
  }
QW_SCALAR_GETTER(Bool, std::uint32_t, std::uint32_t)
QW_SCALAR_GETTER(I32, std::int32_t, std::int32_t)
QW_SCALAR_GETTER(U32, std::uint32_t, std::uint32_t)
QW_SCALAR_GETTER(I64, std::int64_t, std::int64_t)
QW_SCALAR_GETTER(U64, std::uint64_t, std::uint64_t)
QW_SCALAR_GETTER(F64, double, double)
#undef QW_SCALAR_GETTER

#define QW_OUTPUT_GETTER(Name, Type)                                                                    \
  void tStorageSessionReaderWithLock::getAttribute##Name(const tSSGUID& object, tAttributeID attribute, \
                                                         Type& value, tStatus2& status) const {         \
    if (_ready(status)) _implementation->_bags->getTypedAttribute(object, attribute, value, status);    \
  }
QW_OUTPUT_GETTER(I32Vtr, std::vector<std::int32_t>)
QW_OUTPUT_GETTER(U32Vtr, std::vector<std::uint32_t>)
QW_OUTPUT_GETTER(I64Vtr, std::vector<std::int64_t>)
QW_OUTPUT_GETTER(U64Vtr, std::vector<std::uint64_t>)
QW_OUTPUT_GETTER(F64Vtr, std::vector<double>)
QW_OUTPUT_GETTER(String, tCaseInsensitiveWString)
QW_OUTPUT_GETTER(StringVtr, std::vector<tCaseInsensitiveWString>)
QW_OUTPUT_GETTER(Time, tSSTimeAbsolute)
QW_OUTPUT_GETTER(GUID, tSSGUID)
#undef QW_OUTPUT_GETTER

void tStorageSessionReaderWithLock::getParent(const tSSGUID& object, tSSGUID& parent,
                                              tStatus2& status) const {
  _askClassReader<&iStorageSessionClassReader::getParent, void>(object, status, parent);
}

void tStorageSessionReaderWithLock::getDependencies(const tSSGUID& object, std::vector<tSSGUID>& objects,
                                                    tStatus2& status) const {
  _askClassReader<&iStorageSessionClassReader::getDependencies, void>(object, status, objects);
}

void tStorageSessionReaderWithLock::getChildren(const tSSGUID& object, std::vector<tSSGUID>& objects,
                                                tStatus2& status) const {
  _askClassReader<&iStorageSessionClassReader::getChildren, void>(object, status, objects);
}

std::uint32_t tStorageSessionReaderWithLock::isSimulated(const tSSGUID& object, tStatus2& status) const {
  return _askClassReader<&iStorageSessionClassReader::isSimulated, std::uint32_t>(object, status);
}

std::uint32_t tStorageSessionReaderWithLock::isInIllegalState(const tSSGUID& object, tStatus2& reason,
                                                              tStatus2& status) const {
  return _askClassReader<&iStorageSessionClassReader::isInIllegalState, std::uint32_t>(object, status,
                                                                                       reason);
}

std::uint32_t tStorageSessionReaderWithLock::isInIllegalStateForDestination(
    const tSSGUID& object, tStorageSessionReaderWithLock& destination, tStatus2& reason,
    tStatus2& status) const {
  if (!destination._ready(status)) return 0;
  return _askClassReader<&iStorageSessionClassReader::isInIllegalStateForDestination, std::uint32_t>(
      object, status, destination, reason);
}

std::uint32_t tStorageSessionReaderWithLock::isInInvalidState(const tSSGUID& object, tStatus2& reason,
                                                              tStatus2& status) const {
  return _askClassReader<&iStorageSessionClassReader::isInInvalidState, std::uint32_t>(object, status,
                                                                                       reason);
}

void tStorageSessionReaderWithLock::getMatchingObjectsInDestination(
    const tSSGUID& object, tDefaultMatchSelectionContext context, tStorageSessionReaderWithLock& destination,
    std::vector<tSSGUID>& matches, tSSGUID& defaultMatch, tStatus2& status) const {
  if (!destination._ready(status)) return;
  _askClassReader<&iStorageSessionClassReader::getMatchingObjectsInDestination, void>(
      object, status, context, destination, matches, defaultMatch);
}

void tStorageSessionReaderWithLock::getMatchingObjectInDestinationParent(
    const tSSGUID& object, tStorageSessionReaderWithLock& destination, const tSSGUID& destinationParent,
    tSSGUID& match, tStatus2& status) const {
  if (!destination._ready(status)) return;
  _askClassReader<&iStorageSessionClassReader::getMatchingObjectInDestinationParent, void>(
      object, status, destination, destinationParent, match);
}

std::uint32_t tStorageSessionReaderWithLock::isSimulatableInDestination(
    const tSSGUID& object, tStorageSessionReaderWithLock& destination, tStatus2& status) const {
  if (!destination._ready(status)) return 0;
  return _askClassReader<&iStorageSessionClassReader::isSimulatableInDestination, std::uint32_t>(
      object, status, destination);
}

std::uint32_t tStorageSessionReaderWithLock::isOSDiscoveredDevice(tStorageClass storageClass,
                                                                  const tPropertyBag& properties,
                                                                  tStatus2& status) const {
  if (!_ready(status)) return 0;
  return getClassReaderForStorageClass(storageClass, status)->isOSDiscoveredDevice(*this, properties, status);
}

std::uint32_t tStorageSessionReaderWithLock::isOSDiscoveredDevice(const tSSGUID& object,
                                                                  tStatus2& status) const {
  using tByObject = std::uint32_t (iStorageSessionClassReader::*)(const tStorageSessionReaderWithLock&,
                                                                  const tSSGUID&, tStatus2&) const;
  return _askClassReader<static_cast<tByObject>(&iStorageSessionClassReader::isOSDiscoveredDevice),
                         std::uint32_t>(object, status);
}

std::uint32_t tStorageSessionReaderWithLock::isDeletable(const tSSGUID& object, tStatus2& status) const {
  return _askClassReader<&iStorageSessionClassReader::isDeletable, std::uint32_t>(object, status);
}

std::uint32_t tStorageSessionReaderWithLock::isOnOSDiscoverableBus(const tSSGUID& object,
                                                                   tStatus2& status) const {
  using tByObject = std::uint32_t (iStorageSessionClassReader::*)(const tStorageSessionReaderWithLock&,
                                                                  const tSSGUID&, tStatus2&) const;
  return _askClassReader<static_cast<tByObject>(&iStorageSessionClassReader::isOnDiscoverableBus),
                         std::uint32_t>(object, status);
}

std::uint32_t tStorageSessionReaderWithLock::isCompatibleWithProperties(const tPropertyBag& properties,
                                                                        const tSSGUID& object,
                                                                        tStatus2& status) const {
  if (!_ready(status)) return 0;
  const tStorageClass storageClass = getStorageClassForObject(object, status);
  return getClassReaderForStorageClass(storageClass, status)
      ->isCompatibleWithProperties(*this, properties, object, status);
}

namespace {

std::vector<tStorageClass> nameSpaceOf(tStorageClass storageClass, tStatus2& status) {
  std::vector<tStorageClass> classes;
  nStorageClassStaticQueries::getStorageClassesInNameNamespace(storageClass, classes, status);
  return classes;
}

/// The first holder of the name among the classes; look-ups that fail count as absence.
bool findHolder(const tStorageSessionReaderWithLock& view, const std::vector<tStorageClass>& classes,
                const tCaseInsensitiveWString& name, tSSGUID& holder) {
  tStatus2 looking;
  tPropertyBagAccessor* bags = view.getPropertyBagAccessor(looking);
  for (tStorageClass storageClass : classes) {
    tStatus2 own;
    if (bags && bags->findObjectGUIDByName(storageClass, name, holder, own)) return true;
  }
  holder = {};
  return false;
}

}  // namespace

bool tStorageSessionReaderWithLock::isNameInUse(tStorageClass storageClass,
                                                const tCaseInsensitiveWString& name, tSSGUID& holder,
                                                tStatus2& status) const {
  if (!_ready(status)) return false;
  holder = {};
  tStatus2 own;
  return findHolder(*this, nameSpaceOf(storageClass, own), name, holder);
}

bool tStorageSessionReaderWithLock::isNameInUseInDestination(const tSSGUID& object,
                                                             const tStorageSessionReaderWithLock& destination,
                                                             tSSGUID& holder, tStatus2& status) const {
  if (!_ready(status) || !destination._ready(status)) return false;
  holder = {};
  tCaseInsensitiveWString name;
  getName(object, name, status);
  const tStorageClass storageClass = getStorageClassForObject(object, status);
  const std::vector<tStorageClass> classes = nameSpaceOf(storageClass, status);
  return status.isNotFatal() && findHolder(destination, classes, name, holder);
}

bool tStorageSessionReaderWithLock::findOtherObjectWithSameName(const tSSGUID& object, tSSGUID& other,
                                                                tStatus2& status) const {
  if (!_ready(status)) return false;
  other = {};
  const tStorageClass storageClass = getStorageClassForObject(object, status);
  tCaseInsensitiveWString name;
  getName(object, name, status);
  std::vector<tSSGUID> candidates;
  for (tStorageClass member : nameSpaceOf(storageClass, status))
    appendObjectsForStorageClass(member, candidates, status);
  for (const tSSGUID& candidate : candidates) {
    if (status.isFatal()) return false;
    if (candidate == object) continue;
    tCaseInsensitiveWString candidateName;
    getName(candidate, candidateName, status);
    if (status.isNotFatal() && candidateName == name) {
      other = candidate;
      return true;
    }
  }
  return false;
}

void tStorageSessionReaderWithLock::getUniqueName(tStorageClass storageClass,
                                                  const tCaseInsensitiveWString& proposed,
                                                  tCaseInsensitiveWString& unique, tStatus2& status) const {
  if (!_ready(status)) return;
  std::vector<tCaseInsensitiveWString> used;
  for (tStorageClass member : nameSpaceOf(storageClass, status))
    appendObjectNamesForStorageClass(member, used, status);
  if (status.isFatal()) return;
  unique = proposed;
  makeNameUnique(used, unique, status);
}

void tStorageSessionReaderWithLock::getUniqueName(tStorageClass storageClass,
                                                  const tCaseInsensitiveWString& proposed,
                                                  const tStorageSessionReaderWithLock& destination,
                                                  tCaseInsensitiveWString& unique, tStatus2& status) const {
  if (!_ready(status) || !destination._ready(status)) return;
  std::vector<tCaseInsensitiveWString> used;
  for (tStorageClass member : nameSpaceOf(storageClass, status)) {
    appendObjectNamesForStorageClass(member, used, status);
    destination.appendObjectNamesForStorageClass(member, used, status);
  }
  if (status.isFatal()) return;
  unique = proposed;
  makeNameUnique(used, unique, status);
}

std::uint32_t tStorageSessionReaderWithLock::isSimulatedInPropertyBag(tStorageClass storageClass,
                                                                      const tPropertyBag& properties,
                                                                      tStatus2& status) const {
  if (!_ready(status)) return 0;
  tAttributeID attribute = 0;
  tStatus2 asking;
  if (!nStorageClassStaticQueries::getStorageClassSimulationAttributeID(storageClass, attribute, asking))
    return 0;
  std::uint32_t simulated = 0;
  return properties.findTypedAttribute(attribute, simulated, status) ? simulated : 0;
}

}  // namespace nQWMS100
