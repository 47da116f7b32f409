/*
 * Connects the specification services to the class accessors of tasks, channels and scales. Each
 * converter method hands its arguments to one static accessor function and keeps nothing between
 * calls. startClassAccessors has to run before the services can reach these conversions, and
 * stopClassAccessors takes the converter away again.
 */
#include "qwms/zys/classAccessors/classAccessorsStartUp.h"

#include "qwms/zys/classAccessors/tStorageClassAccessorZYSChannel.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSScale.h"
#include "qwms/zys/classAccessors/tStorageClassAccessorZYSTask.h"

namespace nQWMS100 {

namespace {

// Handed out by address, so it has static storage and stays valid between start and stop.
tSpecificationConverterZYS gConverter;

}  // namespace

// The accessor functions are named from the specification's side: "write" fills the specification
// from the bag, "read" fills the bag from the specification.
void tSpecificationConverterZYS::taskFromBag(const tPropertyBag& bag, tChannelTaskSpecification& task,
                                             tStatus2& status) {
  tStorageClassAccessorZYSTask::writeTaskSpecification(bag, task, status);
}

void tSpecificationConverterZYS::bagFromTask(const tChannelTaskSpecification& task, tPropertyBag& bag,
                                             tStatus2& status) {
  tStorageClassAccessorZYSTask::readTaskSpecification(task, bag, status);
}

void tSpecificationConverterZYS::appendSeparatelyStoredTaskAttributes(const tChannelTaskSpecification& task,
                                                                      const tNameList& localChannels,
                                                                      tPropertyBag& bag, tStatus2& status) {
  tStorageClassAccessorZYSTask::qualifyTaskChannelReferences(task, localChannels, bag, status);
}

// The owner is not const here, unlike in bagFromChannel: filling a channel may also change the
// task that owns it.
void tSpecificationConverterZYS::channelFromBag(const tPropertyBag& bag, tChannelSpecification& channel,
                                                tChannelTaskSpecification& owner, tStatus2& status) {
  tStorageClassAccessorZYSChannel::writeChannelSpecification(bag, channel, owner, status);
}

void tSpecificationConverterZYS::bagFromChannel(const tChannelSpecification& channel,
                                                const tChannelTaskSpecification& owner,
                                                const tNameList& localChannels, tPropertyBag& bag,
                                                tStatus2& status) {
  tStorageClassAccessorZYSChannel::readChannelSpecification(channel, owner, localChannels, bag, status);
}

void tSpecificationConverterZYS::scaleFromBag(const tPropertyBag& bag, tScaleSpecification& scale,
                                              tStatus2& status) {
  tStorageClassAccessorZYSScale::fillSpecificationFromPropertyBag(bag, scale, status);
}

void tSpecificationConverterZYS::bagFromScale(const tScaleSpecification& scale, tPropertyBag& bag,
                                              tStatus2& status) {
  tStorageClassAccessorZYSScale::fillPropertyBagFromSpecification(scale, bag, status);
}

// The section attribute only decides where the linker places the function; it does not make it
// run, so it must still be called.
[[gnu::section(".text.startup")]] void startClassAccessors() { setSpecificationConverter(&gConverter); }

// Only the registration is undone; the converter object itself remains, so a later start can plug
// it in again.
void stopClassAccessors() { setSpecificationConverter(nullptr); }

}  // namespace nQWMS100
