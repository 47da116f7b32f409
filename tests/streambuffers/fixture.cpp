#include "fixture.h"

#include <cstring>

#include "qwkvra/status/streams.h"

namespace streambuffers {

void tKernelStandIn::control(std::uint32_t code, nQWHXT100::iControlParameterBlock* request,
                             nQWHXT100::iControlParameterBlock* reply, tStatus2& status) {
  if (code == 256) {
    std::uint32_t values[15];
    for (auto& value : values) value = request->readU32(status);
    bufferBytes = values[0];
    auto* c = &values[4];
    configuration = {c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10]};
    std::int32_t code32 = 0;
    _buffer.release();
    _buffer.allocate(bufferBytes, 64, &code32);
    readBlock.reset();
    writeBlock.reset();
    readBlock.setBufferIdentity(_buffer.getIdentity());
    writeBlock.setBufferIdentity(_buffer.getIdentity());
    reply->writeU64(reinterpret_cast<std::uintptr_t>(_buffer.getPagedPointer()), status);
    reply->writeU64(reinterpret_cast<std::uintptr_t>(&readBlock), status);
    reply->writeU64(reinterpret_cast<std::uintptr_t>(&writeBlock), status);
  } else if (code == 257) {
    halt();
    _buffer.release();
  } else if (code == 2 && _input) {
    run(total);
  } else if (code == 3 && !_input) {
    halt();
    readBlock.reset();
  }
}

void tKernelStandIn::run(std::uint64_t samples) {
  halt();
  total = samples;
  _halt = false;
  _thread = std::thread([this] { _input ? _produce() : _consume(); });
}

void tKernelStandIn::halt() {
  _halt = true;
  if (_thread.joinable()) _thread.join();
}

void tKernelStandIn::_produce() {
  nQWMSL100::tBufferWriter2 writer;
  writer.setConfiguration(configuration);
  tStatus2 status;
  writer.attachBuffer(&writeBlock, status);
  writer.setPeer(&readBlock, bufferBytes);
  std::vector<std::uint8_t> frame(std::size_t(chunkSamples) * _sampleSize);
  std::uint32_t counter = 0;
  while (!_halt && (total == 0 || counter < total)) {
    if (paused) {
      idle = true;
      std::this_thread::yield();
      continue;
    }
    idle = false;
    std::uint32_t samples = chunkSamples;
    if (total) samples = static_cast<std::uint32_t>(std::min<std::uint64_t>(samples, total - counter));
    // Only what the reader left room for goes in; the rest waits for the next pass.
    const std::uint32_t first = counter;
    for (std::uint32_t i = 0; i < samples; ++i) {
      std::uint32_t value = first + i;
      std::memcpy(frame.data() + std::size_t(i) * _sampleSize, &value, sizeof value);
    }
    nQWZYSL100::tArrayReader2<unsigned char> array(frame.data(), std::uint64_t(samples) * _sampleSize);
    nQWZYSL100::tByteArraySource source(array);
    tStatus2 step;
    const std::uint64_t written = writer.write(source, std::uint64_t(samples) * _sampleSize, step);
    counter += static_cast<std::uint32_t>(written / _sampleSize);
    if (written == 0) std::this_thread::yield();
  }
  if (total && counter >= total) {
    tStatus2 closing;
    writeBlock.setPosition(std::uint64_t(counter) * _sampleSize, std::uint64_t(counter) * _sampleSize,
                           nQWKVRA100::kWarningPeerStatus, closing);
  }
}

void tKernelStandIn::_consume() {
  nQWMSL100::tBufferReader2 reader;
  reader.setConfiguration(configuration);
  tStatus2 status;
  reader.attachBuffer(&readBlock, status);
  reader.setPeer(&writeBlock, 0);
  std::vector<std::uint8_t> chunk(std::size_t(chunkSamples) * _sampleSize);
  while (!_halt) {
    nQWZYSL100::tArrayWriter2<unsigned char> array(chunk.data(), chunk.size());
    nQWZYSL100::tByteArraySink sink(array);
    tStatus2 step;
    const std::uint64_t got = reader.read(sink, chunk.size(), step);
    drained.insert(drained.end(), chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(got));
    drainedBytes = drained.size();
    if (got == 0 && closeOnUnderrun && drained.size() > 0) {
      tStatus2 closing;
      const std::uint64_t at = reader.getPosition();
      readBlock.setPosition(at, at, nQWKVRA100::kErrorOutputUnderrun, closing);
      return;
    }
    if (got == 0) std::this_thread::yield();
  }
}

}  // namespace streambuffers
