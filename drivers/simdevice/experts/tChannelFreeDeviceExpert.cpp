/*
 * Gives the fixed answers of a device expert without channels: attribute lookups go on to
 * getAttribute, a request for a channel fails, and linking and verification leave the status as it
 * was.
 */
#include "simdevice/experts/tChannelFreeDeviceExpert.h"

#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"

namespace nQWSIMDEV100 {

QW_DEFINE_CLASS(tChannelFreeDeviceExpert);

nQWMEL200::iAttribute* tChannelFreeDeviceExpert::getNamedAttribute(tAttributeID id,
                                                                   const nQWMEL200::tNameList&,
                                                                   tStatus2& status) {
  // The device names are not compared, so another device's name still finds the attribute, where
  // tSimulatedDeviceExpert can return null.
  return getAttribute(id, status);
}

void tChannelFreeDeviceExpert::linkToParent(nQWMEL200::iDeviceExpert*, tStatus2&) {}
void tChannelFreeDeviceExpert::linkChild(nQWMEL200::iDeviceExpert*, tStatus2&) {}

nQWMEL200::iChannelExpert* tChannelFreeDeviceExpert::createChannelExpert(
    const tCaseInsensitiveWString&, const nQWMEL200::tPhysicalChannelConfigurationList&, tStatus2& status) {
  // A fatal status passed in keeps its first error; the result is null either way.
  if (status.isNotFatal()) nQWKVRF100::raise(status, kErrorUnsupported);
  return nullptr;
}

// No channel is ever handed out above, so any name is accepted without an error.
void tChannelFreeDeviceExpert::destroyChannelExpert(const tCaseInsensitiveWString&, tStatus2&) {}
void tChannelFreeDeviceExpert::beginVerification(tStatus2&) {}
void tChannelFreeDeviceExpert::verify(tStatus2&) {}
void tChannelFreeDeviceExpert::endVerification(tStatus2&) {}

}  // namespace nQWSIMDEV100
