#include "simdevice/experts/channelReservations.h"

#include <algorithm>
#include <mutex>
#include <new>

#include "qwkvra/status/general.h"
#include "qwkvra/status/tasks.h"
#include "qwkvra/usages.h"
#include "qwmarlet/raise.h"

namespace nQWSIMDEV100 {

using nQWKVRF100::raise;

namespace {

struct tHeldChannel {
  /// A far host's copy of a store names its devices as this host's does: the host tells them apart.
  tCaseInsensitiveWString host;
  tSSGUID device;
  tCaseInsensitiveWString channel;
  const void* holder = nullptr;
  std::u16string task;
};

struct tHeldChannels {
  std::mutex lock;
  std::vector<tHeldChannel> rows;
};

tHeldChannels& heldChannels() {
  // Built on first use, so that it depends on no order of start-up.
  static tHeldChannels table;
  return table;
}

struct tHeldTerminal {
  tCaseInsensitiveWString host;
  tCaseInsensitiveWString terminal;
  const void* holder = nullptr;
  const void* owner = nullptr;
  std::u16string task;
};

struct tHeldTerminals {
  std::mutex lock;
  std::vector<tHeldTerminal> rows;
};

tHeldTerminals& heldTerminals() {
  static tHeldTerminals table;
  return table;
}

}  // namespace

void reservePhysicalChannels(const void* holder, std::u16string_view host, const tSSGUID& device,
                             const std::vector<tCaseInsensitiveWString>& channels, std::u16string_view task,
                             tStatus2& status) {
  if (status.isFatal()) return;
  tHeldChannels& table = heldChannels();
  std::lock_guard guard(table.lock);
  for (const tCaseInsensitiveWString& channel : channels) {
    const auto other = std::find_if(table.rows.begin(), table.rows.end(), [&](const tHeldChannel& row) {
      return row.holder != holder && row.device == device && row.channel == channel &&
             row.host == tCaseInsensitiveWString(host);
    });
    if (other != table.rows.end())
      return raise(
          status, kErrorPhysicalChannelReservedByAnotherTask,
          {{kUsagePhysicalChannel, channel.view()}, {kUsageTaskName, std::u16string_view{other->task}}});
  }
  try {
    std::vector<tHeldChannel> rows;
    rows.reserve(table.rows.size() + channels.size());
    for (const tHeldChannel& row : table.rows)
      if (row.holder != holder) rows.push_back(row);
    for (const tCaseInsensitiveWString& channel : channels)
      rows.push_back({.host = tCaseInsensitiveWString(host),
                      .device = device,
                      .channel = channel,
                      .holder = holder,
                      .task = std::u16string(task)});
    table.rows.swap(rows);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void releasePhysicalChannels(const void* holder) {
  tHeldChannels& table = heldChannels();
  std::lock_guard guard(table.lock);
  std::erase_if(table.rows, [&](const tHeldChannel& row) { return row.holder == holder; });
}

void reserveExportTerminals(const void* holder, const void* owner, std::u16string_view host,
                            const std::vector<tExportTerminal>& terminals, std::u16string_view task,
                            tStatus2& status) {
  if (status.isFatal()) return;
  tHeldTerminals& table = heldTerminals();
  std::lock_guard guard(table.lock);
  for (const tExportTerminal& wanted : terminals) {
    const auto other = std::find_if(table.rows.begin(), table.rows.end(), [&](const tHeldTerminal& row) {
      return row.owner != owner && row.terminal == wanted.terminal &&
             row.host == tCaseInsensitiveWString(host);
    });
    if (other != table.rows.end())
      return raise(status, kErrorPhysicalChannelReservedByAnotherTask,
                   {{kUsageTerminal, std::u16string_view{wanted.named}},
                    {kUsageAttribute, nQWKVRF100::tPropertyID{wanted.exports}},
                    {kUsageTaskName, std::u16string_view{other->task}}});
  }
  try {
    std::vector<tHeldTerminal> rows;
    rows.reserve(table.rows.size() + terminals.size());
    for (const tHeldTerminal& row : table.rows)
      if (row.holder != holder) rows.push_back(row);
    for (const tExportTerminal& wanted : terminals)
      rows.push_back({.host = tCaseInsensitiveWString(host),
                      .terminal = wanted.terminal,
                      .holder = holder,
                      .owner = owner,
                      .task = std::u16string(task)});
    table.rows.swap(rows);
  } catch (const std::bad_alloc&) {
    raise(status, kErrorOutOfMemory);
  }
}

void releaseExportTerminals(const void* holder) {
  tHeldTerminals& table = heldTerminals();
  std::lock_guard guard(table.lock);
  std::erase_if(table.rows, [&](const tHeldTerminal& row) { return row.holder == holder; });
}

}  // namespace nQWSIMDEV100
