#pragma once

/// The reads that the three switch readers share. Each works with a status of its own unless it takes
/// one, so that a name that names nothing is no failure.

#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/switches.h"
#include "qwkvra/storageClasses.h"
#include "qwkvra/usages.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/classReaders/hardwareClassReaders.h"
#include "qwms/classReaders/iStorageSessionClassReader.h"
#include "qwms/classReaders/readerSupport.h"

namespace nQWMS100::nSwitchReaderSupport {

/// The object of the class that bears the name; the null GUID when none does or it cannot be asked.
inline tSSGUID findByName(const tStorageSessionReaderWithLock& view, tStorageClass storageClass,
                          const tCaseInsensitiveWString& name) {
  tStatus2 own;
  tSSGUID found{};
  view.getObjectGUIDFromName(storageClass, name, found, own);
  return own.isFatal() ? tSSGUID{} : found;
}

/// The stored objects of the class, in index order.
inline tGUIDList objectsOf(const tStorageSessionReaderWithLock& view, tStorageClass storageClass,
                           tStatus2& status) {
  tGUIDList objects;
  if (status.isNotFatal()) view.appendObjectsForStorageClass(storageClass, objects, status);
  return objects;
}

/// A text of the object into the status given.
inline tCaseInsensitiveWString readText(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                        tAttributeID attribute, tStatus2& status) {
  tCaseInsensitiveWString text;
  view.getAttributeString(object, attribute, text, status);
  return text;
}

/// An unsigned setting read with a status of its own; 0 when absent or unreadable.
inline std::uint32_t readFlag(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                              tAttributeID attribute) {
  tStatus2 own;
  const std::uint32_t value = view.getAttributeU32(object, attribute, own);
  return own.isFatal() ? 0 : value;
}

/// The class of a switch object as the illegal-state checks resolve it, from its product type alone (a
/// stored class GUID is not consulted): a missing product type is a finding on the description, as are
/// the reasons the shared resolution gives; failures of the check go on the status.
inline tSSGUID resolveClassIDForDestinationCheck(const tStorageSessionClassReaderHardware& reader,
                                                 const tStorageSessionReaderWithLock& view,
                                                 const tSSGUID& object, tStatus2& description,
                                                 tStatus2& status) {
  const tHardwareClass& kind = reader.hardwareClass();
  tSSGUID classID;
  const tCaseInsensitiveWString productType = readText(view, object, kind.productTypeAttribute, description);
  if (nReaderSupport::isMissing(description))
    nReaderSupport::putRequiredMissing(description, kind.productTypeAttribute);
  if (description.isFatal()) return classID;
  const std::uint32_t simulated = reader.isSimulatedOrIVISimulated(view, object, status);
  if (status.isNotFatal())
    tStorageSessionClassReaderBase::checkDestinationSupportsClass(kind.storageClass, productType, 0,
                                                                  static_cast<std::int32_t>(simulated), view,
                                                                  classID, description, status);
  return classID;
}

/// The rules of its own session that a carrier, card or device must keep: legal with that session as its
/// destination, simulated only where it may be, and simulated through the instrument driver only when its
/// class allows that (`driverSimulation` names that flag). True with the finding on the description.
inline bool breaksOwnSessionRules(const tStorageSessionClassReaderHardware& reader,
                                  const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                  tAttributeID driverSimulation, tStatus2& description, tStatus2& status) {
  using nQWKVRF100::tPropertyID;
  auto& home = const_cast<tStorageSessionReaderWithLock&>(view);
  if (reader.isInIllegalStateForDestination(view, object, home, description, status)) return true;
  if (reader.isSimulated(view, object, status) &&
      !reader.isSimulatableInDestination(view, object, home, status)) {
    nReaderSupport::putFinding(description, kErrorIVISimulationNotAllowed,
                               {{kUsageAttribute, tPropertyID{reader.hardwareClass().simulationAttribute}}});
    return true;
  }
  if (!nReaderSupport::isIVISimulated(view, object)) return false;
  const tSSGUID classID = resolveClassIDForDestinationCheck(reader, view, object, status, status);
  if (status.isNotFatal() && tStorageSessionClassReaderBase::getClassBool12179(view, classID, status))
    return false;
  nReaderSupport::putFinding(description, kErrorIVISimulationNotAllowed,
                             {{kUsageAttribute, tPropertyID{driverSimulation}}});
  return true;
}

/// A card or device is simulated as the object it belongs to is, in both its flags (its own, read 0 when
/// absent): -201358 naming the first flag that differs. A missing parent is no finding here.
inline bool differsFromParentInSimulation(const tStorageSessionReaderWithLock& view, const tSSGUID& object,
                                          const tSSGUID& parent, tAttributeID ownSimulation,
                                          tAttributeID ownDriverSimulation,
                                          tAttributeID parentDriverSimulation, tStatus2& description,
                                          tStatus2& status) {
  using nQWKVRF100::tPropertyID;
  if (status.isFatal() || parent.isNull()) return false;
  tAttributeID differing = 0;
  if (readFlag(view, object, ownSimulation) != view.isSimulated(parent, status))
    differing = ownSimulation;
  else if (readFlag(view, object, ownDriverSimulation) != readFlag(view, parent, parentDriverSimulation))
    differing = ownDriverSimulation;
  if (differing == 0) return false;
  nReaderSupport::putFinding(description, kErrorSwitchSimulationDiffers,
                             {{kUsageAttribute, tPropertyID{differing}}});
  return true;
}

}  // namespace nQWMS100::nSwitchReaderSupport
