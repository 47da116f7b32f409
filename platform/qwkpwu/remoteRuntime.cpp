#include "qwkpwu/remoteRuntime.h"

#include <array>
#include <cstring>
#include <map>
#include <new>
#include <utility>
#include <vector>

#include "os/random.h"
#include "qwkpwu/raise.h"
#include "qwkpwu/runtimeHost.h"
#include "qwkvra/status/broker.h"
#include "qwkvra/status/general.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/tasks.h"
#include "qwobku/objectStreams.h"
#include "qwsdxu/statusBuffer.h"
#include "qwsdxu/tStatus2Description.h"
#include "qwzysl/byteStreams.h"

namespace nQWHXT110 {

using nQWHXT100::raiseCode;
using tChange = nQWHXT100::iRuntimeSpecificationChangeList::tChange;

namespace {

enum tOperation : std::uint32_t {
  kAdd = 1,
  kChange = 2,
  kRemove = 3,
  kPhase = 4,
  kControl = 5,
  kAbort = 6,
  kPrepareStart = 7,
  kFallBack = 8,
  kTakeActions = 9,
  kIssueToken = 10,
};

/// The bytes of a token that lets a second connection join the far runtime of the first.
constexpr std::uint32_t kTokenSize = 32;

constexpr std::uint32_t kHasInput = 1, kHasOutput = 2, kOneBlock = 4;

/// The longest that the far side waits for the first of its runtime's actions, in milliseconds.
constexpr std::uint32_t kLongestActionsWait = 1000;

/// The most bytes that the answer of a call may take.
constexpr std::uint32_t kLargestAnswer = 1u << 20;

/// An answer with actions: their count, then each action's event type, observer, data (two words) and
/// status code. The whole statuses of the actions that carry one follow in the room that is left: their
/// count, then each one's action index and a byte run of the status in the external form that a call's
/// status buffer holds.
constexpr std::uint32_t kActionsCountBytes = 4, kActionBytes = 20, kCarriedStatusBytes = 8;

/// The actions that a far runtime keeps for its client: as many as two answers carry, so that what comes
/// in a burst waits for the next pull while a client that never pulls holds the far host to little.
constexpr std::size_t kQueuedActionsOfAFarClient = 2 * ((kLargestAnswer - kActionsCountBytes) / kActionBytes);

/// A request or an answer for the peer: big-endian values and objects as the broker's object writer puts
/// them.
class tRequestWriter {
 public:
  tRequestWriter() : _writer(_bytes), _objects(_writer, _code, nQWOBK100::tWrittenFor::kPeer) {}
  tRequestWriter& u32(std::uint32_t value) {
    _objects.writeU32(value, _code);
    return *this;
  }
  tRequestWriter& text(const std::string& value) {
    _objects.writeString(value, _code);
    return *this;
  }
  tRequestWriter& bytes(const std::uint8_t* data, std::uint32_t size) {
    _objects.writeU32(size, _code);
    for (std::uint32_t i = 0; i < size; ++i) _objects.writeU8(data[i], _code);
    return *this;
  }
  tRequestWriter& object(const nQWOBK100::iExternalizable* value) {
    _objects.writeObject(value, _code);
    return *this;
  }
  tRequestWriter& status(const tStatus2& value) {
    value.writeExternal(_objects, _code);
    return *this;
  }
  std::span<const std::uint8_t> take(tStatus2& status) {
    if (_code < 0) raiseCode(status, _code);
    return _bytes.bytes();
  }

 private:
  std::int32_t _code = 0;
  nQWZYSL100::tByteArray _bytes;
  nQWZYSL100::tByteArrayDataWriter _writer;
  nQWOBK100::tObjectWriter _objects;
};

/// Reads what the peer sent; every count is checked against the bytes there.
class tRequestReader {
 public:
  tRequestReader(const void* data, std::uint32_t size)
      : _size(data ? size : 0),
        _bytes(static_cast<const unsigned char*>(data), _size),
        _reader(_bytes),
        _objects(_reader, _code) {}
  std::uint32_t u32() { return _objects.readU32(_code); }
  std::uint64_t u64() { return _objects.readU64(_code); }
  std::int32_t i32() { return _objects.readI32(_code); }
  std::string text() { return _objects.readString(_code); }
  std::vector<std::uint8_t> bytes() {
    std::vector<std::uint8_t> run(_objects.readCount(1, _code));
    for (std::uint8_t& each : run) each = _objects.readU8(_code);
    return run;
  }
  /// The settings object of the request, owned by the caller; null when it is not one.
  std::shared_ptr<const nQWHXT100::iPrimitiveSettings> settings() {
    auto* made = _objects.readObjectOf<nQWHXT100::iPrimitiveSettings>(_code);
    if (!made) return nullptr;
    return {made, [](const nQWHXT100::iPrimitiveSettings* object) {
              nQWOBK100::tLongStatus ignored = 0;
              nQWOBK100::deleteThroughClass(const_cast<nQWHXT100::iPrimitiveSettings*>(object), ignored);
            }};
  }
  /// A whole status; false, leaving `value` as it was, when the bytes do not hold one.
  bool status(tStatus2& value) {
    tStatus2 read;
    read.readExternal(_objects, _code);
    if (!ok()) return false;
    value = std::move(read);
    return true;
  }
  bool ok() const { return _code >= 0 && !_reader.hasEnded(); }
  bool complete() const { return ok() && _bytes.remaining() == 0; }
  /// The bytes of the whole request.
  std::uint32_t size() const { return _size; }
  tRequestReader(const tRequestReader&) = delete;
  tRequestReader& operator=(const tRequestReader&) = delete;

 private:
  std::int32_t _code = 0;
  std::uint32_t _size;
  nQWZYSL100::tArrayReader<unsigned char> _bytes;
  nQWZYSL100::tByteArrayDataReader _reader;
  nQWOBK100::tObjectReader _objects;
};

}  // namespace

// ---- the client's side

namespace {

/// The far runtime's own failures come as their codes; a failure of the transport also names the host (an
/// address or a name, both ASCII) and the port called, and a time-out the limit.
void raiseCallCode(tStatus2& status, std::int32_t code, const std::string& host, std::uint16_t port,
                   std::uint32_t timeLimit, std::source_location where = std::source_location::current()) {
  if (!nQWZYRPCServer100::isTransportFailure(code)) return raiseCode(status, code, where);
  tStatus2 building;
  nQWSDX100::tStatus2Description description(building);
  description.addReportItem(
      kUsageRemoteHost,
      nQWSDX100::tIntrinsicTypeReportable<std::u16string>(std::u16string(host.begin(), host.end()), building),
      building);
  description.addReportItem(kUsageRemotePort,
                            nQWSDX100::tIntrinsicTypeReportable<std::uint32_t>(port, building), building);
  if (code == kErrorRemoteCallTimedOut)
    description.addReportItem(
        kUsageTimeout, nQWSDX100::tIntrinsicTypeReportable<double>(timeLimit / 1000.0, building), building);
  status.setCodeByRule(code, "qwkpwu", where.file_name(), where.line(), &description);
}

/// Gives the actions of an answer the whole statuses that follow them: the status that the far primitive
/// posted, raised where it was raised and with its report, in place of its code alone. False when they
/// are not the statuses of those actions: an index beyond them, one given twice, another code, or bytes
/// that hold no status whole.
bool takeCarriedStatuses(tRequestReader& read, std::vector<tSoftwareAction>& actions) {
  const std::uint32_t count = read.u32();
  std::vector<bool> given(actions.size());
  for (std::uint32_t i = 0; i < count && read.ok(); ++i) {
    const std::uint32_t index = read.u32();
    const std::vector<std::uint8_t> bytes = read.bytes();
    if (!read.ok() || index >= actions.size() || given[index]) return false;
    tRequestReader one(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    tStatus2 carried;
    if (!one.status(carried) || !one.complete() || carried.code != actions[index].getStatus().code ||
        carried.code == 0)
      return false;
    actions[index].setStatus(carried);
    given[index] = true;
  }
  return read.complete();
}

}  // namespace

struct tRemoteRuntimeConnection::tLink {
  /// Opens a new far runtime without a token, or joins the one that issued it. A call that waits longer
  /// than `timeLimit` milliseconds for the next bytes of its answer fails with -88906.
  tLink(const std::string& host, const std::vector<std::uint8_t>& token, std::uint32_t timeLimit,
        tStatus2& status)
      : host(host), port(nQWZYRPCServer100::tRPCClientFactory::getFarPort()), timeLimit(timeLimit) {
    if (status.isFatal()) return;
    nQWOBK100::tLongStatus code = 0;
    client = nQWZYRPCServer100::tRPCClientFactory::createRPCClient(host.c_str(), &code, 0);
    if (client) client->setCallTimeLimit(timeLimit, code);
    if (client)
      socket = client->openSocket(kRuntimeListenerName, token.data(),
                                  static_cast<std::uint32_t>(token.size()), code);
    if (code < 0) raiseCallCode(status, code, host, port, timeLimit);
  }
  ~tLink() {
    nQWOBK100::tLongStatus ignored = 0;
    if (client && socket) client->closeSocket(socket, ignored);
    if (client) nQWZYRPCServer100::tRPCClientFactory::destroyRPCClient(client, &ignored);
  }

  /// One call; the far status code joins `status`. The answer arrives in the link's room, which keeps the
  /// largest capacity asked so far: the actions, asked for every few milliseconds, take no new room.
  std::vector<std::uint8_t> call(tOperation operation, std::span<const std::uint8_t> request,
                                 std::uint32_t answerCapacity, tStatus2& status) {
    std::vector<std::uint8_t> answer;
    if (status.isFatal()) return answer;
    if (!client || !socket) return raiseCode(status, kErrorRemoteCallNoConnection), answer;
    std::lock_guard lock(mutex);
    try {
      if (room.size() < answerCapacity) room.resize(answerCapacity);
    } catch (const std::bad_alloc&) {
      return raiseCode(status, kErrorOutOfMemory), answer;
    }
    std::uint32_t length = 0;
    nQWOBK100::tLongStatus code = 0;
    std::uint8_t scratch = 0;
    client->call(socket, request.empty() ? &scratch : request.data(),
                 static_cast<std::uint32_t>(request.size()), answerCapacity == 0 ? &scratch : room.data(),
                 answerCapacity, length, operation, 0, farStatus.data(),
                 static_cast<std::uint32_t>(farStatus.size()), code);
    // A far failure that the far runtime described comes with its report.
    tStatus2 far;
    if (code != 0 && !nQWZYRPCServer100::isTransportFailure(code) &&
        nQWSDX100::readStatusFromBuffer(farStatus, far) && far.code == code)
      nQWHXT100::mergeStatus(status, far);
    else if (code != 0)
      raiseCallCode(status, code, host, port, timeLimit);
    try {
      answer.assign(room.begin(), room.begin() + std::min(length, answerCapacity));
    } catch (const std::bad_alloc&) {
      raiseCode(status, kErrorOutOfMemory);
    }
    return answer;
  }

  const std::string host;
  const std::uint16_t port;
  const std::uint32_t timeLimit;
  nQWZYRPCServer100::iRPCClient* client = nullptr;
  std::uint32_t socket = 0;
  std::mutex mutex;
  std::vector<std::uint8_t> room;
  /// The far side's status of the last call, as the far runtime wrote it.
  std::array<std::uint8_t, nQWSDX100::kStatusBufferSize> farStatus{};
};

tRemoteRuntimeConnection::tRemoteRuntimeConnection(const std::string& host, tStatus2& status) {
  // The first connection opens the far runtime, the second joins it with the token that the first got.
  _calls =
      std::make_unique<tLink>(host, std::vector<std::uint8_t>{}, nQWZYRPCServer100::callTimeLimit(), status);
  std::vector<std::uint8_t> token = _calls->call(kIssueToken, {}, kTokenSize, status);
  if (status.isNotFatal() && token.size() != kTokenSize)
    raiseCallCode(status, kErrorRemoteCallBadFrame, _calls->host, _calls->port, _calls->timeLimit);
  // The far side waits at most kLongestActionsWait for the first action.
  _actions = std::make_unique<tLink>(
      host, token, nQWZYRPCServer100::callTimeLimitAfterWaiting(kLongestActionsWait), status);
}

tRemoteRuntimeConnection::~tRemoteRuntimeConnection() {
  // The far runtime ends with its last connection.
  _actions.reset();
  _calls.reset();
}

void tRemoteRuntimeConnection::add(const tChange& change, tStatus2& status) {
  if (status.isFatal()) return;
  tRequestWriter request;
  request.u32(change.primitiveID).u32(change.environment.getKind()).text(change.supervisorClassName);
  request.object(change.settings.get());
  _calls->call(kAdd, request.take(status), 0, status);
}

void tRemoteRuntimeConnection::change(const tChange& change, tStatus2& status) {
  if (status.isFatal()) return;
  tRequestWriter request;
  request.u32(change.primitiveID).u32(change.applyAgain).object(change.settings.get());
  _calls->call(kChange, request.take(status), 0, status);
}

void tRemoteRuntimeConnection::remove(std::uint32_t primitiveID, tStatus2& status) {
  tRequestWriter request;
  request.u32(primitiveID);
  _calls->call(kRemove, request.take(status), 0, status);
}

void tRemoteRuntimeConnection::runPhase(tRuntimePhase phase, tStatus2& status) {
  tRequestWriter request;
  request.u32(phase);
  _calls->call(kPhase, request.take(status), 0, status);
}

void tRemoteRuntimeConnection::control(std::uint32_t primitiveID, std::uint32_t code,
                                       nQWHXT100::iControlParameterBlock* input,
                                       nQWHXT100::iControlParameterBlock* output, tStatus2& status) {
  if (status.isFatal()) return;
  std::uint32_t flags = (input ? kHasInput : 0) | (output ? kHasOutput : 0);
  if (input && input == output) flags |= kOneBlock;
  const std::uint32_t outputSize = output ? std::min(output->getBufferSize(), kLargestAnswer) : 0;
  tRequestWriter request;
  request.u32(primitiveID).u32(code).u32(flags);
  request.bytes(input ? input->getBufferPtr() : nullptr, input ? input->getBufferSize() : 0).u32(outputSize);
  std::vector<std::uint8_t> answer = _calls->call(kControl, request.take(status), outputSize, status);
  // A far runtime answers with the whole output block: a shorter answer would leave part of the block as
  // it was, taken for the far output.
  if (status.isNotFatal() && answer.size() < outputSize)
    return raiseCallCode(status, kErrorRemoteCallBadFrame, _calls->host, _calls->port, _calls->timeLimit);
  if (output && !answer.empty()) std::copy(answer.begin(), answer.end(), output->getBufferPtr());
}

void tRemoteRuntimeConnection::abort(tStatus2& status) { _calls->call(kAbort, {}, 0, status); }
void tRemoteRuntimeConnection::prepareStart(tStatus2& status) { _calls->call(kPrepareStart, {}, 0, status); }
void tRemoteRuntimeConnection::fallBack(tStatus2& status) { _calls->call(kFallBack, {}, 0, status); }

void tRemoteRuntimeConnection::pullActions(iSoftwareActionStreamWritable& actions, std::uint32_t milliseconds,
                                           tStatus2& status) {
  tRequestWriter request;
  request.u32(milliseconds);
  std::vector<std::uint8_t> answer =
      _actions->call(kTakeActions, request.take(status), kLargestAnswer, status);
  if (status.isFatal()) return;
  tRequestReader read(answer.data(), static_cast<std::uint32_t>(answer.size()));
  const std::uint32_t count = read.u32();
  std::vector<tSoftwareAction> taken;
  for (std::uint32_t i = 0; i < count && read.ok(); ++i) {
    const std::uint32_t type = read.u32();
    const std::uint32_t observer = read.u32();
    tSoftwareAction action(type, observer, read.u64());
    if (const std::int32_t code = read.i32(); code != 0) {
      tStatus2 carried;
      raiseCode(carried, code);
      action.setStatus(carried);
    }
    taken.push_back(action);
  }
  if (read.ok() && !read.complete() && !takeCarriedStatuses(read, taken))
    return raiseCallCode(status, kErrorRemoteCallBadFrame, _actions->host, _actions->port,
                         _actions->timeLimit);
  if (!read.complete())
    return raiseCallCode(status, kErrorRemoteCallBadFrame, _actions->host, _actions->port,
                         _actions->timeLimit);
  for (const tSoftwareAction& action : taken) actions.write(action, status);
}

// ---- the server's side

namespace {

/// Hands out the tokens with which a second connection joins a far runtime. Thread-safe.
class tRuntimeTokens {
 public:
  /// A new token for the runtime, which replaces the one it had; every token serves once.
  std::vector<std::uint8_t> issue(const std::shared_ptr<iHostedRuntime>& runtime) {
    std::vector<std::uint8_t> token(kTokenSize);
    nOS::fillWithSystemRandom(token.data(), token.size());
    std::lock_guard lock(_mutex);
    std::erase_if(_runtimes, [&](const auto& entry) {
      const auto held = entry.second.lock();
      return !held || held == runtime;
    });
    _runtimes.emplace(std::string(token.begin(), token.end()), runtime);
    return token;
  }
  /// The runtime of an issued token, which is used up; null for any other bytes.
  std::shared_ptr<iHostedRuntime> redeem(const std::string& token) {
    std::lock_guard lock(_mutex);
    auto found = _runtimes.find(token);
    if (found == _runtimes.end()) return nullptr;
    std::shared_ptr<iHostedRuntime> runtime = found->second.lock();
    _runtimes.erase(found);
    return runtime;
  }

 private:
  std::mutex _mutex;
  std::map<std::string, std::weak_ptr<iHostedRuntime>> _runtimes;
};

/// One connection to a far runtime: the connection that opened it, or one that joined with a token.
class tRuntimeSocket final : public nQWZYRPCServer100::iNetworkSocket {
 public:
  tRuntimeSocket(std::shared_ptr<iHostedRuntime> runtime, tRuntimeTokens& tokens)
      : _runtime(std::move(runtime)), _tokens(tokens) {}

  void dispatch(const void* request, std::uint32_t requestSize, void* reply, std::uint32_t replyCapacity,
                std::uint32_t& replyLength, std::uint32_t kind, std::uint32_t, void* statusBuffer,
                std::uint32_t statusBufferSize, nQWOBK100::tLongStatus& code) override {
    replyLength = 0;
    if (code < 0) return;
    tStatus2 status;
    try {
      tRequestReader read(request, requestSize);
      _serve(read, static_cast<std::uint8_t*>(reply), replyCapacity, replyLength, kind, status);
    } catch (const std::bad_alloc&) {
      raiseCode(status, kErrorOutOfMemory);
    }
    code = status.code;
    // The report of a failure goes with its code, for a client that gives it room.
    if (statusBuffer && status.code != 0)
      nQWSDX100::writeStatusToBuffer(status, {static_cast<std::uint8_t*>(statusBuffer), statusBufferSize},
                                     nQWOBK100::tWrittenFor::kPeer);
  }

 private:
  void _serve(tRequestReader& read, std::uint8_t* reply, std::uint32_t capacity, std::uint32_t& replyLength,
              std::uint32_t kind, tStatus2& status) {
    iRuntime& runtime = _runtime->runtime();
    switch (kind) {
      case kAdd:
      case kChange: {
        tChange change;
        change.kind = kind == kAdd ? nQWHXT100::iRuntimeSpecificationChangeList::kAdd
                                   : nQWHXT100::iRuntimeSpecificationChangeList::kChange;
        change.primitiveID = read.u32();
        if (kind == kAdd) {
          std::int32_t ignored = 0;
          change.environment = nQWHXT100::tEnvironmentID(read.u32(), &ignored);
          change.supervisorClassName = read.text();
        } else {
          change.applyAgain = read.u32();
        }
        change.settings = read.settings();
        if (!read.complete() || !change.settings) return raiseCode(status, kErrorInvalidArgument);
        // A peer's runtime holds no more primitives than the bound, whatever it sends.
        if (kind == kAdd && _runtime->primitiveCount() >= nQWZYRPCServer100::objectsPerSocket())
          return raiseCode(status, kErrorRemoteCallTooManyObjects);
        return _runtime->applyOne(change, read.size(), status);
      }
      case kRemove: {
        tChange change;
        change.kind = nQWHXT100::iRuntimeSpecificationChangeList::kRemove;
        change.primitiveID = read.u32();
        if (!read.complete()) return raiseCode(status, kErrorInvalidArgument);
        return _runtime->applyOne(change, read.size(), status);
      }
      case kPhase: {
        const std::uint32_t phase = read.u32();
        if (!read.complete() || phase > kPhaseUnlink) return raiseCode(status, kErrorInvalidArgument);
        return _runtime->runPhase(static_cast<tRuntimePhase>(phase), status);
      }
      case kControl: {
        const nQWHXT100::tControlOperation operation{read.u32(), read.u32()};
        const std::uint32_t flags = read.u32();
        std::vector<std::uint8_t> input = read.bytes();
        const std::uint32_t outputSize = read.u32();
        // No larger than a client of this library asks for: the output block is made before the call runs.
        if (!read.complete() || outputSize > std::min(capacity, kLargestAnswer))
          return raiseCode(status, kErrorInvalidArgument);
        if (flags & kOneBlock) input.resize(std::max<std::size_t>(input.size(), outputSize));
        nQWHXT100::tFixedSizeControlParameterBlock in(input.data(), static_cast<std::uint32_t>(input.size()));
        // The output block starts as zeros, as a caller's here would: what the control does not write goes
        // back so, and never as the bytes of an earlier reply, also where the peer named no output block.
        if (!(flags & kOneBlock)) std::fill_n(reply, outputSize, std::uint8_t{0});
        nQWHXT100::tFixedSizeControlParameterBlock out(reply, outputSize);
        nQWHXT100::iControlParameterBlock* inBlock = flags & kHasInput ? &in : nullptr;
        nQWHXT100::iControlParameterBlock* outBlock = flags & kOneBlock    ? &in
                                                      : flags & kHasOutput ? &out
                                                                           : nullptr;
        {
          // The controls by which this host's primitives reach one another are not the peer's.
          const nQWHXT100::tControlFromPeer fromPeer;
          runtime.execute(operation, inBlock, outBlock, status);
        }
        if (flags & kOneBlock) std::copy_n(input.begin(), outputSize, reply);
        replyLength = outputSize;
        return;
      }
      case kAbort:
        return runtime.abort(status);
      case kPrepareStart:
        return runtime.prepareStart(status);
      case kFallBack:
        return runtime.fallBack(status);
      case kTakeActions: {
        const std::uint32_t milliseconds = read.u32();
        if (!read.complete() || capacity < kActionsCountBytes)
          return raiseCode(status, kErrorInvalidArgument);
        // No more than the answer has room for: the others wait for the next call, and none is lost.
        const std::size_t most = (std::min(capacity, kLargestAnswer) - kActionsCountBytes) / kActionBytes;
        std::vector<tSoftwareAction> actions;
        _runtime->takeActions(actions, most, std::min(milliseconds, kLongestActionsWait), status);
        tRequestWriter answer;
        answer.u32(static_cast<std::uint32_t>(actions.size()));
        for (const tSoftwareAction& action : actions) {
          answer.u32(action.getEventType()).u32(action.getObserverID());
          answer.u32(static_cast<std::uint32_t>(action.getData() >> 32))
              .u32(static_cast<std::uint32_t>(action.getData()));
          answer.u32(static_cast<std::uint32_t>(action.getStatus().code));
        }
        const std::size_t limit = std::min(capacity, kLargestAnswer);
        const std::size_t used = kActionsCountBytes + actions.size() * kActionBytes;
        _writeCarriedStatuses(actions, used < limit ? limit - used : 0, answer);
        std::span<const std::uint8_t> bytes = answer.take(status);
        if (bytes.size() > capacity) return raiseCode(status, kErrorInvalidArgument);
        std::copy(bytes.begin(), bytes.end(), reply);
        replyLength = static_cast<std::uint32_t>(bytes.size());
        return;
      }
      case kIssueToken: {
        if (!read.complete() || capacity < kTokenSize) return raiseCode(status, kErrorInvalidArgument);
        const std::vector<std::uint8_t> token = _tokens.issue(_runtime);
        std::copy(token.begin(), token.end(), reply);
        replyLength = kTokenSize;
        return;
      }
      default:
        return raiseCode(status, kErrorUnsupported);
    }
  }

  /// The whole statuses of the actions that carry one, in the `room` bytes that the answer has left: those
  /// that do not fit whole, or are longer than a call's status buffer holds, go as their codes alone. Nothing
  /// when no action carries a status.
  static void _writeCarriedStatuses(const std::vector<tSoftwareAction>& actions, std::size_t room,
                                    tRequestWriter& answer) {
    constexpr std::size_t kCountBytes = 4;
    if (room < kCountBytes + kCarriedStatusBytes) return;
    std::vector<std::pair<std::uint32_t, std::vector<std::uint8_t>>> carried;
    room -= kCountBytes;
    for (std::uint32_t index = 0; index < actions.size(); ++index) {
      if (actions[index].getStatus().code == 0) continue;
      tRequestWriter one;
      tStatus2 writing;
      std::span<const std::uint8_t> bytes = one.status(actions[index].getStatus()).take(writing);
      if (writing.isFatal() ||
          bytes.size() > nQWSDX100::kStatusBufferSize - nQWSDX100::kStatusBufferHeaderSize ||
          kCarriedStatusBytes + bytes.size() > room)
        continue;
      room -= kCarriedStatusBytes + bytes.size();
      carried.emplace_back(index, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    }
    if (carried.empty()) return;
    answer.u32(static_cast<std::uint32_t>(carried.size()));
    for (const auto& [index, bytes] : carried)
      answer.u32(index).bytes(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
  }

  std::shared_ptr<iHostedRuntime> _runtime;
  tRuntimeTokens& _tokens;
};

/// Opens a far runtime for a connection that brings no connect data, and lets a connection that brings a
/// token that a socket issued join that socket's runtime, which lives while any of them does. Any other
/// connect data opens nothing (-50150): a runtime is reached only through a connection that opened it or
/// was given its token.
class tRuntimeSocketListener final : public nQWZYRPCServer100::iNetworkSocketListener {
 public:
  nQWZYRPCServer100::iNetworkSocket* createSocket(const void* data, std::uint32_t size,
                                                  nQWOBK100::tLongStatus& code) override {
    if (code < 0) return nullptr;
    try {
      std::shared_ptr<iHostedRuntime> runtime;
      if (data && size > 0) {
        runtime = _tokens.redeem(std::string(static_cast<const char*>(data), size));
        if (!runtime) return code = kErrorInvalidArgument, nullptr;
      } else {
        tStatus2 status;
        runtime = createHostedRuntime(kQueuedActionsOfAFarClient, status);
        if (!runtime) return code = status.code, nullptr;
      }
      return new tRuntimeSocket(std::move(runtime), _tokens);
    } catch (const std::bad_alloc&) {
      code = kErrorOutOfMemory;
      return nullptr;
    }
  }

  void destroySocket(nQWZYRPCServer100::iNetworkSocket*& socket, nQWOBK100::tLongStatus&) override {
    delete socket;
    socket = nullptr;
  }

 private:
  tRuntimeTokens _tokens;
};

std::unique_ptr<tRuntimeSocketListener> gListener;

}  // namespace

std::int32_t offerRuntimes() {
  if (gListener) return 0;
  try {
    gListener = std::make_unique<tRuntimeSocketListener>();
  } catch (const std::bad_alloc&) {
    return kErrorOutOfMemory;
  }
  std::int32_t code = 0;
  nQWZYRPCServer100::tRPCServer::registerSocketListener(gListener.get(), kRuntimeListenerName, &code);
  if (code < 0) gListener.reset();
  return code;
}

void withdrawRuntimes() {
  if (!gListener) return;
  std::int32_t dropped = 0;
  nQWZYRPCServer100::tRPCServer::unregisterSocketListener(kRuntimeListenerName, &dropped);
  gListener.reset();
}

}  // namespace nQWHXT110
