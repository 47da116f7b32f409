#include "simdevice/experts/channelReservations.h"

#include <algorithm>
#include <mutex>
#include <new>

#include "qwkvra/status/general.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"
#include "qwmel/interfaces/iPrimitiveSettingsManager.h"
#include "qwmel/interfaces/iTaskFacade.h"

namespace nQWSIMDEV100 {

using nQWKVRF100::raise;

namespace {

/// A physical channel of a device.
struct tDeviceChannel {
  tSSGUID device;
  tCaseInsensitiveWString channel;
  friend bool operator==(const tDeviceChannel&, const tDeviceChannel&) = default;
};

/// A terminal that an export drives, with the signal that drives it. Two exports clash on the terminal
/// alone, whichever signals they drive it with.
struct tDrivenTerminal {
  tCaseInsensitiveWString terminal;
  std::u16string source;
  friend bool operator==(const tDrivenTerminal& one, const tDrivenTerminal& other) {
    return one.terminal == other.terminal;
  }
};

/// What the holders of one kind hold: each key on a host held by one holder, an expert of the task
/// `owner`, whose name is `task`. The experts of one task may share a key.
template <class tKey>
class tHolds {
 public:
  struct tRow {
    /// A far host's copy of a store names its devices as this host's does: the host tells them apart.
    tCaseInsensitiveWString host;
    tKey key;
    const void* holder = nullptr;
    const void* owner = nullptr;
    std::u16string task;
  };

  /// Calls `onTaken` with the index of the first of `keys` that another owner holds and with that owner's
  /// task name, and then changes nothing; otherwise, with `take`, `keys` replace what `holder` held.
  template <class tOnTaken>
  void hold(const void* holder, const void* owner, std::u16string_view host, const std::vector<tKey>& keys,
            std::u16string_view task, bool take, tStatus2& status, tOnTaken onTaken) {
    if (status.isFatal()) return;
    const tCaseInsensitiveWString where(host);
    std::lock_guard guard(_lock);
    for (std::size_t index = 0; index < keys.size(); ++index) {
      const auto other = std::find_if(_rows.begin(), _rows.end(), [&](const tRow& row) {
        return row.owner != owner && row.key == keys[index] && row.host == where;
      });
      if (other != _rows.end()) return onTaken(index, other->task);
    }
    if (!take) return;
    try {
      std::vector<tRow> rows;
      rows.reserve(_rows.size() + keys.size());
      for (const tRow& row : _rows)
        if (row.holder != holder) rows.push_back(row);
      for (const tKey& key : keys)
        rows.push_back(
            {.host = where, .key = key, .holder = holder, .owner = owner, .task = std::u16string(task)});
      _rows.swap(rows);
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
    }
  }

  /// Whether a row of this host satisfies `match`; `found` is then a copy of the first.
  template <class tMatch>
  bool find(tMatch match, tRow& found) {
    std::lock_guard guard(_lock);
    const auto row = std::find_if(_rows.begin(), _rows.end(),
                                  [&](const tRow& row) { return row.host.empty() && match(row.key); });
    if (row == _rows.end()) return false;
    found = *row;
    return true;
  }

  void release(const void* holder) {
    std::lock_guard guard(_lock);
    std::erase_if(_rows, [&](const tRow& row) { return row.holder == holder; });
  }

 private:
  std::mutex _lock;
  std::vector<tRow> _rows;
};

// Each built on first use, so that it depends on no order of start-up.
tHolds<tDeviceChannel>& heldChannels() {
  static tHolds<tDeviceChannel> table;
  return table;
}
tHolds<tDrivenTerminal>& heldTerminals() {
  static tHolds<tDrivenTerminal> table;
  return table;
}
tHolds<tCaseInsensitiveWString>& heldSwitchChannels() {
  static tHolds<tCaseInsensitiveWString> table;
  return table;
}
tHolds<tSSGUID>& heldTimers() {
  static tHolds<tSSGUID> table;
  return table;
}

}  // namespace

void describeHoldingTask(nQWMEL200::iTaskFacade* facade, std::u16string& task, std::u16string& host) {
  tStatus2 naming;
  if (auto* described = dynamic_cast<nQWMEL200::iDescriptivePrimitiveSettingsManager*>(facade)) {
    described->getName(task, naming);
    if (described->isRemote(naming)) described->getRemoteHostName(host, naming);
  }
}

void reservePhysicalChannels(const void* holder, std::u16string_view host, const tSSGUID& device,
                             const std::vector<tCaseInsensitiveWString>& channels, std::u16string_view task,
                             tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tDeviceChannel> keys;
  try {
    for (const tCaseInsensitiveWString& channel : channels) keys.push_back({device, channel});
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  heldChannels().hold(
      holder, holder, host, keys, task, true, status, [&](std::size_t index, const std::u16string& other) {
        raise(
            status, kErrorPhysicalChannelReservedByAnotherTask,
            {{kUsagePhysicalChannel, channels[index].view()}, {kUsageTaskName, std::u16string_view{other}}});
      });
}

void releasePhysicalChannels(const void* holder) { heldChannels().release(holder); }

void reserveSwitchChannels(const void* holder, const std::vector<tCaseInsensitiveWString>& channels,
                           std::u16string_view task, tStatus2& status) {
  heldSwitchChannels().hold(
      holder, holder, u"", channels, task, true, status, [&](std::size_t index, const std::u16string& other) {
        raise(
            status, kErrorPhysicalChannelReservedByAnotherTask,
            {{kUsagePhysicalChannel, channels[index].view()}, {kUsageTaskName, std::u16string_view{other}}});
      });
}

void releaseSwitchChannels(const void* holder) { heldSwitchChannels().release(holder); }

void reserveExportTerminals(const void* holder, const void* owner, std::u16string_view host,
                            const std::vector<tExportTerminal>& terminals, std::u16string_view task,
                            tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tDrivenTerminal> keys;
  try {
    for (const tExportTerminal& terminal : terminals) keys.push_back({terminal.terminal, terminal.source});
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  heldTerminals().hold(holder, owner, host, keys, task, true, status,
                       [&](std::size_t index, const std::u16string& other) {
                         raise(status, kErrorPhysicalChannelReservedByAnotherTask,
                               {{kUsageTerminal, std::u16string_view{terminals[index].named}},
                                {kUsageAttribute, nQWKVRF100::tPropertyID{terminals[index].exports}},
                                {kUsageTaskName, std::u16string_view{other}}});
                       });
}

void releaseExportTerminals(const void* holder) { heldTerminals().release(holder); }

bool findExportInto(std::u16string_view terminal, std::u16string& source) {
  if (terminal.starts_with(u'/')) terminal.remove_prefix(1);
  const tCaseInsensitiveWString wanted(terminal);
  tHolds<tDrivenTerminal>::tRow held;
  if (!heldTerminals().find([&](const tDrivenTerminal& key) { return key.terminal == wanted; }, held))
    return false;
  source = held.key.source;
  return true;
}

void holdWatchdogTimer(const void* holder, std::u16string_view host, const tSSGUID& device,
                       std::u16string_view deviceName, std::u16string_view task, bool take,
                       tStatus2& status) {
  if (status.isFatal()) return;
  std::vector<tSSGUID> keys;
  try {
    keys.push_back(device);
  } catch (const std::bad_alloc&) {
    return raise(status, kErrorOutOfMemory);
  }
  heldTimers().hold(holder, holder, host, keys, task, take, status,
                    [&](std::size_t, const std::u16string& other) {
                      raise(status, kErrorPhysicalChannelReservedByAnotherTask,
                            {{kUsageDevice, deviceName}, {kUsageTaskName, std::u16string_view{other}}});
                    });
}

void releaseWatchdogTimer(const void* holder) { heldTimers().release(holder); }

bool findTaskHoldingDevice(const tSSGUID& device, std::u16string& task, std::u16string& channel) {
  tHolds<tDeviceChannel>::tRow held;
  if (heldChannels().find([&](const tDeviceChannel& key) { return key.device == device; }, held)) {
    task = held.task;
    channel = held.key.channel.str();
    return true;
  }
  tHolds<tSSGUID>::tRow timer;
  if (!heldTimers().find([&](const tSSGUID& key) { return key == device; }, timer)) return false;
  task = timer.task;
  channel.clear();
  return true;
}

}  // namespace nQWSIMDEV100
