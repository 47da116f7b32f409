// Reads of a task whose runtime is on another host against the same reads of a task here, and against a
// bare TCP round trip of the bytes that such a read moves. The far host is a child process (probe_farhost)
// whose remote-call server listens on 127.0.0.2, which the library counts as another host.
//
// A protocol of one request and one answer per read cannot beat a bare round trip of the same bytes, nor
// the local read that the far host makes for it: the far read is set against each of those.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <linux/tcp.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "os/paths.h"
#include "os/registry.h"
#include "package/startUp.h"
#include "qwmel/attributes/tAttribute.h"
#include "qwmsai/attributes/attributeFrame.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/tasks/tTask.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsrl/transfer/tScalingStrategy.h"
#include "support/comparison.h"
#include "support/simulatedDevice.h"

extern char** environ;

namespace {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWMSAI100::tTask;
using nQWSDX100::tStatus2;

using namespace nBench;

constexpr const char* kFarAddress = "127.0.0.2";
constexpr std::uint64_t kSamples = 50000;

std::string besideThisProgram(const char* name) {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / name).string();
}

/// The far host, started once for the program; it ends when its input closes.
class tFarHost {
 public:
  tFarHost() {
    nQWKVRF100::startComponents();
    if (!storeSimulatedDevice()) return;
    // This machine's driver knows the far host as a host of its own platform. The far host shares this
    // home, so its own store is this one's.
    std::ifstream installed(nOS::registryFile());
    const std::string text((std::istreambuf_iterator<char>(installed)), std::istreambuf_iterator<char>());
    std::ofstream(nOS::homeFolder() / "registry")
        << text << "\n[Software\\Quorwell\\Pravex\\Hosts\\" << kFarAddress << "]\nPlatform = dword: 3\n";
    _start();
  }
  ~tFarHost() {
    if (_toHost >= 0) ::close(_toHost);
    int ignored = 0;
    if (_pid > 0) ::waitpid(_pid, &ignored, 0);
  }
  bool running() const { return _ready; }
  std::uint16_t serverPort = 0, barePort = 0;

 private:
  void _start() {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    const std::string program = besideThisProgram("probe_farhost");
    char* arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    const int spawned = posix_spawn(&_pid, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    _toHost = in[1];
    std::string line;
    char c = 0;
    while (spawned == 0 && ::read(out[0], &c, 1) == 1 && c != '\n') line.push_back(c);
    ::close(out[0]);
    int code = -1;
    unsigned serverPort = 0, responderPort = 0;
    if (std::sscanf(line.c_str(), "%d %u %u", &code, &serverPort, &responderPort) != 3 || code != 0) return;
    ::setenv("QWKVRF_RPC_FAR_PORT", std::to_string(serverPort).c_str(), 1);
    this->serverPort = static_cast<std::uint16_t>(serverPort);
    barePort = static_cast<std::uint16_t>(responderPort);
    _ready = true;
  }

  pid_t _pid = -1;
  int _toHost = -1;
  bool _ready = false;
};

tFarHost& farHost() {
  static tFarHost host;
  return host;
}

/// A one-channel task of the store at `storage` ("" for this machine's) whose finite run of kSamples has
/// ended, read from its first sample each time.
struct tEndedRun {
  explicit tEndedRun(const std::u16string& storage) {
    tCaseInsensitiveWString name;
    nQWMSAI100::MAPICreateTask(&task, name, u"", u"", nullptr, tCaseInsensitiveWString(storage), status);
    if (!task) return;
    nQWMEL200::tNameList created;
    nQWMSAI100::MAPICreateAIVoltageChan(task, u"Dev1/ai0", u"", kDefaultTerminalConfiguration, -10.0, 10.0,
                                        kVolts, u"", created, status);
    nQWMSAI100::MAPICfgSampClkTiming(task, u"", 250000.0, kRisingEdge, kFiniteSamples, kSamples, status);
    nQWMSAI100::MAPIControl(task, nQWMSAI100::kControlStart, status);
    nQWMSAI100::MAPIWaitUntilDone(task, 60.0, status);
    if (auto* relativeTo = nQWMSAI100::castToI32Attribute(
            nQWMSAI100::getReadAttributePtr(*task, kReadRelativeTo, status), nullptr))
      relativeTo->setUserDesiredValue(nQWMEL200::kValueStateUserDesired, kReadFromFirstSample, status);
    reader = status.isFatal() ? nullptr : task->getReaderExpert(status);
    values.assign(kSamples, 0.0);
    volts.setDestination(values.data());
  }
  ~tEndedRun() {
    tStatus2 ending;
    if (task) nQWMSAI100::MAPIDestroyTask(task, nullptr, ending);
  }
  std::uint64_t read(tStatus2& into) {
    std::uint64_t count = 0;
    reader->read(0, kSamples, volts, count, static_cast<nQWMSEL200::iMultiChannelStreamAttributes2*>(nullptr),
                 into);
    return count;
  }

  tStatus2 status;
  tTask* task = nullptr;
  nQWMSEL200::iReaderExpert* reader = nullptr;
  nQWMSRL100::tNoninterleavedInputScalingStrategy<double> volts{nQWMSRL100::kFormatF64};
  std::vector<double> values;
};

void readEnded(benchmark::State& state, const std::u16string& storage) {
  if (!farHost().running()) return state.SkipWithError("the far host did not start");
  tEndedRun run(storage);
  if (!run.reader) return state.SkipWithError(("the run failed: " + std::to_string(run.status.code)).c_str());
  tStatus2 status;
  // The far task reads what the same task here reads.
  if (!storage.empty()) {
    tEndedRun here(u"");
    if (!here.reader || here.read(status) != kSamples || run.read(status) != kSamples ||
        here.values != run.values)
      return state.SkipWithError("the far task read other samples than the task here");
  }
  std::uint64_t read = 0;
  for (auto _ : state) read = run.read(status);
  if (status.code != 0 || read != kSamples)
    state.SkipWithError(("the read failed: " + std::to_string(status.code)).c_str());
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kSamples));
}

void readHere(benchmark::State& state) { readEnded(state, u""); }
void readThere(benchmark::State& state) { readEnded(state, u"127.0.0.2"); }

/// The bytes that this process's connections to the far host's remote-call server have sent (and had
/// acknowledged) and received so far, as the system counts them.
struct tMovedBytes {
  std::uint64_t sent = 0, received = 0;
};

tMovedBytes movedToFarServer() {
  tMovedBytes moved;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    const int fd = std::atoi(entry.path().filename().c_str());
    sockaddr_in peer{};
    socklen_t length = sizeof peer;
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &length) != 0 || peer.sin_family != AF_INET ||
        ntohs(peer.sin_port) != farHost().serverPort)
      continue;
    tcp_info info{};
    socklen_t size = sizeof info;
    if (::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0) continue;
    moved.sent += info.tcpi_bytes_acked;
    moved.received += info.tcpi_bytes_received;
  }
  return moved;
}

/// A plain TCP connection to the far host's responder, which answers each request of the bytes that it
/// is told at the start with a reply of the bytes that it is told.
class tBareConnection {
 public:
  tBareConnection(std::uint32_t requestBytes, std::uint32_t replyBytes)
      : _request(requestBytes, 0xA5), _reply(replyBytes) {
    _fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(farHost().barePort);
    inet_pton(AF_INET, kFarAddress, &where.sin_addr);
    if (_fd >= 0 && ::connect(_fd, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
      ::close(_fd);
      _fd = -1;
    }
    int on = 1;
    if (_fd >= 0) ::setsockopt(_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    const std::uint32_t sizes[2] = {htonl(requestBytes), htonl(replyBytes)};
    if (_fd >= 0 && ::send(_fd, sizes, sizeof sizes, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof sizes)) {
      ::close(_fd);
      _fd = -1;
    }
  }
  ~tBareConnection() {
    if (_fd >= 0) ::close(_fd);
  }
  bool connected() const { return _fd >= 0; }
  /// False when the connection failed.
  bool roundTrip() {
    if (::send(_fd, _request.data(), _request.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(_request.size()))
      return false;
    for (std::size_t done = 0; done < _reply.size();) {
      const ssize_t now = ::recv(_fd, _reply.data() + done, _reply.size() - done, 0);
      if (now <= 0) return false;
      done += static_cast<std::size_t>(now);
    }
    return true;
  }

 private:
  int _fd = -1;
  std::vector<std::uint8_t> _request, _reply;
};

/// The request and reply bytes that one far read of `run` moves, measured on this process's connections;
/// false when the read fails.
bool bytesOfAFarRead(tEndedRun& run, std::uint32_t& request, std::uint32_t& reply) {
  tStatus2 status;
  if (run.read(status) != kSamples) return false;
  const tMovedBytes before = movedToFarServer();
  if (run.read(status) != kSamples) return false;
  const tMovedBytes after = movedToFarServer();
  request = static_cast<std::uint32_t>(after.sent - before.sent);
  reply = static_cast<std::uint32_t>(after.received - before.received);
  return request > 0 && reply > kSamples * 2;
}

void bareRoundTrip(benchmark::State& state) {
  if (!farHost().running()) return state.SkipWithError("the far host did not start");
  tEndedRun run(u"127.0.0.2");
  std::uint32_t request = 0, reply = 0;
  if (!run.reader || !bytesOfAFarRead(run, request, reply)) return state.SkipWithError("no far read");
  tBareConnection connection(request, reply);
  if (!connection.connected()) return state.SkipWithError("no connection to the far host");
  bool done = true;
  for (auto _ : state) done = done && connection.roundTrip();
  if (!done) state.SkipWithError("the round trip failed");
}

/// A far read, a bare round trip of exactly the bytes that it moves, and the local read of the same
/// samples, in turn, so that all meet the same load of the machine; each side's time is the low decile of
/// its runs, as the other lines take each side's best run.
void readThereAgainstBareRoundTrip(benchmark::State& state) {
  if (!farHost().running()) return state.SkipWithError("the far host did not start");
  tEndedRun run(u"127.0.0.2"), here(u"");
  std::uint32_t request = 0, reply = 0;
  if (!run.reader || !here.reader || !bytesOfAFarRead(run, request, reply))
    return state.SkipWithError("no far or local task");
  tBareConnection connection(request, reply);
  if (!connection.connected()) return state.SkipWithError("no connection to the far host");
  std::vector<double> reads, roundTrips, localReads;
  tStatus2 status;
  bool done = true;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    done = done && run.read(status) == kSamples;
    const auto read = std::chrono::steady_clock::now();
    done = done && connection.roundTrip();
    const auto roundTrip = std::chrono::steady_clock::now();
    done = done && here.read(status) == kSamples;
    const auto end = std::chrono::steady_clock::now();
    reads.push_back(std::chrono::duration<double>(read - start).count());
    roundTrips.push_back(std::chrono::duration<double>(roundTrip - read).count());
    localReads.push_back(std::chrono::duration<double>(end - roundTrip).count());
  }
  if (!done || status.code != 0) return state.SkipWithError("a read or round trip failed");
  const double far = lowDecile(reads), bare = lowDecile(roundTrips), local = lowDecile(localReads);
  state.counters["ratio"] = far / bare;
  state.counters["ratioWithLocalRead"] = far / (bare + local);
  state.counters["read_us"] = far * 1e6;
  state.counters["roundTrip_us"] = bare * 1e6;
  state.counters["localRead_us"] = local * 1e6;
  state.counters["requestBytes"] = request;
  state.counters["replyBytes"] = reply;
}

// The best of five runs of each, taken in turn, so that a moment of other work on the machine weighs on
// none more than on the others.
const bool kReadsRegistered = [] {
  for (int round = 0; round < 5; ++round) {
    benchmark::RegisterBenchmark("readHere", readHere)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("readThere", readThere)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("bareRoundTrip", bareRoundTrip)->Unit(benchmark::kMicrosecond);
  }
  return true;
}();
BENCHMARK(readThereAgainstBareRoundTrip)->Iterations(1000)->Repetitions(5)->Unit(benchmark::kMicrosecond);

using nBench::tBound;
using nBench::tComparison;
using nBench::tMeasure;
const tComparison kComparisons[] = {
    {"remote reads: 50000 samples, read / bare round trip of its bytes", "readThereAgainstBareRoundTrip",
     "ratio", tBound::kAtMost, 1.5, tMeasure::kCounter},
    {"remote reads: 50000 samples, read / (bare round trip + local read)", "readThereAgainstBareRoundTrip",
     "ratioWithLocalRead", tBound::kAtMost, 1.1, tMeasure::kCounter},
};

}  // namespace
