/*
 * Answers questions about a stored cable: its class, name and devices, whether it is simulated or
 * illegal, and which cable of a destination it matches. A cable refers to its devices by name, so
 * most answers come from resolving its device list against a view, and in the destination check
 * against the destination as well. The plain legality check runs the destination check with the
 * view as its own destination and then compares simulation. Findings about the cable go to
 * description, while failures of the checking itself go to status.
 */
#include <algorithm>

#include "qwkvra/status/classReaders.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/storage.h"
#include "qwkvra/status/store.h"
#include "qwkvra/status/switches.h"
#include "qwkvra/storageAttributes.h"
#include "qwkvra/switchNumbers.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwms/classReaders/readerSupport.h"
#include "qwms/classReaders/switchClassReaders.h"
#include "qwms/classReaders/switchReaderSupport.h"
#include "qwms/classes/nStorageClassStaticQueries.h"
#include "qwms/session/storageReports.h"
#include "qwms/utilities/storageNames.h"

namespace nQWMS100 {

using namespace nReaderSupport;
using namespace nSwitchReaderSupport;
using nQWKVRF100::merge;
using nQWKVRF100::tPropertyID;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::checkName;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::kNameKindHardware;
using tString = tCaseInsensitiveWString;
using tStrings = std::vector<tCaseInsensitiveWString>;

namespace {

// The attributes that the legality check accepts on a cable. A new cable attribute has to be added
// here as well, or cables that carry it are reported as illegal.
constexpr tAttributeID kCableAttributes[] = {kAttrSecondaryObjectName, kAttrQLNKCableDevices,
                                             kAttrQLNKCableReservation, kAttrQLNKCableSimulated};

// The GUID starts out null and is returned even when the look-up fails, so callers have to go by
// status and not by the value.
tSSGUID cableClass(tStatus2& status) {
  tSSGUID classID{};
  nStorageClassStaticQueries::getClassFromStorageClass(tStorageClass::QLNKCable, classID, status);
  return classID;
}

/// The devices that the cable names; an absent list is an empty one, another failure is merged.
tStrings deviceNamesOf(const tStorageSessionReaderWithLock& view, const tSSGUID& cable, tStatus2& status) {
  tStrings names;
  tStatus2 own;
  view.getAttributeStringVtr(cable, kAttrQLNKCableDevices, names, own);
  if (own.isFatal() && !isMissing(own)) merge(status, own);
  // A failed read must not leave a partly filled list behind. Callers that loop over the result
  // then do nothing, so they need status to tell a failure from a cable without devices.
  if (own.isFatal()) names.clear();
  return names;
}

/// The device of the name in the source view, else in the destination; the null GUID when neither has it.
tSSGUID findDevice(const tStorageSessionReaderWithLock& view,
                   const tStorageSessionReaderWithLock& destination, const tString& name,
                   const tStorageSessionReaderWithLock*& foundIn) {
  // Set before each search so that it names the session that was searched last. When neither
  // session has the device it points at the destination, so the returned GUID has to be tested
  // first.
  foundIn = &view;
  tSSGUID device = findByName(view, tStorageClass::Device, name);
  if (!device.isNull()) return device;
  foundIn = &destination;
  return findByName(destination, tStorageClass::Device, name);
}

}  // namespace

void tStorageSessionClassReaderQLNKCable::getClassIDForObject(const tStorageSessionReaderWithLock&,
                                                              const tSSGUID&, tSSGUID& classID,
                                                              tStatus2& status) const {
  if (status.isNotFatal()) classID = cableClass(status);
}

void tStorageSessionClassReaderQLNKCable::getClassIDsForProperties(const tStorageSessionReaderWithLock&,
                                                                   const tPropertyBag&, tGUIDList& classIDs,
                                                                   tStatus2& status) const {
  if (status.isFatal()) return;
  // Replaces whatever the list held with one entry; the properties play no part because every
  // cable has the same class.
  classIDs.assign(1, cableClass(status));
}

void tStorageSessionClassReaderQLNKCable::getName(const tStorageSessionReaderWithLock& view,
                                                  const tSSGUID& object, tString& name,
                                                  tStatus2& status) const {
  if (status.isNotFatal()) view.getAttributeString(object, kAttrSecondaryObjectName, name, status);
}

// Resolves the device names within the view only. A name that the view does not hold is left out
// without an error, so the result can be shorter than the cable's device list.
void tStorageSessionClassReaderQLNKCable::getDependencies(const tStorageSessionReaderWithLock& view,
                                                          const tSSGUID& object, tGUIDList& objects,
                                                          tStatus2& status) const {
  if (status.isFatal()) return;
  objects.clear();
  for (const tString& name : deviceNamesOf(view, object, status)) {
    const tSSGUID device = findByName(view, tStorageClass::Device, name);
    if (!device.isNull()) objects.push_back(device);
  }
}

std::uint32_t tStorageSessionClassReaderQLNKCable::isSimulated(const tStorageSessionReaderWithLock& view,
                                                               const tSSGUID& object,
                                                               tStatus2& status) const {
  // A separate status keeps a missing attribute from reaching the caller: it means "not simulated"
  // and gives 0. Other outcomes are merged, and a fatal one also gives 0.
  tStatus2 own;
  const std::uint32_t simulated = view.getAttributeU32(object, kAttrQLNKCableSimulated, own);
  if (isMissing(own)) return 0;
  merge(status, own);
  return own.isFatal() ? 0 : simulated;
}

// Runs in two stages: the structural rules first, then the rule that the cable and its devices are
// either all simulated or all real. The second stage relies on the first having shown that the
// listed devices exist.
std::uint32_t tStorageSessionClassReaderQLNKCable::isInIllegalState(const tStorageSessionReaderWithLock& view,
                                                                    const tSSGUID& object,
                                                                    tStatus2& description,
                                                                    tStatus2& status) const {
  if (status.isFatal()) return 0;
  // The shared check takes a non-const destination. Passing the view itself makes the addresses
  // equal, which switches off the pass over the destination's cables there.
  auto& home = const_cast<tStorageSessionReaderWithLock&>(view);
  if (isInIllegalStateForDestination(view, object, home, description, status)) return 1;
  const std::uint32_t simulated = isSimulated(view, object, status);
  bool differs = false;
  for (const tString& name : deviceNamesOf(view, object, status)) {
    std::uint32_t device = 0;
    if (status.isNotFatal()) {
      const tSSGUID found = findByName(view, tStorageClass::Device, name);
      if (found.isNull())
        nQWKVRF100::raise(status, kErrorStoreObjectMissing, {{kUsageObjectName, name}});
      else
        device = view.isSimulated(found, status);
    }
    // Both sides are reduced to zero or non-zero, so different non-zero values still agree. For a
    // simulated cable with devices A (simulated) and B (real), A passes and B gives false != true,
    // which ends the loop with a finding. A cable without devices cannot differ.
    if ((device != 0) != (simulated != 0)) {
      differs = true;
      break;
    }
  }
  if (!differs) return 0;
  tString cable;
  getName(view, object, cable, status);
  putFinding(description, kErrorSimulationDiffersFromRelative,
             {{kUsageCableName, cable},
              {kUsageAttribute, tPropertyID{kAttrQLNKCableDevices}},
              {kUsageAttribute, tPropertyID{kAttrQLNKCableSimulated}}});
  return 1;
}

// Checks in order the permitted attributes, the required ones, the form and uniqueness of the
// name, and then each device. The first violation ends the check with 1 and a finding in
// description. A return of 0 means "legal" only while status is not fatal.
std::uint32_t tStorageSessionClassReaderQLNKCable::isInIllegalStateForDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object,
    tStorageSessionReaderWithLock& destination, tStatus2& description, tStatus2& status) const {
  if (status.isFatal()) return 0;
  if (holdsAttributeNotPermitted(view, object, kCableAttributes, description, status)) return 1;
  if (status.isFatal()) return 0;
  // The read reports into description, not status, because a cable without a readable name is
  // itself illegal. A missing attribute is then turned into the finding for a required one.
  const tString name = readText(view, object, kAttrSecondaryObjectName, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrSecondaryObjectName);
  if (description.isFatal()) return 1;
  // Only the presence and readability of the reservation matter here; its value is not used.
  view.getAttributeU32(object, kAttrQLNKCableReservation, description);
  if (isMissing(description)) putRequiredMissing(description, kAttrQLNKCableReservation);
  if (description.isFatal()) return 1;
  checkName(name.view(), kNameKindHardware, description);
  if (description.isFatal()) {
    reportWideString(name.view(), kUsageCableName, description);
    return 1;
  }
  tSSGUID other;
  // The comparison is within the view. A cable of the same name in the destination is no conflict,
  // since it is treated as this cable's counterpart.
  if (status.isNotFatal() && view.findOtherObjectWithSameName(object, other, status)) {
    putFinding(description, kErrorNameInUse,
               {{kUsageAttribute, tPropertyID{kAttrSecondaryObjectName}}, {kUsageCableName, name}});
    return 1;
  }
  // The device names that other cables hold: this view's other cables, and the destination's cables that
  // the view does not hold under their name.
  tStrings taken, ownCables;
  for (const tSSGUID& cable : objectsOf(view, tStorageClass::QLNKCable, status)) {
    tStatus2 own;
    // The name is recorded before the checked cable is skipped, so its counterpart in the
    // destination is passed over too. With A (checked) and B in the view, and A and C in the
    // destination, the taken devices are those of B and C. The local status keeps an unreadable
    // name of another cable from failing this check.
    ownCables.push_back(readText(view, cable, kAttrSecondaryObjectName, own));
    if (cable == object) continue;
    const tStrings names = deviceNamesOf(view, cable, status);
    taken.insert(taken.end(), names.begin(), names.end());
  }
  // Stops before an incomplete list is used: with names missing from it, a device that another
  // cable holds would look free.
  if (status.isFatal()) return 0;
  // When the view is its own destination, its cables have already been gathered above.
  if (&destination != &view) {
    for (const tSSGUID& cable : objectsOf(destination, tStorageClass::QLNKCable, status)) {
      const tString theirName = readText(destination, cable, kAttrSecondaryObjectName, status);
      if (std::find(ownCables.begin(), ownCables.end(), theirName) != ownCables.end()) continue;
      // A destination cable without a list joins no device.
      const tStrings names = deviceNamesOf(destination, cable, status);
      taken.insert(taken.end(), names.begin(), names.end());
    }
    if (status.isFatal()) return 0;
  }
  // If this list cannot be read the loop has no passes, and the method returns 0 with the failure
  // in status.
  for (const tString& device : deviceNamesOf(view, object, status)) {
    const std::initializer_list<tReportItem> naming = {{kUsageAttribute, tPropertyID{kAttrQLNKCableDevices}},
                                                       {kUsageDevice, device}};
    if (std::find(taken.begin(), taken.end(), device) != taken.end()) {
      putFinding(description, kErrorCableDeviceTaken, naming);
      return 1;
    }
    const tStorageSessionReaderWithLock* foundIn = nullptr;
    const tSSGUID found = findDevice(view, destination, device, foundIn);
    if (found.isNull()) {
      putFinding(description, kErrorReferencedObjectsMissing, naming);
      return 1;
    }
    // The GUID has to be looked up in the session where the device was found, which may be the
    // destination. Any answer but 1, or a failure of the query, makes the cable illegal.
    const std::int32_t support =
        tStorageSessionClassReaderDevice().getQLNKCableSupport(*foundIn, found, status);
    if (status.isFatal() || support != 1) {
      putFinding(description, kErrorCableDeviceUnsupported, naming);
      return 1;
    }
  }
  return 0;
}

// Matches by name alone and yields at most one cable, which is then also the default. Both outputs
// are reset first, so an empty list and a null default mean that there is no match.
void tStorageSessionClassReaderQLNKCable::getMatchingObjectsInDestination(
    const tStorageSessionReaderWithLock& view, const tSSGUID& object, tDefaultMatchSelectionContext,
    tStorageSessionReaderWithLock& destination, tGUIDList& matches, tSSGUID& defaultMatch,
    tStatus2& status) const {
  if (status.isFatal()) return;
  matches.clear();
  defaultMatch = {};
  const tString name = readText(view, object, kAttrSecondaryObjectName, status);
  if (status.isFatal()) return;
  const tSSGUID found = findByName(destination, tStorageClass::QLNKCable, name);
  // An object with the same GUID is the cable itself, as when the view and the destination hold
  // the same object, and does not count as a match.
  if (found.isNull() || found == object) return;
  defaultMatch = found;
  matches.push_back(found);
}

// Cables depend on devices only, so a change to another class affects none. The set is added to
// and not cleared, which lets results of several calls gather in it.
void tStorageSessionClassReaderQLNKCable::appendObjectsAffectedByChanges(
    const tStorageSessionReaderWithLock& view, tStorageClass changedClass, const tGUIDSet& changed,
    tGUIDSet& affected, tStatus2& status) const {
  if (status.isFatal() || changedClass != tStorageClass::Device) return;
  for (const tSSGUID& cable : objectsOf(view, tStorageClass::QLNKCable, status)) {
    // Each cable gets its own status, so one whose devices cannot be read is passed over and the
    // remaining cables are still examined.
    tStatus2 own;
    tGUIDList devices;
    getDependencies(view, cable, devices, own);
    if (own.isFatal()) continue;
    if (std::any_of(devices.begin(), devices.end(),
                    [&](const tSSGUID& device) { return changed.count(device); }))
      affected.insert(cable);
  }
}

}  // namespace nQWMS100
