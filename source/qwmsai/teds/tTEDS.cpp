#include "qwmsai/teds/tTEDS.h"

#include <numeric>

#include "qwdcl/deviceClients.h"
#include "qwdcl/nLegacyDeviceAccessor.h"
#include "qwkvra/status/all.h"
#include "qwkvra/usages/all.h"
#include "qwmarlet/raise.h"
#include "qwms/session/tStorageSessionPtr.h"
#include "qwms/session/tURL.h"
#include "qwtvcu/tTVCConfiguration.h"
#include "zys/interfaces.h"

namespace nQWMSAI100 {

namespace {

using nQWKVRF100::raise;
using tRomID = std::array<std::uint8_t, 8>;

constexpr std::uint32_t kPageBytes = 32;
constexpr std::uint32_t kRegisterBytes = 8;
/// The register and the first memory page share one checksum.
constexpr std::uint32_t kFirstBlockWithRegister = kRegisterBytes + kPageBytes;
constexpr std::uint32_t kBasicTedsBytes = 8;
constexpr std::uint8_t kRegisterFamily = 0x14;

void raiseNamingChannel(tStatus2& status, std::int32_t code, const tCaseInsensitiveWString& channel) {
  raise(status, code, {{kUsagePhysicalChannel, channel}});
}

/// The checksum that makes the bytes sum to 0 modulo 256.
std::uint8_t checksumOf(std::vector<std::uint8_t>::const_iterator first,
                        std::vector<std::uint8_t>::const_iterator last) {
  return static_cast<std::uint8_t>(-std::accumulate(first, last, 0u));
}

bool sumsToZero(const std::vector<std::uint8_t>& image, std::size_t first, std::size_t last) {
  return (std::accumulate(image.begin() + first, image.begin() + last, 0u) & 0xFF) == 0;
}

bool crcHolds(const tRomID& romID) { return nQWMS100::oneWireCrc8(romID.data(), romID.size()) == 0; }

}  // namespace

// ---- the channel's sensor

tTEDS::tTEDS(const tCaseInsensitiveWString& channel, tTVCConfiguration* configuration, tStatus2& status) {
  if (status.isFatal()) return;
  _channel = channel;
  if (!configuration) return;
  _configured = true;
  tSSGUID carrier{};
  configuration->getTEDSConfiguration().getTEDSCarrierAndChannelFromPhysicalChannel(channel, carrier, _index,
                                                                                    status);
  if (status.isFatal()) return;
  if (carrier.isNull()) {
    raiseNamingChannel(status, kErrorNoTedsCarrier, _channel);
    return;
  }
  std::u16string host;
  configuration->getHostname(host);
  nQWMS100::tURL url(host, status);
  nQWMS100::tStorageSessionPtr session(url, status);
  nZYS::IzysStorage* store = configuration->getStorage(status);
  const tSSGUID device =
      nQWDCL100::nLegacyDeviceAccessor::resolveDeviceGUIDByObjectType(store, carrier, status);
  if (store) store->release();
  if (status.isFatal() || !session.get()) return;
  nQWDCL100::tDeviceClientFactoryPtr factory(
      nQWDCL100::nDeviceClient::createDeviceClientFactory(*session.get(), device, status));
  if (status.isFatal() || !factory.get()) return;
  _client.reset(factory->createDeviceClient(session.get(), device, status));
  if (!_client || status.isFatal()) return;
  nQWOBK100::tLongStatus ignored = 0;
  tStatus2 asking = status;
  _communicator = nQWOBK100::classCast<nQWDCL100::iTEDSCommunicator>(
      _client->getInterface(nQWDCL100::iTEDSCommunicator::staticGetClass(ignored), asking));
}

tTEDS::~tTEDS() = default;

void tTEDS::reportChannelErrors(tStatus2& status) const {
  if (status.code != kErrorChannelHasNoDataSheet && status.code != kErrorNoTedsCarrier) return;
  const std::int32_t code = status.code;
  status.clear();
  raiseNamingChannel(status, code, _channel);
}

nQWDCL100::iTEDSCommunicator* tTEDS::communicator(tStatus2& status) const {
  if (status.isFatal()) return nullptr;
  if (!_configured || !_client) return raise(status, kErrorMissingObject), nullptr;
  if (!_communicator) return raise(status, kErrorWrongClass), nullptr;
  return _communicator;
}

tRomID tTEDS::readRomID(tStatus2& status) const {
  tRomID romID{};
  for (int attempt = 0; attempt < 2; ++attempt) {
    nQWDCL100::iTEDSCommunicator* memory = communicator(status);
    if (!memory) return romID;
    memory->readRomID(_index, romID.data(), status);
    reportChannelErrors(status);
    if (status.isFatal() || crcHolds(romID)) return romID;
  }
  raiseNamingChannel(status, kErrorTedsMemoryCorrupt, _channel);
  return romID;
}

std::uint32_t tTEDS::memorySize(const tRomID& romID, tStatus2& status) const {
  if (status.isFatal()) return 0;
  const std::uint32_t size = nQWMS100::getTedsMemorySize(romID[0]);
  if (size == 0) raiseNamingChannel(status, kErrorTedsMemoryFamilyUnknown, _channel);
  return size;
}

// ---- checksums

void tTEDSCommBase::insertChecksums(const tCaseInsensitiveWString& channel, const tTedsBitstream& stream,
                                    std::vector<std::uint8_t>& image, std::uint32_t withRegister,
                                    std::uint32_t memorySize, tStatus2& status) {
  if (status.isFatal()) return;
  const std::size_t target = memorySize + (withRegister ? kRegisterBytes : 0);
  image.clear();
  std::size_t next = 0;
  auto take = [&](std::size_t count) {
    const std::size_t end = std::min(stream.size(), next + count);
    image.insert(image.end(), stream.begin() + next, stream.begin() + end);
    next = end;
  };
  if (withRegister) {
    take(kRegisterBytes);
    image.push_back(0);
    take(kPageBytes - 1);
    image[kRegisterBytes] = checksumOf(image.begin(), image.end());
  }
  while (next < stream.size()) {
    const std::size_t placeholder = image.size();
    image.push_back(0);
    take(kPageBytes - 1);
    image[placeholder] = checksumOf(image.begin() + placeholder, image.end());
  }
  if (image.size() > target) return raiseNamingChannel(status, kErrorTedsTooLongForMemory, channel);
  image.resize(target, 0);
}

std::uint32_t tTEDSCommBase::verifyAndRemoveChecksums(std::vector<std::uint8_t>& image,
                                                      std::uint32_t withRegister, std::uint32_t memorySize,
                                                      tStatus2& status) {
  if (status.isFatal()) return 0;
  const std::size_t total = memorySize + (withRegister ? kRegisterBytes : 0);
  if (image.size() < total) return 0;
  std::size_t page = 0;
  if (withRegister) {
    if (!sumsToZero(image, 0, kFirstBlockWithRegister)) return 0;
    page = kFirstBlockWithRegister;
  }
  for (; page < total; page += kPageBytes)
    if (!sumsToZero(image, page, std::min(total, page + kPageBytes))) return 0;
  // The checksums: the byte after the register, then the first byte of every later page.
  const std::size_t first = withRegister ? kRegisterBytes : 0;
  const std::size_t pages = withRegister ? kFirstBlockWithRegister : kPageBytes;
  std::vector<std::uint8_t> data;
  data.reserve(image.size());
  for (std::size_t i = 0; i < image.size(); ++i) {
    const bool checksum = i == first || (i >= pages && (i - pages) % kPageBytes == 0);
    if (!checksum) data.push_back(image[i]);
  }
  image = std::move(data);
  return 1;
}

// ---- reading and writing

void tTEDSReader::readTeds(const tCaseInsensitiveWString& channel, tTVCConfiguration* configuration,
                           tTedsBitstream& bitstream, std::uint32_t& registerFlag, tStatus2& status) {
  bitstream.clear();
  tTEDS teds(channel, configuration, status);
  const tRomID romID = teds.readRomID(status);
  const std::uint32_t size = teds.memorySize(romID, status);
  nQWDCL100::iTEDSCommunicator* memory = teds.communicator(status);
  if (!memory) return;
  registerFlag = 0;
  const bool withRegister =
      romID[0] == kRegisterFamily && memory->isRegisterLocked(teds.index(), status) != 0;
  teds.reportChannelErrors(status);
  if (!withRegister) registerFlag = 1;
  std::vector<std::uint8_t> image;
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (status.isFatal()) return;
    image.assign(size + (withRegister ? kRegisterBytes : 0), 0);
    std::uint8_t* memoryPart = image.data();
    if (withRegister) {
      memory->readRegister(teds.index(), image.data(), status);
      teds.reportChannelErrors(status);
      memoryPart += kRegisterBytes;
    }
    if (status.isFatal()) return;
    memory->readMemory(teds.index(), size, size, memoryPart, status);
    teds.reportChannelErrors(status);
    if (tTEDSCommBase::verifyAndRemoveChecksums(image, withRegister, size, status) == 1) {
      bitstream = std::move(image);
      return;
    }
  }
  if (status.isNotFatal()) raiseNamingChannel(status, kErrorTedsMemoryCorrupt, channel);
}

void tTEDSWriter::writeTeds(tTVCConfiguration* configuration, const tCaseInsensitiveWString& channel,
                            const tTedsBitstream& stream, nQWKVRA100::tWriteBasicTEDSOptions option,
                            tStatus2& status) {
  if (status.isFatal()) return;
  tTedsBitstream data = stream;
  tTEDS teds(channel, configuration, status);
  const tRomID romID = teds.readRomID(status);
  if (status.isFatal()) return;
  if (data.size() < kBasicTedsBytes) return raiseNamingChannel(status, kErrorTedsDataInvalid, channel);
  const std::uint32_t size = teds.memorySize(romID, status);
  nQWDCL100::iTEDSCommunicator* memory = teds.communicator(status);
  if (!memory) return;
  const std::uint32_t index = teds.index();
  auto locked = [&] {
    if (romID[0] != kRegisterFamily) return false;
    const bool answer = memory->isRegisterLocked(index, status) != 0;
    teds.reportChannelErrors(status);
    return answer;
  };
  std::vector<std::uint8_t> image;
  auto writeWithRegister = [&](bool writeRegister) {
    tTEDSCommBase::insertChecksums(channel, data, image, 1, size, status);
    if (status.isFatal()) return;
    if (writeRegister) {
      memory->writeRegister(index, image.data(), status);
      teds.reportChannelErrors(status);
      if (status.isFatal()) return;
    }
    memory->writeMemory(index, static_cast<std::uint32_t>(image.size() - kRegisterBytes), size,
                        image.data() + kRegisterBytes, status);
    teds.reportChannelErrors(status);
  };
  auto writeWithoutRegister = [&] {
    tTEDSCommBase::insertChecksums(channel, data, image, 0, size, status);
    if (status.isFatal()) return;
    memory->writeMemory(index, static_cast<std::uint32_t>(image.size()), size, image.data(), status);
    teds.reportChannelErrors(status);
  };
  if (option == kWriteBasicTEDSIntoRegister) {
    if (romID[0] != kRegisterFamily)
      return raiseNamingChannel(status, kErrorTedsRegisterUnavailable, channel);
    if (locked()) return raiseNamingChannel(status, kErrorTedsRegisterLocked, channel);
    return writeWithRegister(true);
  }
  if (option == kWriteBasicTEDSIntoMemory) {
    if (locked()) return raiseNamingChannel(status, kErrorTedsBasicTedsInLockedRegister, channel);
    return writeWithoutRegister();
  }
  // The sensor keeps the basic TEDS it has: where it is, it is read and written back unchanged.
  if (locked()) {
    memory->readRegister(index, data.data(), status);
    teds.reportChannelErrors(status);
    if (status.isNotFatal()) writeWithRegister(false);
    return;
  }
  if (status.isFatal()) return;
  std::vector<std::uint8_t> present(kBasicTedsBytes + 1, 0);
  memory->readMemory(index, static_cast<std::uint32_t>(present.size()), size, present.data(), status);
  teds.reportChannelErrors(status);
  if (status.isFatal()) return;
  std::copy(present.begin() + 1, present.end(), data.begin());
  writeWithoutRegister();
}

}  // namespace nQWMSAI100
