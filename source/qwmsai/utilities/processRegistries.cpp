#include "qwmsai/utilities/processRegistries.h"

#include "qwmsai/names/ioControlInfo.h"
#include "qwmsai/names/queryLists.h"

#include <atomic>
#include <iterator>
#include <new>
#include <string_view>

#include "qwdcl/tDriverClientWrapper.h"
#include "qwkvra/scalers.h"
#include "qwkvra/status/general.h"
#include "qwkvra/status/measurementUtilities.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmsai/tasks/tMutexWrapper.h"
#include "qwmsai/utilities/clientCalls.h"
#include "qwmsai/utilities/tVigilStatusChecker.h"

namespace nQWMSAI100 {

using nQWKVRF100::raise;

namespace {

std::unique_ptr<tCalHandleSyncManager> calHandles;
std::unique_ptr<tConfigSessionManager> configSessions;
constinit tDefaultRosetteChannelNamesCache rosetteNames;
constinit std::atomic<std::uint32_t> switchConfigurationDirty{1};

constexpr std::u16string_view kURLQualifier = u"::||::URL=";

/// The default names of the rosette channels, with the callback's index of each: the gages, then one per
/// rosette measurement type from 15971 on.
constexpr std::uint32_t kGageNameIndex = 1;
constexpr std::uint32_t kRosetteNameIndex = 2;
constexpr std::u16string_view kRosetteName = u"rosette";
constexpr std::u16string_view kGageName = u"strainGage";
constexpr std::u16string_view kMeasurementNames[] = {
    u"principalStrain1", u"principalStrain2",       u"principalStrainAngle", u"cartesianStrainX",
    u"cartesianStrainY", u"cartesianShearStrainXY", u"maximumShearStrain",   u"maximumShearStrainAngle"};
constexpr std::uint32_t kFirstMeasurementNameIndex = 3;
constexpr char16_t kGageSuffixes[] = {u'1', u'2', u'3'};

}  // namespace

// ---- calibration handles

tCalHandleSyncManager* tCalHandleSyncManager::getInstance() { return calHandles.get(); }

void tCalHandleSyncManager::initialize() {
  if (!calHandles) calHandles = std::make_unique<tCalHandleSyncManager>();
}

void tCalHandleSyncManager::destroy() { calHandles.reset(); }

tCalHandleSyncManager::~tCalHandleSyncManager() = default;

void tCalHandleSyncManager::addCalHandle(std::uint32_t handle,
                                         std::unique_ptr<nQWDCL100::tDriverClientWrapper>& wrapper,
                                         tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_lock);
  guardClientCall(status, [&] {
    // Two devices may pick the same value; the second session must not reach the first one's device.
    if (_handles.contains(handle)) return raise(status, kErrorInvalidArgument);
    auto lock = std::make_unique<tMutexWrapper>();
    _handles.emplace(handle, tEntry{std::move(lock), std::move(wrapper)});
  });
}

tCalHandleSyncManager::tEntry* tCalHandleSyncManager::_find(std::uint32_t handle, tStatus2& status) {
  auto found = _handles.find(handle);
  if (found != _handles.end()) return &found->second;
  raise(status, kErrorCalibrationHandleUnknown, {{kUsageGivenValue, handle}});
  return nullptr;
}

tMutexWrapper* tCalHandleSyncManager::removeCalHandle(
    std::uint32_t handle, std::unique_ptr<nQWDCL100::tDriverClientWrapper>& wrapper, tStatus2& status) {
  if (status.isFatal()) return nullptr;
  std::lock_guard hold(_lock);
  tEntry* entry = _find(handle, status);
  if (!entry) return nullptr;
  wrapper = std::move(entry->wrapper);
  tMutexWrapper* lock = entry->lock.release();
  _handles.erase(handle);
  return lock;
}

tMutexWrapper* tCalHandleSyncManager::acquireCalHandle(std::uint32_t handle,
                                                       nQWDCL100::tDriverClientWrapper*& wrapper,
                                                       tStatus2& status) {
  if (status.isFatal()) return nullptr;
  std::lock_guard hold(_lock);
  tEntry* entry = _find(handle, status);
  if (!entry) return nullptr;
  // Raised under the registry lock, so that a session being closed, which leaves the registry first, is
  // never acquired again.
  entry->lock->addUse();
  wrapper = entry->wrapper.get();
  return entry->lock.get();
}

std::uint32_t tCalHandleSyncManager::isCalHandleValid(std::uint32_t handle) {
  std::lock_guard hold(_lock);
  return _handles.contains(handle) ? 1 : 0;
}

void tCalHandleSyncManager::deleteAllCalHandle(tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_lock);
  _handles.clear();
}

// ---- configuration sessions

tConfigSession::tConfigSession(const tCaseInsensitiveWString& url) {
  std::u16string text(kURLQualifier);
  text.append(url.view());
  _qualifier = tCaseInsensitiveWString(std::move(text));
}

tConfigSessionManager* tConfigSessionManager::getInstance(tStatus2& status) {
  if (!configSessions && status.isNotFatal()) raise(status, kErrorMissingObject);
  return configSessions.get();
}

void tConfigSessionManager::initialize() {
  if (!configSessions) configSessions = std::make_unique<tConfigSessionManager>();
}

void tConfigSessionManager::destroy() { configSessions.reset(); }

void tConfigSessionManager::getSessionForURL(const tCaseInsensitiveWString& url, const void*& session,
                                             tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_lock);
  if (auto found = _sessions.find(url); found != _sessions.end()) {
    session = found->second.get();
    return;
  }
  session = nullptr;
  tStatus2 making;
  guardClientCall(making, [&] {
    auto made = std::make_unique<tConfigSession>(url);
    const void* handle = made.get();
    auto [entry, inserted] = _sessions.emplace(url, std::move(made));
    try {
      _urls.emplace(handle, url);
    } catch (const std::bad_alloc&) {
      _sessions.erase(entry);
      throw;
    }
    session = handle;
  });
  if (making.isNotFatal()) return;
  _lastFailure = tStatus2();
  _lastFailure.setCodeByRule(making.code, nQWKVRF100::kComponentName, __FILE__, __LINE__, nullptr);
  nQWKVRF100::merge(status, making);
}

void tConfigSessionManager::getURLForSession(const void* session, tCaseInsensitiveWString& qualifier,
                                             tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_lock);
  auto url = _urls.find(session);
  if (url == _urls.end()) {
    qualifier = tCaseInsensitiveWString();
    if (_lastFailure.code) nQWKVRF100::merge(status, _lastFailure);
    return;
  }
  guardClientCall(status, [&] { qualifier = _sessions.at(url->second)->getQualifier(); });
}

void tConfigSessionManager::deleteSessionForURL(const tCaseInsensitiveWString& url, tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_lock);
  auto found = _sessions.find(url);
  if (found == _sessions.end()) return;
  _urls.erase(found->second.get());
  _sessions.erase(found);
}

void tConfigSessionManager::deleteAllConfigSessions(tStatus2& status) {
  if (status.isFatal()) return;
  std::lock_guard hold(_lock);
  _urls.clear();
  _sessions.clear();
}

// ---- rosette channel names

tDefaultRosetteChannelNamesCache& tDefaultRosetteChannelNamesCache::getInstance() { return rosetteNames; }

void tDefaultRosetteChannelNamesCache::getRosetteName(tCaseInsensitiveWString& name, tStatus2& status) {
  if (status.isFatal()) return;
  if (_callback) return _callback->getString(kRosetteNameIndex, name, status);
  guardClientCall(status, [&] { name = tCaseInsensitiveWString(kRosetteName); });
}

void tDefaultRosetteChannelNamesCache::getStrainGageChannelName(std::uint32_t gage,
                                                                tCaseInsensitiveWString& name,
                                                                tStatus2& status) {
  if (status.isNotFatal()) {
    if (_callback)
      _callback->getString(kGageNameIndex, name, status);
    else
      guardClientCall(status, [&] { name = tCaseInsensitiveWString(kGageName); });
  }
  if (gage >= std::size(kGageSuffixes)) {
    if (status.isNotFatal()) raise(status, kErrorInvalidArgument);
    return;
  }
  guardClientCall(status, [&] {
    std::u16string text(name.view());
    text.push_back(kGageSuffixes[gage]);
    name = tCaseInsensitiveWString(std::move(text));
  });
}

void tDefaultRosetteChannelNamesCache::getRosetteMeasurementChannelName(std::uint32_t measurementType,
                                                                        tCaseInsensitiveWString& name,
                                                                        tStatus2& status) {
  if (status.isFatal()) return;
  if (measurementType < kRosettePrincipalStrain1 || measurementType > kRosetteMaximumShearStrainAngle) {
    static constexpr std::int32_t kMeasurementTypes[] = {
        kRosettePrincipalStrain1,   kRosettePrincipalStrain2,       kRosettePrincipalStrainAngle,
        kRosetteCartesianStrainX,   kRosetteCartesianStrainY,       kRosetteCartesianShearStrainXY,
        kRosetteMaximumShearStrain, kRosetteMaximumShearStrainAngle};
    using nQWKVRF100::tEnumProperty;
    return raise(status, kErrorInvalidArgument,
                 {{kUsageAttribute, nQWKVRF100::tPropertyID{kAttrRosetteMeasurementType}},
                  {kUsageRequestedValue,
                   tEnumProperty(kAttrRosetteMeasurementType, static_cast<std::int32_t>(measurementType))},
                  {kUsageAllowedValues, tEnumProperty(kAttrRosetteMeasurementType, kMeasurementTypes)}});
  }
  const std::uint32_t position = measurementType - kRosettePrincipalStrain1;
  if (_callback) return _callback->getString(kFirstMeasurementNameIndex + position, name, status);
  guardClientCall(status, [&] { name = tCaseInsensitiveWString(kMeasurementNames[position]); });
}

// ---- switch configuration

std::uint32_t isSwitchConfigurationDirty() { return switchConfigurationDirty.load(); }

void setSwitchDirtyBit(tStatus2& status) {
  if (status.isNotFatal()) switchConfigurationDirty.store(1);
}

void clearSwitchDirtyBit() { switchConfigurationDirty.store(0); }

// ---- start-up

[[gnu::section(".text.startup")]] void startUpProcessRegistries() {
  tCalHandleSyncManager::initialize();
  tConfigSessionManager::initialize();
  switchConfigurationDirty.store(1);
  tIOControlInfoManager::startUp();
}

void shutDownProcessRegistries() {
  tIOControlInfoManager::shutDown();
  resetQueryChangeStamps();
  tVigilStatusChecker::reset();
  rosetteNames.setLocalizedStringCallback(nullptr);
  tConfigSessionManager::destroy();
  tCalHandleSyncManager::destroy();
}

}  // namespace nQWMSAI100
