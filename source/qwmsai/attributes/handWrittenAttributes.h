#pragma once

/// The attributes whose value is computed rather than held by one attribute object: the task's name,
/// channels and devices, the physical channels of a channel, the fields of saved tasks and saved global
/// channels, the attributes that a running task may change, and three small functions that the device
/// and physical-channel attributes share. Each accessor is named `get` or `set` and the attribute ID, takes
/// the status last and does nothing when it already holds an error. No lock is taken.

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

class tTask;

using tNameList = std::list<tCaseInsensitiveWString>;

// ---- the task

/// The name of the task handle.
void get1276(tTask* task, tCaseInsensitiveWString& name, tStatus2& status);
/// The task's channel names in channel order; empty for a task without channels.
void get1273(tTask* task, tNameList& channels, tStatus2& status);
/// The number of the task's channels, whose names the handle keeps in its channel list; 0 for a task
/// without channels.
void get2181(tTask* task, std::uint32_t& count, tStatus2& status);
/// The task's device names; empty for a task that does not name its devices.
void get230E(tTask* task, tNameList& devices, tStatus2& status);
void get29BA(tTask* task, std::uint32_t& count, tStatus2& status);
/// Whether the task's run is over; -89000 for a task that cannot tell.
void get1274(tTask* task, std::uint32_t& done, tStatus2& status);
/// The physical channels of the one named channel (or of the task's only channel): an analog input's own
/// physical-channel attribute, else its device and physical channels ("Dev1/port0/line0, Dev1/port0/line1").
/// -200093 without a name on a task that has not exactly one channel, -200097 for several names; -200452
/// for a task without channels.
void get18F5(tTask* task, const tNameList& channels, tCaseInsensitiveWString& physicalChannels,
             tStatus2& status);
/// The physical units that the data sheet (TEDS) of the channel's sensor gives.
void get21E0(tTask* task, const tCaseInsensitiveWString& channel, tCaseInsensitiveWString& units,
             tStatus2& status);
/// Reads the physical units from the data sheet of the sensor on a physical channel of `host` (empty: this
/// machine). The sensor data-sheet services plug it in; without them no channel has a data sheet.
using tSensorUnitsReader = void (*)(const std::u16string& host,
                                    const tCaseInsensitiveWString& physicalChannel,
                                    tCaseInsensitiveWString& units, tStatus2& status);
void setSensorUnitsReader(tSensorUnitsReader reader);
/// Sets the physical-channel text of the listed channels of a committed task: -200557 while the task
/// runs, -200971 in every other state.
void set18F5(tTask* task, const tNameList& channels, const tCaseInsensitiveWString& physicalChannels,
             tStatus2& status);
/// Whether the one named channel (or the task's only channel) is a global channel of the store: -200093
/// without a name on a task that has not exactly one channel, -200097 for several names, both naming
/// attribute 0x18F5; -200486 for a name that is not a channel of the task.
void get2304(tTask* task, const tNameList& channels, std::uint32_t& value, tStatus2& status);

// ---- saved tasks and global channels, named with "::||::hostname=" for another host's store

/// -200485 for a task that the store does not hold.
void get22CC(const tCaseInsensitiveWString& taskName, tCaseInsensitiveWString& author, tStatus2& status);
/// 1 when the saved task is not locked in the configuration explorer.
void get22CD(const tCaseInsensitiveWString& taskName, std::uint32_t& unlocked, tStatus2& status);
/// 1 when the configuration explorer may delete the saved task.
void get22CE(const tCaseInsensitiveWString& taskName, std::uint32_t& deletable, tStatus2& status);
/// 1 when the task was saved through the programming interface.
void get2307(const tCaseInsensitiveWString& taskName, std::uint32_t& savedFromInterface, tStatus2& status);
/// The same of a global channel; -200882 for a channel that the store does not hold.
void get22D0(const tCaseInsensitiveWString& channelName, tCaseInsensitiveWString& author, tStatus2& status);
void get22D1(const tCaseInsensitiveWString& channelName, std::uint32_t& unlocked, tStatus2& status);
void get22D2(const tCaseInsensitiveWString& channelName, std::uint32_t& deletable, tStatus2& status);
void get2308(const tCaseInsensitiveWString& channelName, std::uint32_t& savedFromInterface, tStatus2& status);

/// Whether the stored task (global channel) of the name, which may carry "::||::hostname=" or
/// "::||::URL=", has an assistant record; 0 for a store that keeps none.
void persistedTaskAssistantBLObPresent(const tCaseInsensitiveWString& qualifiedName, std::uint32_t& present,
                                       tStatus2& status);
void persistedChannelAssistantBLObPresent(const tCaseInsensitiveWString& qualifiedName,
                                          std::uint32_t& present, tStatus2& status);

// ---- shared with the device and physical-channel attributes

/// The attributes that a running task may change; the list is replaced.
void getRuntimeChangeableAttributeList(std::list<std::int32_t>& ids, tStatus2& status);
/// Splits at "::||::hostname=" (the host is the text after it) or else at "::||::URL=" (whose text is
/// dropped); the name is the text before the marker, or the whole text.
void parseHostQualifiedDeviceName(const tCaseInsensitiveWString& qualified, tCaseInsensitiveWString& host,
                                  tCaseInsensitiveWString& name, tStatus2& status);
/// Subtracts the offset from every value, keeps those in 1 to 99998, and sorts them without repeats.
void rebaseEnumValueList(std::vector<std::int32_t>& values, std::int32_t offset, tStatus2& status);
/// Removes the measurement types that the device attributes never report.
void removeReservedMeasurementTypes(std::vector<std::int32_t>& types);
/// The product category of a device class's category code.
std::int32_t mapDeviceCategory(std::int32_t code);

}  // namespace nQWMSAI100
