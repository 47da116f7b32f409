/*
 * Lets custom scales be listed, read, changed, added and deleted through property bags. The
 * operations that touch stored scales first fetch the context's software resource storage and stop
 * when they get none. A bag is turned into a scale specification before it is stored, and a stored
 * specification is turned back into a bag when it is read; the storage does the actual work.
 */
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSScale.h"

#include "qwkvra/status/store.h"
#include "qwms/zys/classAccessors/softwareResources.h"
#include "qwtvcu/capabilities.h"

namespace nQWMS100 {

using nQWKVRF100::raise;

void tStorageClassAccessorZYSScale::appendObjects(const tZYSAccessorContext& context,
                                                  tObjectIDNamePairAdder& adder, tStatus2& status) const {
  if (tSoftwareResourceStorageZYS* resources = getSoftwareResources(context, status))
    resources->appendScales(adder, status);
}

std::uint32_t tStorageClassAccessorZYSScale::isType(const tZYSAccessorContext&, const tSSGUID& classID,
                                                    tStatus2& status) const {
  if (status.isFatal()) return 0;
  return nQWTVC100::isType(classID, kZYSScaleClass, status) ? 1 : 0;
}

void tStorageClassAccessorZYSScale::getProperties(const tZYSAccessorContext& context, const tSSGUID& object,
                                                  tPropertyBag& bag, tStatus2& status) const {
  tSoftwareResourceStorageZYS* resources = getSoftwareResources(context, status);
  if (!resources) return;
  // Cleared once the storage is at hand: without storage the caller's bag keeps its content, while
  // an unknown scale leaves it empty.
  bag.clear();
  tScaleSpecification scale;
  if (!resources->getScaleSpecification(object, scale, status)) {
    // A false result without a fatal status means that the scale was not found; a fatal status
    // already there is kept as the more exact reason.
    if (status.isNotFatal()) raise(status, kErrorStoreObjectMissing);
    return;
  }
  fillPropertyBagFromSpecification(scale, bag, status);
}

tStorageClass tStorageClassAccessorZYSScale::getStorageClass(tStatus2&) const { return tStorageClass::Scale; }

tSSGUID tStorageClassAccessorZYSScale::setProperties(const tZYSAccessorContext& context,
                                                     const tSSGUID& object, const tPropertyBag& bag,
                                                     tStatus2& status) const {
  tSoftwareResourceStorageZYS* resources = getSoftwareResources(context, status);
  if (!resources) return {};
  // Starts from a blank specification and not from the stored scale, so a field that the bag
  // leaves out is handed to the storage with its default.
  tScaleSpecification scale;
  fillSpecificationFromPropertyBag(bag, scale, status);
  return resources->setScaleSpecification(object, scale, status);
}

tSSGUID tStorageClassAccessorZYSScale::addObject(const tZYSAccessorContext& context, const tPropertyBag& bag,
                                                 tStatus2& status) const {
  tSoftwareResourceStorageZYS* resources = getSoftwareResources(context, status);
  if (!resources) return {};
  tScaleSpecification scale;
  fillSpecificationFromPropertyBag(bag, scale, status);
  return resources->addScale(scale, status);
}

void tStorageClassAccessorZYSScale::deleteObject(const tZYSAccessorContext& context, const tSSGUID& object,
                                                 tStatus2& status) const {
  tSoftwareResourceStorageZYS* resources = getSoftwareResources(context, status);
  // The order of the tests matters: no storage means no call, and the missing-object error is
  // raised just where the storage gave no reason of its own.
  if (resources && !resources->deleteScale(object, status) && status.isNotFatal())
    raise(status, kErrorStoreObjectMissing);
}

}  // namespace nQWMS100
