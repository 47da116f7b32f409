#pragma once

/// The kinds of stored objects. The values are exchanged as plain numbers: stores and the hardware
/// configuration hold them as signed 32-bit values.

#include <cstdint>

inline namespace nQWKVRA100 {

enum class tStorageClass : std::int32_t {
  None = 14794,
  Channel = 14795,
  Task = 14796,
  Scale = 14797,
  Device = 14798,
  Class14799 = 14799,
  Class14800 = 14800,
  QLNKCable = 14801,
  LMBRChassis = 14802,
  LMBRModule = 14803,
  Accessory = 14804,
  KDMCarrier = 14805,
  KDMModule = 14806,
  TEDSInterface = 14807,
  FileHeader = 14808,
  PhysicalChannel = 14809,
  ZMODChassis = 14810,
  ZMODModule = 14811,
  TrellixCarrier = 15867,
  TrellixCard = 15868,
  TrellixDevice = 15869,
  BootLoader = 16033,
  TerravoxDevice = 16149,
  TerravoxBank = 16150,
};

}  // namespace nQWKVRA100
