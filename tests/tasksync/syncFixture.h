#pragma once

// Tasks of the measurement interface over several stored simulated devices of the catalogue's
// synchronised families, named Dev1, Dev2 ... in the order they were stored, with the device library
// started.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "qwmsai/tasks/tTask.h"
#include "qwosku/deviceLoader.h"
#include "qwsdxu/tStatus2.h"
#include "simdevice/sync/tControlLog.h"

namespace tasksync {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// Product classes of the catalogue.
inline constexpr tSSGUID kPCI7760{
    0x3F6C2A91, 0x7B4E, 0x5D18, {0xA2, 0xC9, 0x60, 0xE4, 0xB1, 0xD7, 0xF3, 0x05}};
inline constexpr tSSGUID kPXI7760{
    0x8D21E6B4, 0xC053, 0x5A7F, {0x9E, 0x18, 0x2B, 0x47, 0xD9, 0xA0, 0xC6, 0xE1}};
inline constexpr tSSGUID kPCI7762{
    0xA71D4C38, 0x6E09, 0x5F2B, {0x8D, 0x53, 0xC2, 0xB8, 0xE4, 0x1F, 0x0A, 0x97}};
inline constexpr tSSGUID kPXI7762{
    0x0E93B6F1, 0x48C2, 0x5A7D, {0xB0, 0x15, 0x7F, 0x3A, 0x62, 0xD9, 0xC4, 0xE8}};
inline constexpr tSSGUID kPCI4470{
    0x6B2F8E14, 0x93A7, 0x5C01, {0xAE, 0x6D, 0x1D, 0x58, 0xC7, 0xF2, 0x0B, 0x43}};
inline constexpr tSSGUID kPXI4470{
    0xD48A0C72, 0x1F5E, 0x5B96, {0x8C, 0x37, 0xE9, 0x0B, 0x4D, 0x61, 0xA2, 0xF5}};
inline constexpr tSSGUID kPXIe5980{
    0x2C7E9A15, 0xD364, 0x5F08, {0xB1, 0xA2, 0x48, 0xE6, 0xF0, 0x3D, 0x97, 0xC1}};
inline constexpr tSSGUID kPXIe5981{
    0xE5B10D68, 0x7A2C, 0x5E94, {0x9F, 0x3B, 0x06, 0xC8, 0xD2, 0xA4, 0x1E, 0x7F}};
inline constexpr tSSGUID kPCI7790{
    0x5E0B83D7, 0xA2F1, 0x5C49, {0xB6, 0xD4, 0x93, 0xC1, 0xE8, 0xF7, 0x2A, 0x06}};
/// The multifunction device that lists no synchronisation strategy.
inline constexpr tSSGUID kPCI7732{
    0xC1991D10, 0xC495, 0x5EF1, {0xA2, 0x12, 0x5B, 0xF7, 0x1E, 0xD1, 0x4A, 0x12}};

std::string where(const tStatus2& status);

class tSyncTask : public ::testing::Test {
 protected:
  void TearDown() override;

  /// Stores one simulated device per product, in order, and starts the device library.
  void addDevices(std::initializer_list<tSSGUID> products, std::uint32_t simulated = 1);
  tSSGUID deviceGUID(const char16_t* name);
  /// A task with one voltage channel per physical channel listed, clocked for a finite run.
  void createTask(const char16_t* physicalChannels, double rate = 1000, std::uint64_t samples = 100);
  /// The same without timing, reporting into `status`.
  void createTask(const char16_t* physicalChannels, tStatus2& status);
  void addChannels(const char16_t* physicalChannels, tStatus2& status);
  /// A finite run on the sample clock.
  void clock(double rate, std::uint64_t samples, tStatus2& status);
  /// Another task of that name, made as createTask makes `task`, for 1000 samples at 1000 per second;
  /// the caller destroys it.
  nQWMSAI100::tTask* createOtherTask(const char16_t* name, const char16_t* physicalChannels,
                                     tStatus2& status);
  /// Starts and stops the task, with the control log cleared first.
  void startAndStop();
  /// Starts the task, reads `samples` samples of each of its `channels` channels in volts, one channel
  /// after the other, and stops it; `read` counts the samples per channel delivered.
  std::vector<double> acquireVolts(std::size_t channels, std::uint64_t samples, std::uint64_t& read,
                                   tStatus2& status);
  /// The devices committed, started, stopped or uncommitted, as names, in the order the log holds.
  std::vector<std::u16string> devicesAt(nQWSIMDEV100::tDeviceStep step);
  /// Removes the task's channel of that name, and with it its device when it was the device's last.
  void removeChannel(const char16_t* channel);
  /// 1 not verified, 3 verified.
  std::uint32_t verificationState();
  /// The task's part that answers the interface, or null.
  template <class T>
  T* part() {
    nQWOBK100::tLongStatus ignored = 0;
    tStatus2 own;
    return nQWOBK100::classCast<T>(task->queryInterface(T::staticGetClass(ignored), own));
  }
  /// What each device was last committed with.
  nQWSIMDEV100::tRunSettings committed(const char16_t* device);

  nQWOSK100::tLibraryHandle library = nullptr;
  nQWMSAI100::tTask* task = nullptr;
  std::vector<std::u16string> names;
};

}  // namespace tasksync
