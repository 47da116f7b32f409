#pragma once

// The rows of the sweep over every function that the measurement and the configuration interfaces export:
// each row names one exported function and holds the probes that call it with hostile arguments of each
// of its kinds (texts, numbers, handles). The sweep checks for each probe the status, that what the client
// reads afterwards is what the status claims, and that a refusal names what it refuses.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "fixture.h"

namespace nQWMS100 {
class iStorageSession;
class tStorageSessionReaderWithLock;
class tStorageSessionWriterWithLock;
}  // namespace nQWMS100

namespace mapiroads::surface {

/// What one probe works on; built afresh for every probe. The store holds Dev1, which the tasks use, a
/// second multifunction device Dev2 and a simulated switch.
struct tScene {
  /// "Sweep": voltage channels on Dev1/ai0:1 under a finite sample clock of 100 samples at 1 kHz.
  tTask* task = nullptr;
  /// The handle of a task that was destroyed already.
  tTask* destroyed = nullptr;
  /// An address that no task ever had.
  tTask* stranger = nullptr;
  /// A session, reader and writer over this machine's store, and Dev1's GUID in it.
  nQWMS100::iStorageSession* session = nullptr;
  nQWMS100::tStorageSessionReaderWithLock* reader = nullptr;
  nQWMS100::tStorageSessionWriterWithLock* writer = nullptr;
  tSSGUID device{};
  /// The simulated switch that the sweep stores beside Dev1 and Dev2.
  tCaseInsensitiveWString switchDevice;
  /// An external calibration session of Dev1 that the probe's preparation opened; 0 while none is open.
  std::uint32_t calibration = 0;
  /// Routes (source, destination) that the probe may leave made; the sweep takes them down after it.
  std::vector<std::pair<std::u16string, std::u16string>> routes;
};

/// How a probe's call may end.
enum class tAnswer {
  kRefused,  ///< refused when called, or at the verification of the task that follows
  kAccepted  ///< succeeds, and the task still verifies
};

struct tProbe {
  std::string what;
  std::function<void(tScene&, tStatus2&)> call;
  tAnswer answer = tAnswer::kRefused;
  /// The code that the answer must carry, where one is fixed (0: a success that reports nothing).
  std::optional<std::int32_t> code;
  /// The text of the hostile value, which a refusal names (empty: nothing to name).
  std::string value;
  /// Whether a refusal may keep the writes that came before it in a fixed sequence of writes (timing and
  /// triggers write their settings one by one, and a failed write ends the sequence).
  bool keepsEarlierWrites = false;
  /// Whether the probe hands over a value to be set, which a refusal names with what is allowed.
  bool setsAValue = false;
  /// Whether that value is a number, which a refusal names as the value requested.
  bool setsANumber = false;
  /// Items that the report must hold, whole lines.
  std::vector<std::string> items;
  /// Texts that the report must hold somewhere, in any letter case.
  std::vector<std::string> mentions;
  /// What the client reads afterwards apart from the task; a refusal leaves it as it was.
  std::function<std::string(tScene&)> observe;
  /// What `observe` must read after a success, which shows that it happened (empty: not checked).
  std::string observedOnSuccess;
  /// Readies the scene before the call (another task, an open session).
  std::function<void(tScene&)> prepare;
};

/// The probes with the scene readied for each of them.
std::vector<tProbe> preparing(std::function<void(tScene&)> prepare, std::vector<tProbe> probes);
/// Replaces the scene's task by a task of that channel kind on Dev1: "di" (port1/line0:7), "do"
/// (port0/line0:7), "ao" (ao0, finite 100 samples at 1 kHz), "co" (ctr0, 1 kHz pulses), "ci" (edge counts
/// on ctr0) or "" (no channel).
void replaceTask(tScene& scene, const std::string& kind);
/// Opens a session, a reader and a writer over this machine's store into the scene, and finds Dev1 in it.
void openStore(tScene& scene);
/// Opens an external calibration session of Dev1 into the scene; the sweep closes it afterwards.
void openCalibration(tScene& scene);
/// What drives `destination`, as a client finds it out: a route into it from `probe` is refused naming
/// the source that drives it ("driven by /Dev2/PFI0"), or it is made ("free") and taken down again.
std::string drivenBy(const std::u16string& destination, const std::u16string& probe);
/// What drives `terminal`, as drivenBy() reads it, while the scene's task is committed; the task is
/// unreserved again afterwards.
std::string drivenWhileCommitted(tScene& scene, const std::u16string& terminal, const std::u16string& probe);
/// How a run of the scene's task of digital inputs ("di") begins: "10 documented samples" when it reads
/// ten samples that count on by one, as the device's digital samples do, else what it delivered.
std::string digitalRun(tScene& scene);

struct tRow {
  std::string function;
  std::vector<tProbe> probes;
};

using tTaskCall = std::function<void(tTask*, tStatus2&)>;
using tTextCall = std::function<void(tScene&, const tCaseInsensitiveWString&, tStatus2&)>;
using tNumberCall = std::function<void(tScene&, double, tStatus2&)>;
using tEnumCall = std::function<void(tScene&, std::int32_t, tStatus2&)>;

/// The hostile texts: each is refused unless the row accepts it.
enum tTextKind : unsigned {
  kEmptyText = 1u << 0,       ///< ""
  kAbsentDevice = 1u << 1,    ///< "Dev9/ai0"
  kAbsentTerminal = 1u << 2,  ///< "/Dev9/PFI1"
  kAbsentChannel = 1u << 3,   ///< "Dev1/nosuch7": a channel that the device lacks
  kNoLeadingSlash = 1u << 4,  ///< "Dev1/PFI0"
  kEmptyEntry = 1u << 5,      ///< "a;;b"
  kLongList = 1u << 6,        ///< 100000 entries
  kOtherChannel = 1u << 7,    ///< "Dev2/ai0": a channel of another device than the task's
  kOtherTerminal = 1u << 8,   ///< "/Dev2/PFI0": a terminal of another device than the task's
  kEveryText = (1u << 9) - 1,
};
/// The hostile numbers; NaN and the infinities are always refused.
enum tNumberKind : unsigned {
  kNegative = 1u << 0,
  kZero = 1u << 1,
  kBeyond = 1u << 2,  ///< 1e15, beyond every documented range
  kNonFinite = 1u << 3,
};

/// A null task, a pointer that is no task and a destroyed task: each refused with -200088 before anything
/// happens.
std::vector<tProbe> taskHandles(const tTaskCall& call);
/// The probes of `kinds` over a text argument; those in `accepted` must succeed.
std::vector<tProbe> texts(const std::string& argument, unsigned kinds, const tTextCall& call,
                          unsigned accepted = 0);
/// The probes of NaN, the infinities and of `kinds` over a number argument.
std::vector<tProbe> numbers(const std::string& argument, unsigned kinds, const tNumberCall& call);
/// An enumerated value that no table names (123456).
tProbe unnamed(const std::string& argument, const tEnumCall& call);
/// One probe with a fixed answer.
tProbe fixed(const std::string& what, tAnswer answer, std::optional<std::int32_t> code,
             std::function<void(tScene&, tStatus2&)> call, std::vector<std::string> items = {});

/// Joins the probes of several argument kinds into one row.
tRow row(std::string function, std::vector<std::vector<tProbe>> parts);
/// The row of a function that writes its settings in a fixed sequence.
tRow inSequence(tRow made);
/// The row with the probe `what` reading `observe`, which must read `expected` after its success.
tRow showing(tRow made, const std::string& what, std::function<std::string(tScene&)> observe,
             std::string expected);

/// The rows, by family.
std::vector<tRow> taskRows();
std::vector<tRow> deviceRows();
std::vector<tRow> configurationRows();

/// The text that a hostile kind stands for.
std::u16string hostileText(tTextKind kind);

}  // namespace mapiroads::surface
