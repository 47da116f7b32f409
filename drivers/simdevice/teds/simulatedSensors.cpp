/*
 * Keeps the simulated sensors in one table keyed by device and channel, and makes a sensor the
 * first time a call reaches it. The memory, ROM and register functions go through withSensor,
 * which holds the table's lock while their work runs. The table pointer itself is made and deleted
 * outside that lock, so startSensors has to come before concurrent calls and forgetSensors after
 * the last of them.
 */
#include "simdevice/teds/simulatedSensors.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <source_location>
#include <utility>
#include <vector>

#include "qwkvra/status/deviceSettings.h"
#include "qwkvra/status/general.h"
#include "qwms/teds/tedsBitstream.h"

namespace nQWSIMDEV100 {

namespace {

constexpr const char* kComponent = "simdevice";
constexpr std::uint8_t kFamilies[] = {0x2D, 0x14, 0x23, 0x43};
constexpr std::uint8_t kRegisterFamily = 0x14;

// The default argument is evaluated at the call, so the status records the line that raised the
// code, not this one.
void raiseCode(tStatus2& status, std::int32_t code,
               std::source_location where = std::source_location::current()) {
  status.setCodeByRule(code, kComponent, where.file_name(), where.line(), nullptr);
}

struct tSensor {
  std::array<std::uint8_t, 8> romID{};
  std::vector<std::uint8_t> memory;
  std::array<std::uint8_t, 8> registerBytes{};
  bool locked = false;
};

tSensor makeSensor(const tSSGUID& device, std::uint32_t channel) {
  tSensor sensor;
  // Channel 5 takes entry 1, family 0x14, and so has a register.
  const std::uint8_t family = kFamilies[channel % std::size(kFamilies)];
  sensor.romID[0] = family;
  // The serial number of the memory: the device's and the channel's.
  sensor.romID[1] = static_cast<std::uint8_t>(channel);
  for (std::size_t i = 2; i < 7; ++i) sensor.romID[i] = device.data4[i];
  // Comes last because the CRC covers the seven bytes set above.
  sensor.romID[7] = nQWMS100::oneWireCrc8(sensor.romID.data(), 7);
  sensor.memory.assign(nQWMS100::getTedsMemorySize(family), 0);
  return sensor;
}

struct tSensors {
  std::mutex lock;
  std::map<std::pair<tSSGUID, std::uint32_t>, tSensor> byChannel;
};

/// Made by the library's start and freed by its stop, like the driver's device table.
tSensors* sensorTable = nullptr;

tSensors& sensors() {
  if (!sensorTable) sensorTable = new tSensors;
  return *sensorTable;
}

/// Runs `body` on the channel's sensor under the lock.
template <class Body>
auto withSensor(const tSSGUID& device, std::uint32_t channel, Body body) {
  // The body must not call another function of this file that takes the lock, since std::mutex is
  // not recursive.
  tSensors& all = sensors();
  std::lock_guard guard(all.lock);
  auto found = all.byChannel.find({device, channel});
  // Looks first, so that a sensor is built only for a new key. It stays in the table even if the
  // body then refuses the call.
  if (found == all.byChannel.end())
    found = all.byChannel.emplace(std::pair{device, channel}, makeSensor(device, channel)).first;
  return body(found->second);
}

bool fits(const tSensor& sensor, std::uint32_t byteCount, std::uint32_t memorySize, const void* buffer,
          tStatus2& status) {
  if (status.isFatal()) return false;
  // The caller must state the exact memory size, while the count may be smaller. A null buffer is
  // refused even for a count of 0.
  if (!buffer || memorySize != sensor.memory.size() || byteCount > memorySize)
    return raiseCode(status, kErrorInvalidArgument), false;
  return true;
}

bool hasRegister(const tSensor& sensor, const void* buffer, tStatus2& status) {
  if (status.isFatal()) return false;
  if (!buffer || sensor.romID[0] != kRegisterFamily) return raiseCode(status, kErrorInvalidArgument), false;
  return true;
}

}  // namespace

void readSensorMemory(const tSSGUID& device, std::uint32_t channel, std::uint32_t byteCount,
                      std::uint32_t memorySize, std::uint8_t* buffer, tStatus2& status) {
  withSensor(device, channel, [&](tSensor& sensor) {
    if (fits(sensor, byteCount, memorySize, buffer, status))
      std::copy_n(sensor.memory.begin(), byteCount, buffer);
  });
}

void writeSensorMemory(const tSSGUID& device, std::uint32_t channel, std::uint32_t byteCount,
                       std::uint32_t memorySize, const std::uint8_t* buffer, tStatus2& status) {
  withSensor(device, channel, [&](tSensor& sensor) {
    // Copies from the first byte on; a shorter write leaves the rest of the memory as it was.
    if (fits(sensor, byteCount, memorySize, buffer, status))
      std::copy_n(buffer, byteCount, sensor.memory.begin());
  });
}

void readSensorRomID(const tSSGUID& device, std::uint32_t channel, std::uint8_t* romID, tStatus2& status) {
  if (status.isFatal()) return;
  if (!romID) return raiseCode(status, kErrorInvalidArgument);
  // The caller's buffer must hold eight bytes, as no size is passed.
  withSensor(device, channel,
             [&](tSensor& sensor) { std::copy(sensor.romID.begin(), sensor.romID.end(), romID); });
}

void readSensorRegister(const tSSGUID& device, std::uint32_t channel, std::uint8_t* bytes, tStatus2& status) {
  withSensor(device, channel, [&](tSensor& sensor) {
    // Reading works whether or not the register is locked, and gives zeros before the first write.
    if (hasRegister(sensor, bytes, status))
      std::copy(sensor.registerBytes.begin(), sensor.registerBytes.end(), bytes);
  });
}

void writeSensorRegister(const tSSGUID& device, std::uint32_t channel, const std::uint8_t* bytes,
                         tStatus2& status) {
  withSensor(device, channel, [&](tSensor& sensor) {
    if (!hasRegister(sensor, bytes, status)) return;
    // Test, copy and locking happen under one hold of the table's lock, so of two concurrent
    // writers one succeeds and the other gets the error.
    if (sensor.locked) return raiseCode(status, kErrorTedsRegisterLocked);
    std::copy_n(bytes, sensor.registerBytes.size(), sensor.registerBytes.begin());
    sensor.locked = true;
  });
}

std::uint32_t isSensorRegisterLocked(const tSSGUID& device, std::uint32_t channel, tStatus2& status) {
  if (status.isFatal()) return 0;
  // A family without a register gives 0 and no error, because its writes are refused before the
  // flag is set.
  return withSensor(device, channel, [](tSensor& sensor) { return sensor.locked ? 1u : 0u; });
}

void startSensors() { sensors(); }

void forgetSensors() {
  delete sensorTable;
  // A later call then starts an empty table: memory is blank and registers are unlocked, but ROM
  // identifiers come out the same, being derived from device and channel.
  sensorTable = nullptr;
}

}  // namespace nQWSIMDEV100
