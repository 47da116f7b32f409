#pragma once

/// Collects, at a channel task's verification, the stream ends that the task's root devices offer: the
/// terminals of terminal providers and the streams of stream providers (each given a terminal and a
/// flavor of its own), each with a record of the task's stream parameters read from the timing, buffer
/// and channel attributes. Lives for one verification on the verifier's stack. Used by one thread.

#include <cstdint>
#include <vector>

#include "qwmas/interfaces/syncInterfaces.h"
#include "qwmas/streams/tStreamRecord.h"
#include "qwmel/interfaces/experts.h"
#include "qwmsel/experts/providers.h"

namespace nQWMAS100 {

class tStreamTerminalCollector : public nQWMSEL200::tTerminalAdder, public nQWMSEL200::tStreamAdder {
 public:
  /// `channels` are the experts of the task's explicit channels, in channel order; never empty.
  tStreamTerminalCollector(const std::vector<nQWMEL200::iChannelExpert*>& channels, std::uint32_t simulated,
                           tStatus2& status);
  /// Frees the records only: what they own belongs to whoever took them.
  ~tStreamTerminalCollector() override;

  /// Asks every device for its streams or, failing that, its terminals. Without a device asking for them
  /// (the pass-through flag) the records are released and none is offered.
  void collectStreamRecords(const std::vector<nQWMEL200::iDeviceExpert*>& devices,
                            iMultiDeviceBufferAttributeAccessor* buffers, tStatus2& status);

  /// From terminal providers.
  void add(const nQWMSEL200::tTerminal* const& terminal, tStatus2& status) override {
    addTerminal(terminal, status);
  }
  /// From stream providers.
  void add(const nQWMSEL200::iStreamWithProperties* const& stream, tStatus2& status) override {
    addStream(stream, status);
  }
  void addTerminal(const nQWMSEL200::tTerminal* terminal, tStatus2& status);
  void addStream(const nQWMSEL200::iStreamWithProperties* stream, tStatus2& status);

  std::vector<tStreamRecord>& getStreamRecords() { return _records; }
  const std::vector<nQWMEL200::iChannelExpert*>& getChannelExperts() const { return _channels; }
  std::uint32_t isPassThroughNeeded() const { return _passThrough; }
  std::uint32_t isContinuous() const { return _continuous; }

 private:
  std::vector<tStreamRecord> _records;
  std::vector<nQWMEL200::iChannelExpert*> _channels;
  std::uint32_t _simulated = 0;
  std::uint32_t _continuous = 0;
  std::uint32_t _passThrough = 0;
  iMultiDeviceBufferAttributeAccessor* _buffers = nullptr;
  nQWMEL200::iDeviceExpert* _current = nullptr;
};

/// Gives up what a record made from a stream owns (its flavor and terminal) and clears its pointers.
void releaseStreamRecord(tStreamRecord& record);

/// The raw value ranges and raw formats of the channels of a simulated task, into every record.
void fillSimulatedRawRanges(tStreamTerminalCollector& collector, tStatus2& status);

/// A simulated device that takes its start or reference trigger from another device of the task, which
/// exports it, gets that device's trigger and signal into its record, so that it fires where that device's
/// trigger does. Called once the raw ranges are in every record.
void shareSimulatedTriggers(tStreamTerminalCollector& collector, tStatus2& status);

}  // namespace nQWMAS100
