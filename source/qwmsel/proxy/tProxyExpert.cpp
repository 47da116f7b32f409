/*
 * Builds chains of linked primitives in the task facade so that a transfer strategy can reach a
 * stream in another environment, and takes them down again. Each relay gets two fresh primitive
 * IDs, one shared dispatcher name, and links that run from the proxy to the dispatcher and on to
 * whatever serves the stream. One ID list per environment records what was built, and removal
 * walks those lists with the environments as they stand at that time. So initialize has to come
 * first, and an environment's host has to be settled before relays are added and left alone until
 * they are gone.
 */
#include "qwmsel/proxy/tProxyExpert.h"

#include <new>

#include "qwkpwu/runtime.h"
#include "qwkvra/status/general.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/tStatusRecord.h"
#include "qwmarlet/zya/nString.h"
#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwmel/interfaces/iTaskFacade.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "qwmsel/terminals/tTerminal.h"
#include "qwmsrl/proxies/streamProxies.h"
#include "qwmsrl/proxies/tNetworkProxyPrimitiveSettings.h"
#include "qwobku/tGUID.h"

namespace nQWMSEL200 {

using nQWKVRF100::raise;
using nQWMSRL100::tNetworkProxyPrimitiveSettings;
using nQWMSRL100::tUserKernelProxyPrimitiveSettings;
namespace nString = nQWKVRF100::nQWMARLET_1_0::nString;

namespace {

// Returned when the class names cannot be had. A failure after that point returns whatever ID the
// proxy was given, so callers have to test the status, not this value.
constexpr std::uint32_t kNoPrimitive = 0xFFFFFFFF;
constexpr const char* kNameSeparator = "//";

/// An environment of `kind` on this machine, its failures merged into the status.
nQWHXT100::tEnvironmentID localEnvironment(std::uint32_t kind, tStatus2& status) {
  std::int32_t code = 0;
  nQWHXT100::tEnvironmentID environment(kind, "", &code);
  if (code != 0) raise(status, code);
  return environment;
}

bool copy(std::string& to, const std::string& from, tStatus2& status) {
  try {
    to = from;
    return true;
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return false;
  }
}

using tClassNameOfFlavor = const std::string& (iStreamFlavor::*)(tStatus2&) const;

/// The supervisor classes of the two ends of a relay, as the terminal's stream flavor names them; false,
/// with -50004 for a terminal without a flavor, when they cannot be had.
bool relayClassNames(const tTerminal& terminal, tClassNameOfFlavor proxy, tClassNameOfFlavor dispatcher,
                     std::string& proxyClass, std::string& dispatcherClass, tStatus2& status) {
  if (status.isFatal()) return false;
  const iStreamFlavor* flavor = terminal.getStreamFlavorPtr();
  if (!flavor) {
    raise(status, kErrorMissingObject);
    return false;
  }
  // The member pointers pick the user/kernel or the network pair of classes. The && leaves the
  // dispatcher's getter uncalled when the proxy's name could not be copied.
  return copy(proxyClass, (flavor->*proxy)(status), status) &&
         copy(dispatcherClass, (flavor->*dispatcher)(status), status);
}

}  // namespace

void tProxyExpert::initialize(nQWMEL200::iTaskFacade& facade, tStatus2& status) {
  _facade = &facade;
  if (status.isFatal()) return;
  _userSide = localEnvironment(nQWHXT100::kEnvironmentUserMode, status);
  _kernelSide = localEnvironment(nQWHXT100::kEnvironmentKernelMode, status);
  // Starts out the same as _userSide but is kept apart, because setEnvironmentHost can move the
  // user side to the runtime's host while this one stays here.
  _client = localEnvironment(nQWHXT100::kEnvironmentUserMode, status);
  // The lists are dropped without telling the facade, so relays of an earlier use have to be
  // removed before initialize is called again.
  _userSideIDs.clear();
  _kernelSideIDs.clear();
  _clientIDs.clear();
}

bool tProxyExpert::_remoteHost(std::string& host, tStatus2& status) {
  auto* manager =
      _facade ? nQWOBK100::classCast<nQWMEL200::iPrimitiveSettingsManager>(&_facade->___OBKGetTObject())
              : nullptr;
  // False also covers a missing facade, a facade without this interface and a failed query, so
  // only the status tells a local runtime from an error.
  if (!manager || !manager->isRemote(status) || status.isFatal()) return false;
  std::u16string wide;
  manager->getRemoteHostName(wide, status);
  if (status.isFatal()) return false;
  // A host name that the active code page cannot hold is a failure, not an empty host.
  nQWKVRF100::nQWAOSK000::tStatusRecord record;
  nQWKVRF100::convertStatus2ToStatusRecord(status, record);
  nString::toNarrow(wide, host, record);
  nQWKVRF100::convertStatusRecordToStatus2(record, status);
  return status.isNotFatal();
}

void tProxyExpert::setEnvironmentHost(nQWHXT100::tEnvironmentID& environment, tStatus2& status) {
  if (status.isFatal()) return;
  std::string host;
  // The result is not needed: for a local runtime `host` stays as constructed and is still set
  // below, replacing a remote host the environment had before.
  _remoteHost(host, status);
  std::int32_t code = 0;
  environment.setHostname(host.c_str(), &code);
  if (code != 0) raise(status, code);
}

std::string tProxyExpert::_dispatcherName(const std::string& prefix, tStatus2& status) {
  try {
    return prefix + kNameSeparator + nQWOBK100::tGUID::createNew().toString();
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
    return {};
  }
}

// Lists the ID as soon as it is allocated, before any settings are added, so that a later removal
// with an error-free status finds it even if building the relay failed halfway.
std::uint32_t tProxyExpert::_allocateInto(std::vector<std::uint32_t>& list, tStatus2& status) {
  const std::uint32_t id = _facade->allocatePrimitiveID(status);
  if (status.isFatal()) return id;
  try {
    list.push_back(id);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
  return id;
}

std::uint32_t tProxyExpert::addUserKernelProxy(const tTerminal& terminal, tStatus2& status) {
  std::string proxyClass, dispatcherClass;
  if (!relayClassNames(terminal, &iStreamFlavor::getProxySupervisorClassName,
                       &iStreamFlavor::getDispatcherSupervisorClassName, proxyClass, dispatcherClass, status))
    return kNoPrimitive;
  tUserKernelProxyPrimitiveSettings proxy, dispatcher;
  const std::uint32_t proxyID = _allocateInto(_userSideIDs, status);
  proxy.setRuntimePrimitiveID(proxyID, status.code);
  // The proxy's link needs this ID, so both IDs are allocated before either settings object goes
  // to the facade. With new IDs 20 and 21 and a terminal primitive 7, proxy 20 links to 21,
  // dispatcher 21 links to 7, and 20 is returned.
  const std::uint32_t dispatcherID = _allocateInto(_kernelSideIDs, status);
  proxy.setRuntimeLinkedStreamPrimitiveID(dispatcherID, status);
  dispatcher.setRuntimePrimitiveID(dispatcherID, status.code);
  // Made once and given to both ends: a second call would yield another GUID and the two would not
  // find each other.
  const std::string name = _dispatcherName(proxyClass, status);
  proxy.setDispatcherName(name, status);
  dispatcher.setDispatcherName(name, status);
  dispatcher.setRuntimeLinkedStreamPrimitiveID(terminal.getPrimitiveID(), status);
  _facade->addPrimitiveSettings(proxy, proxyClass, _userSide, status);
  _facade->addPrimitiveSettings(dispatcher, dispatcherClass, _kernelSide, status);
  return proxyID;
}

std::uint32_t tProxyExpert::addNetworkProxy(const tTerminal& terminal, tStatus2& status) {
  std::string proxyClass, dispatcherClass;
  if (!relayClassNames(terminal, &iStreamFlavor::getNetworkProxySupervisorClassName,
                       &iStreamFlavor::getNetworkDispatcherSupervisorClassName, proxyClass, dispatcherClass,
                       status))
    return kNoPrimitive;
  tNetworkProxyPrimitiveSettings proxy, dispatcher;
  std::string host;
  _remoteHost(host, status);
  proxy.setHostName(host, status);
  dispatcher.setHostName(host, status);
  proxy.setRawDataWidth(terminal.getRawDataWidth(), status);
  dispatcher.setRawDataWidth(terminal.getRawDataWidth(), status);
  const std::uint32_t proxyID = _allocateInto(_clientIDs, status);
  proxy.setRuntimePrimitiveID(proxyID, status.code);
  const std::uint32_t dispatcherID = _allocateInto(_userSideIDs, status);
  proxy.setRuntimeLinkedStreamPrimitiveID(dispatcherID, status);
  dispatcher.setRuntimePrimitiveID(dispatcherID, status.code);
  const std::string name = _dispatcherName(proxyClass, status);
  proxy.setDispatcherName(name, status);
  dispatcher.setDispatcherName(name, status);
  // A kernel-mode stream of the remote host is reached there through a user/kernel pair of its own.
  const std::uint32_t served = terminal.getEnvironment().getKind() == nQWHXT100::kEnvironmentKernelMode
                                   ? addUserKernelProxy(terminal, status)
                                   : terminal.getPrimitiveID();
  dispatcher.setRuntimeLinkedStreamPrimitiveID(served, status);
  _facade->addPrimitiveSettings(proxy, proxyClass, _client, status);
  _facade->addPrimitiveSettings(dispatcher, dispatcherClass, _userSide, status);
  return proxyID;
}

void tProxyExpert::removeProxies(std::vector<std::uint32_t>& list,
                                 const nQWHXT100::tEnvironmentID& environment, tStatus2& status) {
  // An error on entry leaves the list as it is, so a later call can still remove its primitives.
  // An error raised inside the loop does not stop it, and the list is emptied all the same.
  if (status.isFatal() || !_facade) return;
  for (std::uint32_t id : list) {
    // A separate copy is handed over, so the ID released next is the listed one whatever the call
    // does to its argument.
    std::uint32_t removed = id;
    _facade->removePrimitiveSettings(removed, environment, status);
    _facade->releasePrimitiveID(id, status);
  }
  list.clear();
}

// If one side fails, the lists of the sides after it stay filled, since removeProxies returns at
// once under an error.
void tProxyExpert::removeAllProxies(tStatus2& status) {
  removeProxies(_userSideIDs, _userSide, status);
  removeProxies(_kernelSideIDs, _kernelSide, status);
  removeProxies(_clientIDs, _client, status);
}

}  // namespace nQWMSEL200
