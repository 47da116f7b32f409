#pragma once

/// Sensor memory behind a physical channel: the 1-Wire memory of the sensor, reached through the TEDS
/// communicator of the channel's device. The image of a memory holds the TEDS bit-stream in 32-byte pages
/// whose first byte is a checksum that makes the page sum to 0; a memory of family 0x14 keeps the basic
/// TEDS in an 8-byte register beside it, which belongs to the first page's sum. Each object lives for one
/// read or write and keeps no shared state.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "qwdcl/deviceClientInterfaces.h"
#include "qwkvra/deviceSettings.h"
#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwms/teds/tedsBitstream.h"
#include "qwsdxu/tStatus2.h"

namespace nQWTVC100 {
class tTVCConfiguration;
}

namespace nQWMSAI100 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWMS100::tTedsBitstream;
using nQWSDX100::tStatus2;
using nQWTVC100::tTVCConfiguration;

/// The sensor of one physical channel and its device's communicator.
class tTEDS {
 public:
  /// -200791 when the channel hangs on nothing that reads TEDS; -50004 without a configuration.
  tTEDS(const tCaseInsensitiveWString& channel, tTVCConfiguration* configuration, tStatus2& status);
  ~tTEDS();
  tTEDS(const tTEDS&) = delete;
  tTEDS& operator=(const tTEDS&) = delete;

  /// Names the channel on -200709 and -200791 that the device reported.
  void reportChannelErrors(tStatus2& status) const;
  /// The communicator; null, with -50004 without a client or -89000 when the client has none.
  nQWDCL100::iTEDSCommunicator* communicator(tStatus2& status) const;
  /// The memory's ROM identifier, read a second time when its CRC fails; -200742 when it fails twice.
  std::array<std::uint8_t, 8> readRomID(tStatus2& status) const;
  /// The memory size of the ROM identifier's family; -200741 for an unknown family.
  std::uint32_t memorySize(const std::array<std::uint8_t, 8>& romID, tStatus2& status) const;
  std::uint32_t index() const { return _index; }
  const tCaseInsensitiveWString& channel() const { return _channel; }

 private:
  tCaseInsensitiveWString _channel;
  std::uint32_t _index = 0;
  bool _configured = false;
  std::unique_ptr<nQWDCL100::iDeviceClient> _client;
  nQWDCL100::iTEDSCommunicator* _communicator = nullptr;
};

class tTEDSCommBase {
 public:
  /// The memory image of the stream: checksums inserted, padded with 0 to the memory size (plus the
  /// register when `withRegister`). -200825 when the stream does not fit.
  static void insertChecksums(const tCaseInsensitiveWString& channel, const tTedsBitstream& stream,
                              std::vector<std::uint8_t>& image, std::uint32_t withRegister,
                              std::uint32_t memorySize, tStatus2& status);
  /// 1, with the checksums taken out of the image, when every page sums to 0; 0, with the image and the
  /// status as they were, otherwise.
  static std::uint32_t verifyAndRemoveChecksums(std::vector<std::uint8_t>& image, std::uint32_t withRegister,
                                                std::uint32_t memorySize, tStatus2& status);
};

class tTEDSReader {
 public:
  /// The sensor's bit-stream with every data position of its memory. `registerFlag` is 0 when the basic
  /// TEDS came from the locked register of a 0x14 memory, else 1. -200742 when two reads fail their
  /// checksums.
  static void readTeds(const tCaseInsensitiveWString& channel, tTVCConfiguration* configuration,
                       tTedsBitstream& bitstream, std::uint32_t& registerFlag, tStatus2& status);
};

class tTEDSWriter {
 public:
  /// Writes the stream into the sensor's memory as `option` says. -200826 for a stream shorter than 8
  /// bytes; -200825 when it does not fit, with the sensor unchanged.
  static void writeTeds(tTVCConfiguration* configuration, const tCaseInsensitiveWString& channel,
                        const tTedsBitstream& stream, nQWKVRA100::tWriteBasicTEDSOptions option,
                        tStatus2& status);
};

}  // namespace nQWMSAI100
