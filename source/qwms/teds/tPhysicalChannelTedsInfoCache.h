#pragma once

/// Pending TEDS of physical channels. What clients configure, scan or clear is kept here, per host, until
/// it is saved into the host's hardware configuration or dropped; until then every reader of a channel's
/// TEDS sees the pending state, and a channel without a pending entry reads what the hardware
/// configuration holds. Entries follow their device: a renamed device's entries move to the new names, and
/// those of a removed device go.
///
/// The caches are reached only under the manager's lock. The manager's operations take it themselves;
/// other readers hold a tPhysicalChannelTedsInfoManager::tLock around getCacheForHost and the cache's
/// getTedsBitstream.

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/teds/tedsBitstream.h"
#include "qwosku/types.h"
#include "qwsdxu/tStatus2.h"

namespace nZYS {
class IzysStorage;
}
namespace nQWTVC100 {
class tTVCConfiguration;
}

namespace nQWMS100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// The pending TEDS of one channel.
struct tPhysicalChannelTedsInfo {
  /// The channel name after its device and "/".
  tCaseInsensitiveWString channelPart;
  /// Empty when the channel's TEDS was cleared.
  tTedsBitstream bitstream;
  std::uint32_t alternateLayout = 0;
  /// 1 when the TEDS came from a virtual TEDS file.
  std::uint32_t isVirtual = 0;
  /// The device the channel belonged to when the entry was made.
  tSSGUID device{};
};

/// The pending TEDS of one host, or of one configuration store. Every operation takes the status last and
/// does nothing when it already holds an error.
class tPhysicalChannelTedsInfoCache {
 public:
  /// For a host: works on the host's shared hardware configuration.
  explicit tPhysicalChannelTedsInfoCache(std::u16string host);
  /// For a store: works on a configuration of its own over the store, which it holds a reference to.
  tPhysicalChannelTedsInfoCache(nZYS::IzysStorage* store, std::u16string host);
  virtual ~tPhysicalChannelTedsInfoCache();
  tPhysicalChannelTedsInfoCache(const tPhysicalChannelTedsInfoCache&) = delete;
  tPhysicalChannelTedsInfoCache& operator=(const tPhysicalChannelTedsInfoCache&) = delete;

  /// Replaces the channel's pending TEDS. -200170 when the channel's device is gone.
  void setTedsBitstream(const tCaseInsensitiveWString& channel, const tTedsBitstream& bitstream,
                        std::uint32_t alternateLayout, std::uint32_t isVirtual, tStatus2& status);
  /// The pending TEDS, else the hardware configuration's. -200709 when the channel has none.
  void getTedsBitstream(const tCaseInsensitiveWString& channel, tTedsBitstream& bitstream,
                        std::uint32_t& alternateLayout, std::uint32_t& isVirtual, tStatus2& status);
  /// Marks the channel's TEDS as removed, pending like any other change.
  void clearTeds(const tCaseInsensitiveWString& channel, tStatus2& status);
  /// Drops the channel's pending entry.
  void forgetChannel(const tCaseInsensitiveWString& channel, tStatus2& status);
  /// 1 when the channel has TEDS; `templateID` is then its first template's ID (0 without templates).
  std::uint32_t isTedsConfigured(const tCaseInsensitiveWString& channel, std::uint32_t& templateID,
                                 tStatus2& status);
  /// Writes the channel's pending entry into the hardware configuration (not saving it); the entry stays.
  /// An empty name writes every entry. -200709 for a named channel without an entry.
  void saveTeds(const tCaseInsensitiveWString& channel, tStatus2& status);
  /// Takes the entry of a channel out, or every entry when the name is empty.
  void dropEntries(const tCaseInsensitiveWString& channel);
  bool empty() const { return _entries.empty(); }

 private:
  using tEntries = std::map<tCaseInsensitiveWString, tPhysicalChannelTedsInfo>;

  nQWTVC100::tTVCConfiguration* _configuration(tStatus2& status);
  /// Follows renamed and removed devices; the channels whose device went without a successor are listed.
  void _updateForConfigurationChanges(std::vector<tCaseInsensitiveWString>& removed, tStatus2& status);
  /// The update, and -200170 when it removed the channel.
  void _updateAndCheck(const tCaseInsensitiveWString& channel, tStatus2& status);
  void _createChannelInfo(const tCaseInsensitiveWString& channel, const tTedsBitstream& bitstream,
                          std::uint32_t alternateLayout, std::uint32_t isVirtual, tStatus2& status);
  void _writeChannelInfo(const tCaseInsensitiveWString& channel, const tPhysicalChannelTedsInfo& entry,
                         tStatus2& status);
  void _unconfigureChannel(const tCaseInsensitiveWString& channel, tStatus2& status);
  void _saveEntry(const tCaseInsensitiveWString& channel, const tPhysicalChannelTedsInfo& entry,
                  tStatus2& status);

  std::u16string _host;
  nZYS::IzysStorage* _store = nullptr;
  nQWTVC100::tTVCConfiguration* _ownConfiguration = nullptr;
  std::uint32_t _changeNumber = 0;
  tEntries _entries;
};

/// The process-wide caches: one per host, the local machine under the empty key whatever name a caller
/// uses for it, and one per configuration store for changes made through a store. Thread-safe.
class tPhysicalChannelTedsInfoManager {
 public:
  /// The one manager, between the storage component's start-up and its shut-down.
  static tPhysicalChannelTedsInfoManager& getInstanceRef();
  /// Made at start-up; the shut-down empties it and destroys it before the store library stops, so that
  /// the stores and configurations it holds are given back while their libraries are there.
  static void startUp();
  static void shutDown();

  /// Held around getCacheForHost and the use of the cache it returns.
  using tLock = std::unique_lock<std::mutex>;
  tLock lock() { return tLock(_lock); }
  /// The host's cache, made on first use; the caller holds the lock. Null only when the status holds an
  /// error.
  tPhysicalChannelTedsInfoCache* getCacheForHost(std::u16string_view host, tStatus2& status);

  void setTedsBitstream(std::u16string_view host, const tCaseInsensitiveWString& channel,
                        const tTedsBitstream& bitstream, std::uint32_t alternateLayout,
                        std::uint32_t isVirtual, tStatus2& status);
  /// Kept for that store until persistTeds writes it or clearCaches drops it.
  void setTedsBitstreamForStore(nZYS::IzysStorage* store, const tCaseInsensitiveWString& channel,
                                const tTedsBitstream& bitstream, std::uint32_t alternateLayout,
                                std::uint32_t isVirtual, tStatus2& status);
  void getTedsBitstream(std::u16string_view host, const tCaseInsensitiveWString& channel,
                        tTedsBitstream& bitstream, std::uint32_t& alternateLayout, std::uint32_t& isVirtual,
                        tStatus2& status);
  void clearTeds(std::u16string_view host, const tCaseInsensitiveWString& channel, tStatus2& status);
  std::uint32_t isTedsConfigured(std::u16string_view host, const tCaseInsensitiveWString& channel,
                                 std::uint32_t& templateID, tStatus2& status);
  /// Writes the host's pending entries (all of them for an empty channel) into its hardware configuration.
  void saveTeds(std::u16string_view host, const tCaseInsensitiveWString& channel, tStatus2& status);
  /// Writes what was set for the store (all of it for an empty channel) into a configuration over the
  /// store, and forgets it.
  void persistTeds(nZYS::IzysStorage* store, const tCaseInsensitiveWString& channel, tStatus2& status);
  /// Drops every pending change of the host.
  void revertTedsChanges(std::u16string_view host, tStatus2& status);
  /// Drops the channel's pending entry, so that it reads the hardware configuration again.
  void updateHardwareTedsInfo(std::u16string_view host, const tCaseInsensitiveWString& channel,
                              tStatus2& status);
  /// Drops every cache.
  void clear();

 private:
  tPhysicalChannelTedsInfoManager() = default;
  /// The store's cache, made when `create` is set; null otherwise when there is none.
  tPhysicalChannelTedsInfoCache* _cacheForStore(nZYS::IzysStorage* store, bool create, tStatus2& status);

  std::mutex _lock;
  std::map<tCaseInsensitiveWString, std::unique_ptr<tPhysicalChannelTedsInfoCache>> _hosts;
  std::map<nZYS::IzysStorage*, std::unique_ptr<tPhysicalChannelTedsInfoCache>> _stores;
};

}  // namespace nQWMS100
