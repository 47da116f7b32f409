#include "qwdcl/tDriverClientWrapper.h"

#include "qwdcl/calibrationInterfaces.h"
#include "qwdcl/deviceClients.h"
#include "qwdcl/nLegacyDeviceAccessor.h"
#include "qwdcl/sessionStore.h"
#include "qwkvra/status/deviceClients.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/store.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/storage.h"
#include "qwmarlet/raise.h"
#include "qwmarlet/zya/narrowToWideString.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/session/tStorageSessionBuilderAndBroker.h"
#include "qwms/session/tURL.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zys/interfaces.h"

namespace nQWDCL100 {
namespace {

using nQWKVRF100::merge;
using nQWKVRF100::raise;

/// The client's object for the interface, cast; null when it has none.
template <class T>
T* askClient(iDeviceClient* client, tStatus2& status) {
  if (!client || status.isFatal()) return nullptr;
  nQWOBK100::tLongStatus ignored = 0;
  T* found = nQWOBK100::classCast<T>(client->getInterface(T::staticGetClass(ignored), status));
  if (!found && status.isNotFatal()) raise(status, kErrorWrongClass);
  return found;
}

}  // namespace

tDriverClientWrapper::tDriverClientWrapper(const tCaseInsensitiveWString& identifier, const std::string& host,
                                           tStatus2& status)
    : _identifier(identifier), _host(host) {
  if (status.isFatal()) return;
  std::u16string wideHost;
  narrowToWideString(_host, wideHost, status);
  nQWMS100::tURL url(wideHost, status);
  nQWMS100::iStorageSession* session =
      status.isFatal() ? nullptr : nQWMS100::tStorageSessionBuilderAndBroker::getSession(url, status);
  if (status.isNotFatal()) {
    nQWMSAI100::waitForDeviceSystemInitialization();
    _initialize(session, status);
  }
  if (session) {
    tStatus2 releasing;
    nQWMS100::tStorageSessionBuilderAndBroker::releaseSession(session, releasing);
  }
}

void tDriverClientWrapper::_initialize(nQWMS100::iStorageSession* session, tStatus2& status) {
  tStoreReference<nZYS::IzysStorage> storage(getStorageForSession(session, status));
  if (status.isFatal()) return;
  tSSGUID device{};
  {
    tStatus2 finding;
    tTVCConfigurationHolder holder(nQWTVC100::tTVCConfiguration::initialize4(storage.p, finding), finding);
    nQWTVC100::tTVCConfiguration* configuration = holder.get();
    if (configuration)
      device = configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(_identifier, finding);
    // A signal-conditioning chassis answers to its name when no device does.
    tStatus2 chassis;
    if (configuration && finding.isFatal()) {
      nQWTVC100::tLMBRConfiguration& lmbr = configuration->getLMBRConfiguration();
      device = lmbr.getChassisGUIDFromChassisConfiguration(
          lmbr.getChassisConfigurationGUIDFromChassisIdentifier(_identifier, chassis), chassis);
    }
    if (!configuration || (finding.isFatal() && chassis.isFatal())) {
      return raise(status, kErrorDeviceNotFound, {{kUsageNameLookedUp, std::u16string(_identifier.c_str())}});
    }
  }
  device = nLegacyDeviceAccessor::resolveDeviceGUIDByObjectType(storage.p, device, status);
  tStatus2 creating = status;
  iDeviceClientFactory* factory = nDeviceClient::createDeviceClientFactory(*session, device, creating);
  tDeviceClientFactoryPtr factoryOwner(factory);
  if (factory) _client = factory->createDeviceClient(session, device, creating);
  if (creating.isFatal()) {
    delete _client;
    _client = nullptr;
  }
  if (creating.code != kErrorNoDriverClient) merge(status, creating);
}

tDriverClientWrapper::~tDriverClientWrapper() {
  if (_broker && _manager) {
    tStatus2 releasing;
    _broker->releaseCalibrationManager(releasing);
    _manager = nullptr;
  }
  delete _client;
  _client = nullptr;
  _broker = nullptr;
}

iDeviceClient* tDriverClientWrapper::getDeviceClient(tStatus2& status) {
  if (!_client && status.isNotFatal()) raise(status, kErrorInvalidArgument);
  return _client;
}

void tDriverClientWrapper::raiseNoCalibration(tStatus2& status, std::source_location where) const {
  raise(status, kErrorNoCalibrationInterface, {{kUsageDevice, _identifier.view()}}, where);
}

nQWCAL100::iCalibrationManager* tDriverClientWrapper::getCalibrationManager(tStatus2& status) {
  if (_manager) return _manager;
  if (_client) {
    tStatus2 asking;
    _broker = askClient<nQWCAL100::iCalibrationManagerBroker>(_client, asking);
    if (_broker && asking.isNotFatal()) _manager = _broker->acquireCalibrationManager(status);
  }
  if (!_manager && status.isNotFatal()) raiseNoCalibration(status);
  return _manager;
}

nQWCAL110::iCalibrationInfoProvider* tDriverClientWrapper::getCalibrationInfoProvider(tStatus2& status) {
  if (status.isFatal() || _infoProvider) return _infoProvider;
  tStatus2 asking;
  _infoProvider = askClient<nQWCAL110::iCalibrationInfoProvider>(_client, asking);
  if (!_infoProvider) raiseNoCalibration(status);
  return _infoProvider;
}

nQWCAL110::iCalibrationStorage* tDriverClientWrapper::getCalibrationStorage(tStatus2& status) {
  if (_storage) return _storage;
  tStatus2 asking;
  _storage = askClient<nQWCAL110::iCalibrationStorage>(_client, asking);
  if (!_storage && status.isNotFatal()) raiseNoCalibration(status);
  return _storage;
}

}  // namespace nQWDCL100
