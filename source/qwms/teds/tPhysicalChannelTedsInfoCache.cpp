/*
 * Keeps TEDS bitstreams for physical channels in memory, in front of those stored in the hardware
 * configuration, until they are saved or dropped. A cache serves either a host, through the
 * process-wide configuration, or one store, through a configuration of its own. Operations that
 * read, set, clear, forget or save first bring the entries in line with renamed and removed
 * devices, then look in `_entries`; the reading ones fall back on the configuration. The manager
 * maps hosts and stores to caches and holds its lock around their use, as the caches do no locking
 * themselves.
 */
#include "qwms/teds/tPhysicalChannelTedsInfoCache.h"

#include <algorithm>
#include <utility>

#include "qwkvra/status/attributeAccess.h"
#include "qwkvra/status/lists.h"
#include "qwkvra/status/store.h"
#include "qwkvra/usages/deviceSettings.h"
#include "qwkvra/usages/general.h"
#include "qwmarlet/raise.h"
#include "qwms/hardware/tvcConfigInstance.h"
#include "qwms/zys/zysStore.h"
#include "qwmuck/parseUtilities.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zys/interfaces.h"

namespace nQWMS100 {

namespace {

using nQWKVRF100::merge;
using nQWKVRF100::raise;
using nQWMUCK100::parseNameToComponentsW;

/// The usage under which a vanished channel is named.
constexpr auto kUsageVanishedChannel = kUsageVanishedPhysicalChannel;

void raiseNoTeds(tStatus2& status, const tCaseInsensitiveWString& channel) {
  raise(status, kErrorChannelHasNoDataSheet, {{kUsagePhysicalChannel, channel}});
}

void raiseVanished(tStatus2& status, const tCaseInsensitiveWString& channel) {
  raise(status, kErrorPhysicalChannelNotOnDevice, {{kUsageVanishedChannel, channel}});
}

/// The local machine has one key, whatever name the caller used for it.
tCaseInsensitiveWString hostKey(std::u16string_view host, const tStatus2& status) {
  return isHostLocal(host, status) ? tCaseInsensitiveWString() : tCaseInsensitiveWString(host);
}

/// What the hardware configuration holds for the channel: `found` 0 when it holds nothing or cannot be
/// read.
std::uint32_t readStoredTeds(nQWTVC100::tTVCConfiguration* configuration,
                             const tCaseInsensitiveWString& channel, tTedsBitstream& bitstream,
                             std::uint32_t& alternateLayout, std::uint32_t& isVirtual) {
  // Errors stay in this local status, so to the callers a configuration that cannot be read looks
  // like one without TEDS for the channel.
  tStatus2 reading;
  if (!configuration) return 0;
  std::uint32_t found = 0;
  configuration->getTEDSConfiguration().getTEDSSensorBitstream(channel, found, bitstream, alternateLayout,
                                                               reading);
  if (reading.isFatal() || found != 1) return 0;
  isVirtual = configuration->getTEDSConfiguration().getIsVirtualTEDS(channel, reading);
  return reading.isFatal() ? 0 : 1;
}

}  // namespace

// ---- one cache

tPhysicalChannelTedsInfoCache::tPhysicalChannelTedsInfoCache(std::u16string host) : _host(std::move(host)) {
  // Asking once here takes up the current change number, so that later operations compare against
  // the state at construction. A failure is dropped, because each operation asks for the
  // configuration again and reports its own errors.
  tStatus2 priming;
  if (auto* configuration = _configuration(priming))
    configuration->isZYSConfigurationChanged(_changeNumber, priming);
}

tPhysicalChannelTedsInfoCache::tPhysicalChannelTedsInfoCache(nZYS::IzysStorage* store, std::u16string host)
    : _host(std::move(host)), _store(store) {
  // Paired with the release in the destructor: the store stays alive as long as the cache that is
  // bound to it.
  if (_store) _store->addRef();
  tStatus2 priming;
  if (auto* configuration = _configuration(priming))
    configuration->isZYSConfigurationChanged(_changeNumber, priming);
}

tPhysicalChannelTedsInfoCache::~tPhysicalChannelTedsInfoCache() {
  tStatus2 ending;
  // Only the configuration made for the store is finalized; the process-wide one is not this
  // cache's to end. It was built on the store, so it goes before the store's reference is
  // released.
  if (_ownConfiguration) nQWTVC100::tTVCConfiguration::finalize(_ownConfiguration, ending);
  if (_store) _store->release();
}

// A host cache asks for the shared instance on every call and keeps no pointer to it. A store
// cache makes its configuration on first use and keeps it; if that yields null, the next call
// tries again. A status that is already fatal gives null, so callers that test the pointer cover
// that case too.
nQWTVC100::tTVCConfiguration* tPhysicalChannelTedsInfoCache::_configuration(tStatus2& status) {
  if (status.isFatal()) return nullptr;
  if (!_store) return nQWMSAI100::getTVCConfigInstanceNoDelay(_host, status);
  if (!_ownConfiguration) _ownConfiguration = nQWTVC100::tTVCConfiguration::initialize4(_store, status);
  return _ownConfiguration;
}

// Does nothing while the change number stands. Otherwise it looks up each entry's device by GUID,
// which still finds a renamed device: an entry under Dev1/ai0 whose device is now called Dev2
// moves to Dev2/ai0. Entries with an unknown GUID are dropped, and `removed` gets their names only
// when no device carries the former name any more.
void tPhysicalChannelTedsInfoCache::_updateForConfigurationChanges(
    std::vector<tCaseInsensitiveWString>& removed, tStatus2& status) {
  nQWTVC100::tTVCConfiguration* configuration = _configuration(status);
  if (!configuration || status.isFatal()) return;
  if (configuration->isZYSConfigurationChanged(_changeNumber, status) == 0 || status.isFatal()) return;
  nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
  std::vector<tCaseInsensitiveWString> gone;
  std::vector<std::pair<tCaseInsensitiveWString, tCaseInsensitiveWString>> moves;
  for (const auto& [channel, entry] : _entries) {
    tStatus2 asking;
    tCaseInsensitiveWString device;
    devices.getDeviceIdentifier(entry.device, device, asking);
    if (asking.isNotFatal()) {
      tCaseInsensitiveWString now(device.str() + u"/" + entry.channelPart.str());
      if (!(now == channel)) moves.emplace_back(channel, std::move(now));
      continue;
    }
    // Any other error ends the update with `_entries` untouched, since the loop only collects what
    // is to be moved or erased.
    if (asking.code != static_cast<std::int32_t>(nZYS::kUnknownObject)) return merge(status, asking);
    gone.push_back(channel);
    // The GUID is gone, but a different device may have taken over the name. In that case the old
    // entry is dropped without being listed in `removed`, and the caller's request goes on against
    // the new device.
    tCaseInsensitiveWString formerDevice, part;
    parseNameToComponentsW(channel, formerDevice, part, status);
    tStatus2 looking;
    devices.getDeviceGuidByDeviceIdentifier(formerDevice, looking);
    // Not finding the device is an expected answer here and no failure of the update; other fatal
    // errors are passed on.
    if (looking.code == kErrorDeviceNotFound)
      removed.push_back(channel);
    else if (looking.isFatal())
      merge(status, looking);
  }
  // Erased after the loop, because erasing inside it would invalidate the iterator it runs on.
  for (const tCaseInsensitiveWString& channel : gone) _entries.erase(channel);
  // All moving entries leave before any arrives: two devices that swap names keep both.
  std::vector<std::pair<tCaseInsensitiveWString, tPhysicalChannelTedsInfo>> moving;
  for (auto& [from, to] : moves) {
    // The search succeeds: each name was taken from `_entries` above, and an entry lands in either
    // `gone` or `moves`, not in both.
    auto found = _entries.find(from);
    moving.emplace_back(std::move(to), std::move(found->second));
    _entries.erase(found);
  }
  // An entry that still stands under the target name is replaced by the one that moves in.
  for (auto& [to, entry] : moving) _entries.insert_or_assign(std::move(to), std::move(entry));
}

// Raises an error only when the requested channel itself has vanished; the removal of other
// channels goes unreported. Since the update has erased the entry by then, a vanished channel is
// reported this way once, and later calls treat it like one that was never cached.
void tPhysicalChannelTedsInfoCache::_updateAndCheck(const tCaseInsensitiveWString& channel,
                                                    tStatus2& status) {
  std::vector<tCaseInsensitiveWString> removed;
  _updateForConfigurationChanges(removed, status);
  if (status.isFatal()) return;
  if (std::find(removed.begin(), removed.end(), channel) != removed.end()) raiseVanished(status, channel);
}

// Splits a name such as Dev1/ai0 into device and channel part and stores the part together with
// the device's GUID. These two are what the update needs to rebuild the name after a rename, so no
// entry is made for a device that cannot be found.
void tPhysicalChannelTedsInfoCache::_createChannelInfo(const tCaseInsensitiveWString& channel,
                                                       const tTedsBitstream& bitstream,
                                                       std::uint32_t alternateLayout, std::uint32_t isVirtual,
                                                       tStatus2& status) {
  nQWTVC100::tTVCConfiguration* configuration = _configuration(status);
  if (!configuration) return;
  tCaseInsensitiveWString device, part;
  parseNameToComponentsW(channel, device, part, status);
  // A separate copy, so that the plain device-not-found error can be replaced by one that names
  // the channel. It starts from `status`, which carries a parse failure along to the tests below.
  tStatus2 looking = status;
  const tSSGUID guid =
      configuration->getDeviceConfiguration().getDeviceGuidByDeviceIdentifier(device, looking);
  if (looking.code == kErrorDeviceNotFound) return raiseVanished(status, channel);
  if (looking.isFatal()) return merge(status, looking);
  if (status.isFatal()) return;
  _entries.insert_or_assign(channel,
                            tPhysicalChannelTedsInfo{part, bitstream, alternateLayout, isVirtual, guid});
}

// Changes memory only; the configuration is written by saveTeds. An existing entry keeps its
// channel part and GUID, while a new one needs the device lookup in _createChannelInfo. An empty
// bitstream is accepted and has the same effect as clearing the channel.
void tPhysicalChannelTedsInfoCache::setTedsBitstream(const tCaseInsensitiveWString& channel,
                                                     const tTedsBitstream& bitstream,
                                                     std::uint32_t alternateLayout, std::uint32_t isVirtual,
                                                     tStatus2& status) {
  _updateAndCheck(channel, status);
  if (status.isFatal()) return;
  auto found = _entries.find(channel);
  if (found == _entries.end())
    return _createChannelInfo(channel, bitstream, alternateLayout, isVirtual, status);
  found->second.bitstream = bitstream;
  found->second.alternateLayout = alternateLayout;
  found->second.isVirtual = isVirtual;
}

// What is read from the configuration is not put into `_entries`. The next call therefore reads it
// afresh, and a save of all entries does not write back values that were merely looked at.
void tPhysicalChannelTedsInfoCache::getTedsBitstream(const tCaseInsensitiveWString& channel,
                                                     tTedsBitstream& bitstream,
                                                     std::uint32_t& alternateLayout, std::uint32_t& isVirtual,
                                                     tStatus2& status) {
  _updateAndCheck(channel, status);
  if (status.isFatal()) return;
  auto found = _entries.find(channel);
  if (found != _entries.end()) {
    // An entry with an empty bitstream stands for a cleared channel. It has to end the search
    // here, or the stored TEDS would show through before the clearing is saved.
    if (found->second.bitstream.empty()) return raiseNoTeds(status, channel);
    bitstream = found->second.bitstream;
    alternateLayout = found->second.alternateLayout;
    isVirtual = found->second.isVirtual;
    return;
  }
  tStatus2 reaching;
  if (readStoredTeds(_configuration(reaching), channel, bitstream, alternateLayout, isVirtual) == 1) return;
  // The failed read may already have put something into the caller's bitstream.
  bitstream.clear();
  raiseNoTeds(status, channel);
}

// Empties the bitstream but keeps the entry, because without an entry the stored TEDS would be
// read again. A channel that is not cached gets an empty entry for the same reason, which requires
// its device to exist; if it does not, _createChannelInfo reports the channel as vanished.
void tPhysicalChannelTedsInfoCache::clearTeds(const tCaseInsensitiveWString& channel, tStatus2& status) {
  std::vector<tCaseInsensitiveWString> removed;
  _updateForConfigurationChanges(removed, status);
  if (status.isFatal()) return;
  auto found = _entries.find(channel);
  if (found != _entries.end()) return found->second.bitstream.clear();
  _createChannelInfo(channel, {}, 0, 1, status);
}

// In contrast to clearTeds, this removes the entry itself, so the next read shows what the
// configuration holds. A channel without an entry is no error.
void tPhysicalChannelTedsInfoCache::forgetChannel(const tCaseInsensitiveWString& channel, tStatus2& status) {
  std::vector<tCaseInsensitiveWString> removed;
  _updateForConfigurationChanges(removed, status);
  if (status.isNotFatal()) _entries.erase(channel);
}

// Searches in the same order as getTedsBitstream, but a channel without TEDS gives 0 and no error,
// with `templateID` left as it was. A vanished channel still raises one.
std::uint32_t tPhysicalChannelTedsInfoCache::isTedsConfigured(const tCaseInsensitiveWString& channel,
                                                              std::uint32_t& templateID, tStatus2& status) {
  _updateAndCheck(channel, status);
  if (status.isFatal()) return 0;
  auto found = _entries.find(channel);
  if (found != _entries.end()) {
    if (found->second.bitstream.empty()) return 0;
    templateID = getFirstTedsTemplateID(found->second.bitstream);
    return 1;
  }
  tTedsBitstream bitstream;
  std::uint32_t alternateLayout = 0, isVirtual = 0;
  tStatus2 reaching;
  if (readStoredTeds(_configuration(reaching), channel, bitstream, alternateLayout, isVirtual) != 1) return 0;
  templateID = getFirstTedsTemplateID(bitstream);
  return 1;
}

void tPhysicalChannelTedsInfoCache::_writeChannelInfo(const tCaseInsensitiveWString& channel,
                                                      const tPhysicalChannelTedsInfo& entry,
                                                      tStatus2& status) {
  nQWTVC100::tTVCConfiguration* configuration = _configuration(status);
  if (!configuration) return;
  nQWTVC100::tTEDSConfiguration& teds = configuration->getTEDSConfiguration();
  {
    // Failures of the lookup are kept out of the caller's status, since a channel saved for the
    // first time is not expected to be known yet.
    tStatus2 asking;
    tSSGUID carrier{};
    std::uint32_t index = 0;
    teds.getTEDSCarrierAndChannelFromPhysicalChannel(channel, carrier, index, asking);
    // A null carrier means that the configuration has no sensor record for the channel. The record
    // is added first, so that the bitstream, the virtual flag and the display name set below have
    // something to belong to.
    if (carrier.isNull()) {
      tSSGUID sensor{};
      teds.addTEDSSensorInfo(carrier, channel, index, sensor, asking);
    }
  }
  teds.setTEDSSensorBitstream(channel, entry.bitstream, entry.alternateLayout, status);
  teds.setIsVirtualTEDS(channel, entry.isVirtual, status);
  teds.setTEDSSensorDisplayName(channel, status);
}

// Removes a channel's TEDS from the configuration according to the stored virtual flag, not the
// one in the cache entry. A virtual channel loses its whole sensor record; any other keeps the
// record with an empty bitstream.
void tPhysicalChannelTedsInfoCache::_unconfigureChannel(const tCaseInsensitiveWString& channel,
                                                        tStatus2& status) {
  nQWTVC100::tTVCConfiguration* configuration = _configuration(status);
  if (!configuration) return;
  nQWTVC100::tTEDSConfiguration& teds = configuration->getTEDSConfiguration();
  tTedsBitstream stored;
  std::uint32_t found = 0, alternateLayout = 0;
  {
    tStatus2 reading;
    teds.getTEDSSensorBitstream(channel, found, stored, alternateLayout, reading);
    // Nothing is stored or it cannot be read, so there is nothing to take away, and clearing such
    // a channel counts as done.
    if (reading.isFatal() || found == 0) return;
  }
  tStatus2 asking;
  // If the flag cannot be read, the channel is treated as not virtual and its record is kept.
  if (teds.getIsVirtualTEDS(channel, asking) == 1 && asking.isNotFatal())
    return teds.eraseTEDSSensorInfo(channel, status);
  teds.setTEDSSensorBitstream(channel, {}, 0, status);
}

void tPhysicalChannelTedsInfoCache::_saveEntry(const tCaseInsensitiveWString& channel,
                                               const tPhysicalChannelTedsInfo& entry, tStatus2& status) {
  if (entry.bitstream.empty())
    _unconfigureChannel(channel, status);
  else
    _writeChannelInfo(channel, entry, status);
}

// An empty channel name saves all entries. Entries stay in the cache after saving; persistTeds
// drops them itself. Cleared entries are saved as well, by removing their TEDS from the
// configuration.
void tPhysicalChannelTedsInfoCache::saveTeds(const tCaseInsensitiveWString& channel, tStatus2& status) {
  std::vector<tCaseInsensitiveWString> removed;
  _updateForConfigurationChanges(removed, status);
  // Also catches a failed update, because a fatal status yields no configuration.
  if (!_configuration(status)) return;
  if (channel.empty()) {
    for (const auto& [name, entry] : _entries) {
      // Stops at the first fatal error; the entries handled before it have already been written to
      // the configuration.
      if (status.isFatal()) return;
      _saveEntry(name, entry, status);
    }
    return;
  }
  auto found = _entries.find(channel);
  // Only cached entries can be saved, so this is raised even when the configuration itself holds
  // TEDS for the channel.
  if (found == _entries.end()) return raiseNoTeds(status, channel);
  _saveEntry(found->first, found->second, status);
}

void tPhysicalChannelTedsInfoCache::dropEntries(const tCaseInsensitiveWString& channel) {
  if (channel.empty())
    _entries.clear();
  else
    _entries.erase(channel);
}

// ---- the manager

namespace {

// Not a function-local static: exit handlers would destroy that before the library's shut-down, releasing
// stores and configurations into libraries that are already gone.
tPhysicalChannelTedsInfoManager* gManager = nullptr;

}  // namespace

// Valid only between startUp and shutDown, as it dereferences the pointer that they set and reset.
tPhysicalChannelTedsInfoManager& tPhysicalChannelTedsInfoManager::getInstanceRef() { return *gManager; }

[[gnu::section(".text.startup")]] void tPhysicalChannelTedsInfoManager::startUp() {
  // A repeated call keeps the existing manager and its unsaved entries.
  if (!gManager) gManager = new tPhysicalChannelTedsInfoManager;
}

void tPhysicalChannelTedsInfoManager::shutDown() {
  if (!gManager) return;
  // clear takes the lock and gives it back before the manager, to which the lock belongs, is
  // deleted.
  gManager->clear();
  delete gManager;
  gManager = nullptr;
}

// Takes no lock: the caller must hold it for as long as it uses the returned pointer, because
// revertTedsChanges and clear destroy caches. The cache for a host is made on first use.
tPhysicalChannelTedsInfoCache* tPhysicalChannelTedsInfoManager::getCacheForHost(std::u16string_view host,
                                                                                tStatus2& status) {
  if (status.isFatal()) return nullptr;
  tCaseInsensitiveWString key = hostKey(host, status);
  auto found = _hosts.find(key);
  if (found == _hosts.end()) {
    // Made before the emplace, which moves `key` away.
    auto made = std::make_unique<tPhysicalChannelTedsInfoCache>(key.str());
    found = _hosts.emplace(std::move(key), std::move(made)).first;
  }
  return found->second.get();
}

// Caches are found by the store's address. As each cache holds a reference to its store, that
// address cannot come to mean another store while the entry exists. With `create` false a missing
// cache gives null without an error, which persistTeds uses to learn that nothing is pending.
tPhysicalChannelTedsInfoCache* tPhysicalChannelTedsInfoManager::_cacheForStore(nZYS::IzysStorage* store,
                                                                               bool create,
                                                                               tStatus2& status) {
  if (status.isFatal() || !store) return nullptr;
  auto found = _stores.find(store);
  if (found != _stores.end()) return found->second.get();
  if (!create) return nullptr;
  std::u16string location;
  getZYSStorageURLText(store, location, status);
  if (status.isFatal()) return nullptr;
  // The local machine is written as an empty host, the same form that hostKey gives to the host
  // caches.
  if (isHostLocal(location, status)) location.clear();
  auto made = std::make_unique<tPhysicalChannelTedsInfoCache>(store, std::move(location));
  return _stores.emplace(store, std::move(made)).first->second.get();
}

void tPhysicalChannelTedsInfoManager::setTedsBitstream(std::u16string_view host,
                                                       const tCaseInsensitiveWString& channel,
                                                       const tTedsBitstream& bitstream,
                                                       std::uint32_t alternateLayout, std::uint32_t isVirtual,
                                                       tStatus2& status) {
  tLock held = lock();
  if (auto* cache = getCacheForHost(host, status))
    cache->setTedsBitstream(channel, bitstream, alternateLayout, isVirtual, status);
}

// Goes into the store's own cache, apart from the host caches; the operations that take a host do
// not look there.
void tPhysicalChannelTedsInfoManager::setTedsBitstreamForStore(nZYS::IzysStorage* store,
                                                               const tCaseInsensitiveWString& channel,
                                                               const tTedsBitstream& bitstream,
                                                               std::uint32_t alternateLayout,
                                                               std::uint32_t isVirtual, tStatus2& status) {
  tLock held = lock();
  if (auto* cache = _cacheForStore(store, true, status))
    cache->setTedsBitstream(channel, bitstream, alternateLayout, isVirtual, status);
}

void tPhysicalChannelTedsInfoManager::getTedsBitstream(std::u16string_view host,
                                                       const tCaseInsensitiveWString& channel,
                                                       tTedsBitstream& bitstream,
                                                       std::uint32_t& alternateLayout,
                                                       std::uint32_t& isVirtual, tStatus2& status) {
  tLock held = lock();
  if (auto* cache = getCacheForHost(host, status))
    cache->getTedsBitstream(channel, bitstream, alternateLayout, isVirtual, status);
}

void tPhysicalChannelTedsInfoManager::clearTeds(std::u16string_view host,
                                                const tCaseInsensitiveWString& channel, tStatus2& status) {
  tLock held = lock();
  if (auto* cache = getCacheForHost(host, status)) cache->clearTeds(channel, status);
}

std::uint32_t tPhysicalChannelTedsInfoManager::isTedsConfigured(std::u16string_view host,
                                                                const tCaseInsensitiveWString& channel,
                                                                std::uint32_t& templateID, tStatus2& status) {
  tLock held = lock();
  auto* cache = getCacheForHost(host, status);
  const std::uint32_t configured = cache ? cache->isTedsConfigured(channel, templateID, status) : 0;
  return status.isFatal() ? 0 : configured;
}

void tPhysicalChannelTedsInfoManager::saveTeds(std::u16string_view host,
                                               const tCaseInsensitiveWString& channel, tStatus2& status) {
  tLock held = lock();
  if (auto* cache = getCacheForHost(host, status)) cache->saveTeds(channel, status);
}

void tPhysicalChannelTedsInfoManager::persistTeds(nZYS::IzysStorage* store,
                                                  const tCaseInsensitiveWString& channel, tStatus2& status) {
  tLock held = lock();
  if (status.isFatal() || !store) return;
  auto* cache = _cacheForStore(store, false, status);
  // No cache means that nothing was set for this store. Saving everything is then trivially done,
  // while a channel asked for by name is an error.
  if (!cache) {
    if (!channel.empty()) raiseNoTeds(status, channel);
    return;
  }
  cache->saveTeds(channel, status);
  // After a failure all entries stay, including those already written, so that a later call can
  // save them again.
  if (status.isFatal()) return;
  // What is written is the store's now; the cache and its hold on the store go with the last entry.
  cache->dropEntries(channel);
  // With ai0 and ai1 pending, saving ai0 alone leaves the cache in place for ai1. Erasing destroys
  // the cache, so `cache` must not be used after this.
  if (cache->empty()) _stores.erase(store);
}

// Drops the host's whole cache, with set and cleared entries alike; the next call makes a new one
// that starts from the configuration. Store caches are not affected.
void tPhysicalChannelTedsInfoManager::revertTedsChanges(std::u16string_view host, tStatus2& status) {
  tLock held = lock();
  if (status.isFatal()) return;
  _hosts.erase(hostKey(host, status));
}

// Works by forgetting the channel's cached entry, so that the next read takes what the
// configuration holds.
void tPhysicalChannelTedsInfoManager::updateHardwareTedsInfo(std::u16string_view host,
                                                             const tCaseInsensitiveWString& channel,
                                                             tStatus2& status) {
  tLock held = lock();
  if (auto* cache = getCacheForHost(host, status)) cache->forgetChannel(channel, status);
}

// Discards everything that has not been saved. The cache destructors finalize configurations and
// release stores, so the libraries behind them must still be running.
void tPhysicalChannelTedsInfoManager::clear() {
  tLock held = lock();
  _hosts.clear();
  _stores.clear();
}

}  // namespace nQWMS100
