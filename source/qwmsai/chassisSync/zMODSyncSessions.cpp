/*
 * Turns a list of chassis, module and port names into a session that can detect cabling, and keeps
 * open sessions under numeric handles. Opening expands the names, sorts their ports by the state
 * of the module, finds the one detection class that the modules agree on, creates its strategy and
 * registers the session. The registry is a single global object that must be initialised before a
 * session is opened; its lock guards the handle table, not the sessions. Closing takes the handle
 * out of the table and deletes the session.
 */
#include "qwmsai/chassisSync/zMODSyncSessions.h"

#include <string>
#include <utility>

#include "qwkvra/modularChassis.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/modularChassisSync.h"
#include "qwkvra/storageClasses.h"
#include "qwkvra/usages.h"
#include "qwmarlet/parse/nParseUtilities.h"
#include "qwmarlet/raise.h"
#include "qwms/access/tStorageSessionReaderWithLock.h"
#include "qwms/capabilities/tCapabilitiesAccessor.h"
#include "qwms/classes/storedObjectKinds.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwmsai/listFunctions.h"
#include "qwmuck/newInstanceOf.h"
#include "qwtvcu/deviceLibraries.h"

namespace nQWMSAI100 {

namespace {

using nQWKVRA100::tStorageClass;
using nQWKVRF100::raise;
using nQWKVRF100::nQWMARLET_1_0::nParseUtilities::parsePortName;
using tString = tCaseInsensitiveWString;

/// The last handles closed that are not handed out again soon.
constexpr std::size_t kRecentlyClosedHandles = 100;

// Null before initialisation and again after shutdown, so each user of it has to test for null.
tZMODSyncSessionRegistry* registry = nullptr;

/// The set of the module's state: simulated first, then present, else not present.
tSyncPortSet& setOfModule(const tStorageSessionReaderWithLock& reader, const tSSGUID& module,
                          tZMODSyncSession::tPorts& ports, tStatus2& status) {
  if (reader.isSimulated(module, status)) return ports.simulated;
  if (nQWMS100::nStorageSessionMultiClass::isPresent(reader, module, status)) return ports.present;
  return ports.notPresent;
}

/// Every module of the store whose class has synchronisation ports.
std::vector<tSSGUID> getAllZMODSyncModules(const tStorageSessionReaderWithLock& reader, tStatus2& status) {
  std::vector<tSSGUID> modules, ported;
  reader.appendObjectsForStorageClass(tStorageClass::ZMODModule, modules, status);
  for (const tSSGUID& module : modules)
    if (getZMODSyncPortCount(reader, module, status) != 0) ported.push_back(module);
  // After an error the modules gathered so far are dropped, so callers do not work on part of the
  // store.
  return status.isFatal() ? std::vector<tSSGUID>() : ported;
}

/// The modules with ports whose parent is the chassis.
std::vector<tSSGUID> findZMODSyncModulesInChassis(const tStorageSessionReaderWithLock& reader,
                                                  const tSSGUID& chassis, tStatus2& status) {
  std::vector<tSSGUID> inChassis;
  for (const tSSGUID& module : getAllZMODSyncModules(reader, status)) {
    tSSGUID parent{};
    reader.getParent(module, parent, status);
    if (status.isNotFatal() && parent == chassis) inChassis.push_back(module);
  }
  return inChassis;
}

void reportInvalidZMODSyncPortName(const tString& name, tStatus2& status) {
  raise(status, kErrorNoSyncPortNamed, {{kUsageDevice, name}});
}

/// A port name of the list: kept as the caller wrote it when its module has that port.
void classifyPortName(const tStorageSessionReaderWithLock& reader, const tString& name,
                      tZMODSyncSession::tPorts& ports, tStatus2& status) {
  tString module, remainder;
  std::uint32_t number = 0;
  // Parsing has its own status so that any failure is reported as an unknown port with the
  // caller's name in it, not as a parser error.
  tStatus2 parsing;
  parsePortName(name, module, remainder, number, parsing);
  if (parsing.isFatal()) return reportInvalidZMODSyncPortName(name, status);
  const std::uint32_t count = getZMODSyncPortCountByName(reader, module, status);
  if (status.isFatal()) return;
  // Ports count from 0: with a count of 2, "Mod2/port1" is accepted and "Mod2/port2" is refused.
  if (number >= count) return reportInvalidZMODSyncPortName(name, status);
  tSSGUID guid{};
  reader.getObjectGUIDFromName(tStorageClass::ZMODModule, module, guid, status);
  tSyncPortSet& set = setOfModule(reader, guid, ports, status);
  if (status.isNotFatal()) set.insert(name);
}

/// The class names that the module's class gives for detecting its cabling; the device library that
/// registers them is started first.
std::vector<tString> detectionClassNames(const tStorageSessionReaderWithLock& reader,
                                         const nQWMS100::tURL& host, const tString& module,
                                         tStatus2& status) {
  tSSGUID guid{}, classID{};
  reader.getObjectGUIDFromName(tStorageClass::ZMODModule, module, guid, status);
  reader.getClassIDForObject(guid, classID, status);
  std::vector<tString> names;
  nQWMS100::tCapabilitiesAccessor::getClassStringVtrAttribute(host, classID, kAttrSyncDetectionClassNames,
                                                              names, status);
  // The library has to be in use before the session's constructor looks the class up by name;
  // without a first name there is nothing to look up, and no library is started.
  if (status.isNotFatal() && !names.empty() && !names[0].empty())
    nQWTVC100::useDeviceLibraryOfClass(classID, status);
  return status.isFatal() ? std::vector<tString>() : names;
}

/// Narrow text of a class name.
std::string narrowClassName(const tString& name) {
  std::string narrow;
  narrow.reserve(name.size());
  // Keeps the low eight bits of each character, which is enough for ASCII names.
  for (char16_t character : name.str()) narrow.push_back(static_cast<char>(character));
  return narrow;
}

}  // namespace

tZMODSyncSession::tZMODSyncSession(const nQWMS100::tURL& url, const tString& className, tPorts ports,
                                   tStatus2& status)
    : _url(url), _ports(std::move(ports)) {
  if (status.isFatal()) return;
  nQWOBK100::tLongStatus code = 0;
  const nQWOBK100::tClass type = nQWOBK100::tClass::forName(narrowClassName(className), code);
  // Only negative codes are errors; a positive one is a warning and lets construction go on.
  if (code < 0) {
    raise(status, code);
    return;
  }
  _strategy = nQWKVRF100::newInstanceOf<nQWDCL100::iSyncConnectionsConfigurationStrategy>(type, status);
  if (!_strategy) return;
  // What the strategy answers for the remote-target interface is asked under a status of its own.
  tStatus2 asking = status;
  nQWOBK100::tObject* answer =
      _strategy->getInterface(nQWDCL100::iRemoteTargetSupportInitialization::staticGetClass(code), asking);
  if (auto* remote = nQWOBK100::classCast<nQWDCL100::iRemoteTargetSupportInitialization>(answer)) {
    remote->initializeRemoteTarget(_url, status);
    return;
  }
  // Reached only by strategies without remote support: they can serve a local store, but a remote
  // one is refused. A strategy with that support is given the URL and decides for itself.
  if (_url.getBackingStoreLocality(status) == nQWMS100::tURL::kRemote)
    raise(status, kErrorSyncDetectionNotRemote);
}

tZMODSyncSession::~tZMODSyncSession() {
  tStatus2 discarded;
  // The strategy was created through its class and is destroyed the same way; a destructor has no
  // caller to report an error to, so the status is dropped.
  nQWMAS100::deleteObjectThroughClass(_strategy, discarded);
}

[[gnu::section(".text.startup")]] tZMODSyncSessionRegistry::tZMODSyncSessionRegistry()
    : _handles(kFirstHandle, kNoHandle, kRecentlyClosedHandles) {}

tZMODSyncSessionRegistry* tZMODSyncSessionRegistry::getInstance() { return registry; }

std::uint32_t tZMODSyncSessionRegistry::addObject(tZMODSyncSession* session, tStatus2& status) {
  std::lock_guard hold(_lock);
  try {
    return _handles.addObject(session, status);
  } catch (const std::bad_alloc&) {
    // On this path the session was not registered and still belongs to the caller.
    raise(status, kErrorOutOfMemory);
    return kNoHandle;
  }
}

tZMODSyncSession* tZMODSyncSessionRegistry::getObject(std::uint32_t handle, tStatus2& status) {
  std::lock_guard hold(_lock);
  // The lock is released on return while the caller goes on using the pointer, so a handle must
  // stay open until the operations on it have ended.
  return _handles.getObject(handle, status);
}

tZMODSyncSession* tZMODSyncSessionRegistry::deleteToken(std::uint32_t handle, tStatus2& status) {
  std::lock_guard hold(_lock);
  // Ownership passes back to the caller, which deletes the session after the lock is released.
  return _handles.deleteToken(handle, status);
}

[[gnu::section(".text.startup")]] void initializeChassisSyncSessionRegistry() {
  // A second call keeps the existing registry and with it the handles already given out.
  if (!registry) registry = new tZMODSyncSessionRegistry;
}

void shutDownChassisSync() {
  delete registry;
  // Reset so that lookups fail cleanly afterwards and a later initialisation can build a new
  // registry.
  registry = nullptr;
}

void classifyZMODSyncPorts(const tStorageSessionReaderWithLock& reader, const tPortNames& names,
                           tZMODSyncSession::tPorts& ports, tStatus2& status) {
  if (status.isFatal()) return;
  ports.present.clear();
  ports.simulated.clear();
  ports.notPresent.clear();
  if (names.empty()) {
    // Every module of the store, but the simulated ones.
    for (const tSSGUID& module : getAllZMODSyncModules(reader, status)) {
      // Skipping these keeps a session of the whole store from mixing simulated modules with
      // others, which detection refuses.
      if (reader.isSimulated(module, status)) continue;
      addZMODSyncPortsOfModule(reader, module, setOfModule(reader, module, ports, status), status);
    }
    if (status.isNotFatal() && ports.present.empty() && ports.notPresent.empty())
      raise(status, kErrorNoSyncModuleInStore);
    return;
  }
  for (const tString& name : names) {
    if (status.isFatal()) return;
    // A chassis or a module is looked for quietly: a miss makes the name a port name.
    tStatus2 asChassis;
    tSSGUID found{};
    reader.getObjectGUIDFromName(tStorageClass::ZMODChassis, name, found, asChassis);
    // The order decides ambiguous names: one that fits both a chassis and a module is taken as the
    // chassis, and its modules' ports are added.
    if (asChassis.isNotFatal() && !found.isNull()) {
      for (const tSSGUID& module : findZMODSyncModulesInChassis(reader, found, status))
        addZMODSyncPortsOfModule(reader, module, setOfModule(reader, module, ports, status), status);
      continue;
    }
    tStatus2 asModule;
    reader.getObjectGUIDFromName(tStorageClass::ZMODModule, name, found, asModule);
    if (asModule.isNotFatal() && !found.isNull()) {
      addZMODSyncPortsOfModule(reader, found, setOfModule(reader, found, ports, status), status);
      continue;
    }
    classifyPortName(reader, name, ports, status);
  }
  // A chassis without suitable modules adds nothing and raises nothing by itself; the error comes
  // only when the whole list yields no port.
  if (status.isNotFatal() && ports.present.empty() && ports.simulated.empty() && ports.notPresent.empty())
    raise(status, kErrorNoSyncPortInList);
}

void getZMODSyncStrategyClassName(const tStorageSessionReaderWithLock& reader, const tSyncPortSet& ports,
                                  tString& className, tStatus2& status) {
  if (status.isFatal()) return;
  className.clear();
  // Several ports of one module collapse into one entry, so its class is queried once.
  tSyncPortSet modules;
  for (const tString& port : ports) {
    tString module, remainder;
    std::uint32_t number = 0;
    parsePortName(port, module, remainder, number, status);
    if (status.isFatal()) return;
    modules.insert(module);
  }
  nQWMS100::tURL host;
  reader.getHostURL(host, status);
  if (status.isFatal()) return;
  if (!host.hasRecord()) return raise(status, kErrorInvalidArgument);
  bool first = true;
  for (const tString& module : modules) {
    const std::vector<tString> names = detectionClassNames(reader, host, module, status);
    if (status.isFatal()) return;
    if (first) {
      first = false;
      if (!names.empty()) className = names[0];
      continue;
    }
    // Only the first name of each module counts, and the first module in set order sets the
    // standard. If two modules give "X" and a third gives "Y", the error names the third.
    if (!names.empty() && names[0] != className)
      return raise(status, kErrorSyncDetectionClassesDiffer, {{kUsageDevice, module}});
  }
}

void openZMODSyncSession(const nQWMS100::tURL& url, const tString& names, std::uint32_t& handle,
                         tStatus2& status) {
  if (status.isFatal()) return;
  // Cleared before anything can fail, so a failed opening leaves 0; a status that is already fatal
  // on entry leaves the handle untouched.
  handle = 0;
  nQWMS100::tStorageSessionPtr session(url, status);
  if (status.isFatal()) return;
  tStorageSessionReaderWithLock reader(session.get(), status);
  tPortNames expanded;
  parseColonSyntaxStringToVectorW(names, expanded, status);
  tZMODSyncSession::tPorts ports;
  classifyZMODSyncPorts(reader, expanded, ports, status);
  ports.all = ports.present;
  ports.all.insert(ports.simulated.begin(), ports.simulated.end());
  ports.all.insert(ports.notPresent.begin(), ports.notPresent.end());
  // Recorded because the sets no longer show whether the caller named the modules; automatic
  // configuration treats absent ones differently in the two cases.
  ports.listWasEmpty = expanded.empty();
  tString className;
  getZMODSyncStrategyClassName(reader, ports.all, className, status);
  // Catches errors from all the steps above, which pass the same status along, before a strategy
  // is created.
  if (status.isFatal()) return;
  auto opened = std::make_unique<tZMODSyncSession>(url, className, std::move(ports), status);
  if (status.isFatal()) return;
  if (!registry) return raise(status, kErrorInvalidArgument);
  handle = registry->addObject(opened.get(), status);
  // Until the registry has accepted the session, the unique_ptr owns it and destroys it on every
  // early return; releasing it sooner would leak it when addObject fails.
  if (status.isNotFatal()) opened.release();
}

void openZMODSyncSession(const tString& names, std::uint32_t& handle, tStatus2& status) {
  openZMODSyncSession(nQWMS100::tURL(), names, handle, status);
}

void closeZMODSyncSession(const std::uint32_t& handle, tStatus2& status) {
  if (status.isFatal()) return;
  if (!registry) return raise(status, kErrorTokenUnknown);
  // Deleting the session also destroys its strategy, so no detection may still be running on it.
  delete registry->deleteToken(handle, status);
}

}  // namespace nQWMSAI100
