// The rows of the functions that make, configure, run and save tasks.

#include <cmath>

#include "channelCreations.h"
#include "exportedSurface.h"
#include "qwmas/experts/tExpertConfiguration.h"
#include "qwmsai/assistant/assistantSupport.h"
#include "qwmsai/attributes/readWriteSystemAttributes.h"
#include "qwmsai/buffers/bufferAttributes.h"
#include "qwmsai/channels/analogInputChannels.h"
#include "qwmsai/channels/counterChannels.h"
#include "qwmsai/channels/createChannel.h"
#include "qwmsai/channels/outputAndDigitalChannels.h"
#include "qwmsai/channels/rosetteAndNavigationChannels.h"
#include "qwmsai/dummyExpertHooks.h"
#include "qwmsai/saving/taskSaving.h"
#include "qwmsai/scales/customScales.h"
#include "qwmsai/signals/exportedSignals.h"
#include "qwmsai/switches/scanLists.h"
#include "qwmsai/tasks/taskChannels.h"
#include "qwmsai/tasks/taskControl.h"
#include "qwmsai/tasks/taskCreation.h"
#include "qwmsai/timing/sampleTiming.h"
#include "qwmsai/triggers/triggers.h"

namespace mapiroads::surface {
namespace {

using namespace nQWMSAI100;
using tText = tCaseInsensitiveWString;

// Two pairs share a value: kRising and kEntering are both 0, and kStartTriggerSignal and
// kSoftwareStart are both 12491. They stay apart because they fill different parameters: an edge
// or slope against a window condition, and an exported signal against a software trigger.
constexpr std::int32_t kRising = 0, kFinite = 10178, kStartTriggerSignal = 12491, kEntering = 0,
                       kSoftwareStart = 12491, kSoftwareReference = 12490;

/// The exported name of a creation of the table of creation functions.
std::string exportedName(const std::string& creation) {
  // Holds the names that the pattern "MAPICreate" + creation + "Chan" would get wrong. For
  // "CIPulseFreq" the pattern gives MAPICreateCIPulseFreqChan, while the entry puts "Chan" before
  // "Freq". The map is static, so it is built on the first call and then shared by the later ones.
  static const std::map<std::string, std::string> differing = {
      {"AIThrmstrIex", "MAPICreateAIThrmstrChanIex"},
      {"AIThrmstrVex", "MAPICreateAIThrmstrChanVex"},
      {"AIVoltageWithExcit", "MAPICreateAIVoltageChanWithExcit"},
      {"TEDSAIThrmstrIex", "MAPICreateTEDSAIThrmstrChanIex"},
      {"TEDSAIThrmstrVex", "MAPICreateTEDSAIThrmstrChanVex"},
      {"TEDSAIVoltageWithExcit", "MAPICreateTEDSAIVoltageChanWithExcit"},
      {"CIPulseFreq", "MAPICreateCIPulseChanFreq"},
      {"CIPulseTime", "MAPICreateCIPulseChanTime"},
      {"CIPulseTicks", "MAPICreateCIPulseChanTicks"},
      {"COPulseFreq", "MAPICreateCOPulseChanFreq"},
      {"COPulseTime", "MAPICreateCOPulseChanTime"},
      {"COPulseTicks", "MAPICreateCOPulseChanTicks"},
      {"Navigation15997", "MAPICreateNavigationChannels"},
  };
  // A name that is not in the map is no error but the regular case: "AIVoltage" becomes
  // "MAPICreateAIVoltageChan". A new creation whose exported name breaks the pattern therefore
  // needs an entry above, since nothing here would notice the wrong name.
  const auto found = differing.find(creation);
  return found != differing.end() ? found->second : "MAPICreate" + creation + "Chan";
}

/// A creation function's row: its handles, its physical channels and its range.
tRow creationRow(const tCreation& creation) {
  // A creation without a range gets 0.0 for both limits. They are still passed to its create
  // function below, so such a function has to disregard them. creation.range itself is asked again
  // further down to decide whether a limit is worth varying.
  const auto [lo, hi] = creation.range.value_or(std::pair{0.0, 0.0});
  const tText own(creation.physical);
  // Captures the creation by copy. The probes keep this lambda after creationRow has returned, so
  // a reference to the parameter could outlive the element it names.
  auto create = [creation](tTask* task, const tText& physical, double low, double high, tStatus2& s) {
    // A fresh list for each call, so that names from one probe never reach the next. The names are
    // dropped here; what a probe hands back is the status.
    tNameList created;
    creation.create(task, physical, low, high, created, s);
  };
  // Each part varies one argument and holds the others at the creation's own values: first the
  // task, then the physical channel, and below the lower limit. A refusal can then be put down to
  // the argument that was varied.
  std::vector<std::vector<tProbe>> parts = {
      taskHandles([=](tTask* t, tStatus2& s) { create(t, own, lo, hi, s); }),
      texts("physical channels", kEmptyText | kAbsentDevice | kAbsentChannel,
            [=](tScene& scene, const tText& physical, tStatus2& s) {
              create(scene.task, physical, lo, hi, s);
            }),
  };
  if (creation.range)
    parts.push_back(numbers("minimum", kNonFinite, [=](tScene& scene, double low, tStatus2& s) {
      create(scene.task, own, low, hi, s);
    }));
  // On a task without channels, so that a refusal is one of the hostile value and not of a channel that
  // the task holds already.
  for (auto& part : parts) part = preparing([](tScene& scene) { replaceTask(scene, ""); }, std::move(part));
  return row(exportedName(creation.function), std::move(parts));
}

/// A function that creates a task into its first argument: a refused creation hands out no task.
template <class Create>
std::vector<tProbe> taskNames(Create create) {
  return texts(
      "task name", kNoLeadingSlash | kEmptyEntry,
      [create](tScene&, const tText& name, tStatus2& s) {
        // Starts as null, so that after the call a non-null pointer can only mean that the
        // creation wrote a task into it. The check and the clean-up below both rest on that.
        tTask* made = nullptr;
        create(&made, name, s);
        // Both halves of the condition are needed. A negative code with a null pointer is the
        // refusal that is wanted, and a task with a code of 0 or above is a success, with or
        // without a warning. A negative code together with a task is what gets reported under the
        // element "sweep".
        if (s.code < 0 && made) s.setCodeByRule(-1, "sweep", "a refused creation", 0, nullptr);
        // The clean-up has a status of its own, so that the outcome of destroying the task cannot
        // replace the outcome of the creation in s, which is what the probe is judged by.
        tStatus2 ending;
        if (made) MAPIDestroyTask(made, nullptr, ending);
      },
      kEmptyEntry);
}

}  // namespace

// Builds the whole list in order: one row for each entry of creations(), then the rows written out
// below by subject. No scene exists yet, so nothing of the lambdas' bodies can run on a task here;
// they are stored in probes and get their scene later. Several statements change rows.back() after
// a push, so they must stay directly behind the row that they mean.
std::vector<tRow> taskRows() {
  std::vector<tRow> rows;
  for (const tCreation& creation : creations()) rows.push_back(creationRow(creation));
  // Turns a call that takes a task, a text and a status into the form that texts() hands a scene
  // to. The task is read from the scene when the probe runs, so a task that a preparing step has
  // put there is the one that gets used.
  const auto source = [](auto call) {
    return [call](tScene& scene, const tText& text, tStatus2& s) { call(scene.task, text, s); };
  };
  // The same adapter for numbers. Despite its name it serves clock rates as well as trigger
  // levels.
  const auto level = [](auto call) {
    return [call](tScene& scene, double v, tStatus2& s) { call(scene.task, v, s); };
  };
  // The same adapter for 32-bit integers, used with unnamed() for edges, slopes, modes, states,
  // signals and actions. The value passes through unchecked, so that the called function has to
  // judge it.
  const auto enumerated = [](auto call) {
    return [call](tScene& scene, std::int32_t v, tStatus2& s) { call(scene.task, v, s); };
  };
  // Channel names such as "Dev1/ai0" begin without a slash, so the flag for a missing leading
  // slash has no place in this mask. The digital sources below are terminals such as "/Dev1/PFI0",
  // where the slash belongs to the name, and that mask has it.
  const unsigned analogSources = kEmptyText | kAbsentDevice | kAbsentChannel | kOtherChannel;
  const unsigned digitalSources = kEmptyText | kAbsentTerminal | kNoLeadingSlash | kOtherTerminal;

  // The data-sheet functions without a range of their own, over the data sheet of a temperature sensor.
  for (const auto& [function, create] : std::vector<std::pair<
           const char*,
           std::function<void(tTask*, const tText&, tStatus2&)>>>{{"MAPICreateTEDSAITempBuiltInSensorChan",
                                                                   [](tTask*t, const tText&p, tStatus2&s) {
                                                                     tNameList c;
                                                                     MAPICreateTEDSAITempBuiltInSensorChan(
                                                                         t, p, u"", 10143, c, s);
                                                                   }},
                                                                  {"MAPICreateTEDSAIMicrophoneChan",
                                                                   [](tTask*t, const tText&p, tStatus2&s) {
                                                                     // The numbers are fixed, because the shared
                                                                     // signature of the list has room for just a task, a
                                                                     // channel and a status. A function with further
                                                                     // arguments joins the list by settling them in its
                                                                     // lambda, as this one does.
                                                                     tNameList c;
                                                                     MAPICreateTEDSAIMicrophoneChan(
                                                                         t, p, u"", -1, 10081, 120.0, 10200,
                                                                         0.004, u"", c, s);
                                                                   }}}) {
    // Copies create into both lambdas. The list that the loop runs over is a temporary that ends
    // with the loop, while the probes live on in rows, so a captured reference would dangle.
    rows.push_back(row(function, {taskHandles([create](tTask* t, tStatus2& s) { create(t, u"Dev1/ai4", s); }),
                                  texts("physical channels", kEmptyText | kAbsentDevice | kAbsentChannel,
                                        [create](tScene& scene, const tText& p, tStatus2& s) {
                                          create(scene.task, p, s);
                                        })}));
  }

  // Swaps the scene's task for a digital one before the probe runs. The change detection and burst
  // handshaking probes use it, since they work on port lines or handshake over them.
  const auto digitalInput = [](tScene& scene) { replaceTask(scene, "di"); };
  // A pattern is looked for in clocked digital inputs.
  const auto clockedLines = [](tScene& scene) {
    // The new task has to come first: clocking before the swap would set the clock of the task
    // that is thrown away, and the pattern trigger would then meet a task without a clock.
    replaceTask(scene, "di");
    // Preparation gets its own status, so that a failure here shows as a failed expectation with
    // its place and is not taken for the answer of the function being probed.
    tStatus2 clocking;
    tMeasurementRoad::clock(scene.task, 1000.0, 100, clocking);
    // Demands exactly 0, so a warning fails it as well as an error. EXPECT_EQ does not end the
    // function, so the probe still runs afterwards and may fail too; the first message is then the
    // one to read.
    EXPECT_EQ(clocking.code, 0) << where(clocking);
  };

  // Triggers.
  rows.push_back(
      row("MAPIDisableStartTrig", {taskHandles([](tTask* t, tStatus2& s) { MAPIDisableStartTrig(t, s); })}));
  rows.push_back(
      row("MAPIDisableRefTrig", {taskHandles([](tTask* t, tStatus2& s) { MAPIDisableRefTrig(t, s); })}));
  rows.push_back(inSequence(
      row("MAPICfgDigEdgeStartTrig",
          {taskHandles([](tTask* t, tStatus2& s) { MAPICfgDigEdgeStartTrig(t, u"/Dev1/PFI0", kRising, s); }),
           texts("source", digitalSources, source([](tTask* t, const tText& v, tStatus2& s) {
                   // The edge stays at kRising while the source varies, and the next probe turns
                   // this round: it keeps "/Dev1/PFI0" and varies the edge. The trigger rows that
                   // follow are built in the same way.
                   MAPICfgDigEdgeStartTrig(t, v, kRising, s);
                 })),
           {unnamed("edge", enumerated([](tTask* t, std::int32_t v, tStatus2& s) {
                      MAPICfgDigEdgeStartTrig(t, u"/Dev1/PFI0", v, s);
                    }))}})));
  rows.push_back(inSequence(row(
      "MAPICfgDigEdgeRefTrig",
      {taskHandles([](tTask* t, tStatus2& s) { MAPICfgDigEdgeRefTrig(t, u"/Dev1/PFI0", kRising, 10, s); }),
       texts("source", digitalSources, source([](tTask* t, const tText& v, tStatus2& s) {
               // Beside the source and the edge, the reference trigger takes a count, held at 10
               // in all probes of this row. It is not varied here.
               MAPICfgDigEdgeRefTrig(t, v, kRising, 10, s);
             })),
       {unnamed("edge", enumerated([](tTask* t, std::int32_t v, tStatus2& s) {
                  MAPICfgDigEdgeRefTrig(t, u"/Dev1/PFI0", v, 10, s);
                }))}})));
  rows.push_back(inSequence(row(
      "MAPICfgAnlgEdgeStartTrig",
      {taskHandles([](tTask* t, tStatus2& s) { MAPICfgAnlgEdgeStartTrig(t, u"Dev1/ai0", kRising, 1.0, s); }),
       texts("source", analogSources, source([](tTask* t, const tText& v, tStatus2& s) {
               MAPICfgAnlgEdgeStartTrig(t, v, kRising, 1.0, s);
             })),
       numbers("level", kNonFinite, level([](tTask* t, double v, tStatus2& s) {
                 // A level is tried just with non-finite values. Zero and negative numbers are
                 // ordinary levels for a voltage that swings both ways, so they would say nothing
                 // about refusals; the clock rates further down do include them.
                 MAPICfgAnlgEdgeStartTrig(t, u"Dev1/ai0", kRising, v, s);
               })),
       {unnamed("slope", enumerated([](tTask* t, std::int32_t v, tStatus2& s) {
                  MAPICfgAnlgEdgeStartTrig(t, u"Dev1/ai0", v, 1.0, s);
                }))}})));
  rows.push_back(
      inSequence(row("MAPICfgAnlgEdgeRefTrig",
                     {taskHandles([](tTask* t, tStatus2& s) {
                        MAPICfgAnlgEdgeRefTrig(t, u"Dev1/ai0", kRising, 1.0, 10, s);
                      }),
                      texts("source", analogSources, source([](tTask* t, const tText& v, tStatus2& s) {
                              MAPICfgAnlgEdgeRefTrig(t, v, kRising, 1.0, 10, s);
                            })),
                      numbers("level", kNonFinite, level([](tTask* t, double v, tStatus2& s) {
                                // This row varies the task, the source and the level but not the
                                // slope, which is varied for the start trigger in the row before.
                                MAPICfgAnlgEdgeRefTrig(t, u"Dev1/ai0", kRising, v, 10, s);
                              }))})));
  // Dev1 has neither multi-edge nor time triggers: the trigger's kind is refused, naming the kinds it has.
  const auto lackedKind = [](const char* kind, std::function<void(tTask*, tStatus2&)> call) {
    // The probe expects a refusal with exactly -200077, and the text in kind is looked for in what
    // the refusal reports. Start triggers pass "Attribute: StartTriggerKind" and reference
    // triggers "Attribute: ReferenceTriggerKind", so a refusal that blames the wrong trigger does
    // not pass.
    return tProbe{fixed("a kind that the device lacks", tAnswer::kRefused, -200077,
                        [call](tScene& scene, tStatus2& s) { call(scene.task, s); }, {kind})};
  };
  rows.push_back(inSequence(row("MAPICfgAnlgMultiEdgeStartTrig",
                                {taskHandles([](tTask* t, tStatus2& s) {
                                   MAPICfgAnlgMultiEdgeStartTrig(t, u"Dev1/ai0", {kRising}, {1.0}, s);
                                 }),
                                 {lackedKind("Attribute: StartTriggerKind", [](tTask* t, tStatus2& s) {
                                   // One source goes with one slope and one level, so the lists
                                   // agree in length. The arguments are the same as in the probe
                                   // of the task handles, which leaves the kind of trigger as the
                                   // thing to refuse.
                                   MAPICfgAnlgMultiEdgeStartTrig(t, u"Dev1/ai0", {kRising}, {1.0}, s);
                                 })}})));
  rows.push_back(inSequence(row("MAPICfgAnlgMultiEdgeRefTrig",
                                {taskHandles([](tTask* t, tStatus2& s) {
                                   MAPICfgAnlgMultiEdgeRefTrig(t, u"Dev1/ai0", {kRising}, {1.0}, 10, s);
                                 }),
                                 {lackedKind("Attribute: ReferenceTriggerKind", [](tTask* t, tStatus2& s) {
                                   MAPICfgAnlgMultiEdgeRefTrig(t, u"Dev1/ai0", {kRising}, {1.0}, 10, s);
                                 })}})));
  rows.push_back(
      inSequence(row("MAPICfgAnlgWindowStartTrig",
                     {taskHandles([](tTask* t, tStatus2& s) {
                        MAPICfgAnlgWindowStartTrig(t, u"Dev1/ai0", kEntering, -1.0, 1.0, s);
                      }),
                      texts("source", analogSources, source([](tTask* t, const tText& v, tStatus2& s) {
                              MAPICfgAnlgWindowStartTrig(t, v, kEntering, -1.0, 1.0, s);
                            })),
                      numbers("first level", kNonFinite, level([](tTask* t, double v, tStatus2& s) {
                                // Varies the first of the two window levels against a fixed 1.0.
                                // The row of the reference window trigger varies the second one
                                // against a fixed -1.0, so the two rows together try both ends of
                                // a window.
                                MAPICfgAnlgWindowStartTrig(t, u"Dev1/ai0", kEntering, v, 1.0, s);
                              })),
                      {unnamed("condition", enumerated([](tTask* t, std::int32_t v, tStatus2& s) {
                                 MAPICfgAnlgWindowStartTrig(t, u"Dev1/ai0", v, -1.0, 1.0, s);
                               }))}})));
  rows.push_back(
      inSequence(row("MAPICfgAnlgWindowRefTrig",
                     {taskHandles([](tTask* t, tStatus2& s) {
                        MAPICfgAnlgWindowRefTrig(t, u"Dev1/ai0", kEntering, -1.0, 1.0, 10, s);
                      }),
                      texts("source", analogSources, source([](tTask* t, const tText& v, tStatus2& s) {
                              MAPICfgAnlgWindowRefTrig(t, v, kEntering, -1.0, 1.0, 10, s);
                            })),
                      numbers("second level", kNonFinite, level([](tTask* t, double v, tStatus2& s) {
                                // The counterpart to the start trigger's row: the first level
                                // stays at -1.0 and the second takes the hostile values. The
                                // condition is not varied here.
                                MAPICfgAnlgWindowRefTrig(t, u"Dev1/ai0", kEntering, -1.0, v, 10, s);
                              }))})));
  rows.push_back(inSequence(
      row("MAPICfgTimeStartTrig", {taskHandles([](tTask* t, tStatus2& s) {
                                     MAPICfgTimeStartTrig(t, tSSTimeAbsolute{0, 5}, 0, s);
                                   }),
                                   {lackedKind("Attribute: StartTriggerKind", [](tTask* t, tStatus2& s) {
                                     // The same time as in the probe of the task handles. As the
                                     // device lacks this kind of trigger, neither the time nor the
                                     // number after it is varied.
                                     MAPICfgTimeStartTrig(t, tSSTimeAbsolute{0, 5}, 0, s);
                                   })}})));
  rows.push_back(inSequence(
      row("MAPICfgDigPatternStartTrig",
          {taskHandles([](tTask* t, tStatus2& s) {
             // Two lines go with a pattern of two characters, "1Z". Line list and pattern have to
             // be changed together, as a pattern describes its lines character by character.
             MAPICfgDigPatternStartTrig(t, {u"Dev1/port1/line0", u"Dev1/port1/line1"}, u"1Z", 0, s);
           }),
           preparing(clockedLines, texts("line", kEmptyText | kAbsentDevice | kAbsentChannel,
                                         source([](tTask* t, const tText& v, tStatus2& s) {
                                           // With a single varied line the pattern shrinks to the
                                           // single character "1", so that a refusal concerns the
                                           // line and not a pattern of the wrong length.
                                           MAPICfgDigPatternStartTrig(t, {v}, u"1", 0, s);
                                         })))})));
  rows.push_back(inSequence(
      row("MAPICfgDigPatternRefTrig",
          {taskHandles([](tTask* t, tStatus2& s) {
             MAPICfgDigPatternRefTrig(t, {u"Dev1/port1/line0", u"Dev1/port1/line1"}, u"1Z", 0, 5, s);
           }),
           preparing(clockedLines, texts("line", kEmptyText | kAbsentDevice | kAbsentChannel,
                                         source([](tTask* t, const tText& v, tStatus2& s) {
                                           MAPICfgDigPatternRefTrig(t, {v}, u"1", 0, 5, s);
                                         })))})));
  // A software trigger is sent to a running task.
  const auto committed = [](tScene& scene) {
    // One status runs through both calls, and the expectation at the end reads it once for the two
    // of them. It is separate from the status of the probe.
    tStatus2 starting;
    tMeasurementRoad::clock(scene.task, 1000.0, 0, starting);
    // Despite the name of the lambda, the task is started and not merely committed. The clock is
    // set before that, since the timing belongs to the configuration that the start puts to work.
    MAPIControl(scene.task, kControlStart, starting);
    EXPECT_EQ(starting.code, 0) << where(starting);
  };
  rows.push_back(row(
      "MAPISendSoftwareTrigger",
      {taskHandles([](tTask* t, tStatus2& s) { MAPISendSoftwareTrigger(t, kSoftwareStart, s); }),
       preparing(committed, {fixed("a reference trigger of a task without one", tAnswer::kRefused, -229668,
                                   [](tScene& scene, tStatus2& s) {
                                     // The task is running but has no reference trigger, so the
                                     // refusal with -229668 is about the missing trigger. Without
                                     // the preparation, a task that does not run could be refused
                                     // for that reason instead.
                                     MAPISendSoftwareTrigger(scene.task, kSoftwareReference, s);
                                   })}),
       preparing(committed, {unnamed("trigger", enumerated([](tTask* t, std::int32_t v, tStatus2& s) {
                                       // Every value is sent to a task that has just been started,
                                       // so that the answer depends on the trigger number and not
                                       // on the state of the task.
                                       MAPISendSoftwareTrigger(t, v, s);
                                     }))})}));
  rows.push_back(row(
      "MAPISendSoftwareLevelTrigger",
      {taskHandles([](tTask* t, tStatus2& s) { MAPISendSoftwareLevelTrigger(t, kSoftwareStart, u"", 1, s); }),
       preparing(committed, {unnamed("state", enumerated([](tTask* t, std::int32_t v, tStatus2& s) {
                                       // Varies the state and keeps the trigger at kSoftwareStart;
                                       // the trigger number itself is varied in the row before.
                                       MAPISendSoftwareLevelTrigger(t, kSoftwareStart, u"", v, s);
                                     }))})}));

  // Timing.
  rows.push_back(inSequence(row(
      "MAPICfgSampClkTiming",
      {taskHandles(
           [](tTask* t, tStatus2& s) { MAPICfgSampClkTiming(t, u"", 1000.0, kRising, kFinite, 100, s); }),
       texts("source", kAbsentTerminal | kNoLeadingSlash | kOtherTerminal,
             source([](tTask* t, const tText& v, tStatus2& s) {
               MAPICfgSampClkTiming(t, v, 1000.0, kRising, kFinite, 100, s);
             })),
       numbers("rate", kNonFinite | kNegative | kZero | kBeyond, level([](tTask* t, double v, tStatus2& s) {
                 // A rate is tried with more values than a trigger level: zero and negative
                 // numbers cannot clock anything, and kBeyond adds rates past what is possible.
                 // The mode, the edge and the count stay valid.
                 MAPICfgSampClkTiming(t, u"", v, kRising, kFinite, 100, s);
               })),
       {unnamed("sample mode", enumerated([](tTask* t, std::int32_t v, tStatus2& s) {
                  // This probe and the next differ just in where v goes: here it replaces kFinite,
                  // there kRising. Both are plain 32-bit integers, so the compiler would not
                  // notice if they were swapped.
                  MAPICfgSampClkTiming(t, u"", 1000.0, kRising, v, 100, s);
                })),
        unnamed("edge", enumerated([](tTask* t, std::int32_t v, tStatus2& s) {
                  MAPICfgSampClkTiming(t, u"", 1000.0, v, kFinite, 100, s);
                }))}})));
  rows.push_back(inSequence(row(
      "MAPICfgPipelinedSampClkTiming",
      {taskHandles([](tTask* t, tStatus2& s) {
         MAPICfgPipelinedSampClkTiming(t, u"", 1000.0, kRising, kFinite, 100, s);
       }),
       texts("source", kAbsentTerminal | kOtherTerminal, source([](tTask* t, const tText& v, tStatus2& s) {
               MAPICfgPipelinedSampClkTiming(t, v, 1000.0, kRising, kFinite, 100, s);
             })),
       numbers("rate", kNonFinite | kNegative | kZero | kBeyond, level([](tTask* t, double v, tStatus2& s) {
                 // Uses the same four groups of rates as the ordinary sample clock, so the two
                 // functions are held to the same rules for a rate.
                 MAPICfgPipelinedSampClkTiming(t, u"", v, kRising, kFinite, 100, s);
               }))})));
  rows.push_back(
      inSequence(row("MAPICfgHandshakingTiming",
                     {taskHandles([](tTask* t, tStatus2& s) { MAPICfgHandshakingTiming(t, kFinite, 10, s); }),
                      {unnamed("sample mode", enumerated([](tTask* t, std::int32_t v, tStatus2& s) {
                                 MAPICfgHandshakingTiming(t, v, 10, s);
                               }))}})));
  rows.push_back(
      inSequence(row("MAPICfgImplicitTiming",
                     {taskHandles([](tTask* t, tStatus2& s) { MAPICfgImplicitTiming(t, kFinite, 10, s); }),
                      {unnamed("sample mode", enumerated([](tTask* t, std::int32_t v, tStatus2& s) {
                                 MAPICfgImplicitTiming(t, v, 10, s);
                               }))}})));
  rows.push_back(inSequence(row(
      "MAPICfgChangeDetectionTiming",
      {taskHandles([](tTask* t, tStatus2& s) {
         // The first list holds the rising lines and the second stays empty, so one edge on one
         // line is enough for a valid call.
         MAPICfgChangeDetectionTiming(t, {u"Dev1/port1/line0"}, {}, kFinite, 10, s);
       }),
       preparing(digitalInput, texts("rising lines", kAbsentDevice | kAbsentChannel | kLongList,
                                     source([](tTask* t, const tText& v, tStatus2& s) {
                                       // The varied text becomes the one element of the rising
                                       // list. kLongList is in the mask because a single element
                                       // may itself name many lines, as the two accepted cases
                                       // below show.
                                       MAPICfgChangeDetectionTiming(t, {v}, {}, kFinite, 10, s);
                                     }))),
       preparing(
           digitalInput,
           {fixed("rising lines as a range", tAnswer::kAccepted, std::nullopt,
                  [](tScene& scene, tStatus2& s) {
                    // One element that names eight lines, line0 to line7. The function has to
                    // expand the range itself, since the list it gets has a length of one. No
                    // exact code is pinned, as std::nullopt stands in its place.
                    MAPICfgChangeDetectionTiming(scene.task, {u"Dev1/port1/line0:7"}, {}, kFinite, 10, s);
                  }),
            fixed("rising lines as a list", tAnswer::kAccepted, std::nullopt, [](tScene& scene, tStatus2& s) {
              // Again a list of one element, this time with two line names separated by a comma
              // and a space. It checks that an element is split at the comma and that the space
              // does not become part of the second name.
              MAPICfgChangeDetectionTiming(scene.task, {u"Dev1/port1/line0, Dev1/port1/line1"}, {}, kFinite,
                                           10, s);
            })})})));
  // A terminal of another device is a clock of the run as one of Dev1's is, and an export drives a
  // terminal of another device as one of Dev1's: a route into it is refused naming the exported signal.
  const auto driven = [](const char16_t* terminal, const char16_t* probe) {
    // Captures two bare pointers by value. That holds as long as the callers pass string literals,
    // which last as long as the program; the buffer of a local string would be gone when the probe
    // runs.
    return [terminal, probe](tScene& scene) { return drivenWhileCommitted(scene, terminal, probe); };
  };
  // showing() picks a probe of the row by its label and adds what has to be seen after it. The
  // label here is the argument's name followed by the value in quotes, as texts() receives them.
  // Changing "clock source" in one place means changing it in the other.
  rows.push_back(showing(
      inSequence(row("MAPICfgBurstHandshakingTimingImportClock",
                     {taskHandles([](tTask* t, tStatus2& s) {
                        MAPICfgBurstHandshakingTimingImportClock(t, kFinite, 10, 1000.0, u"/Dev1/PFI1", 0, 0,
                                                                 0, s);
                      }),
                      preparing(digitalInput, texts("clock source", kAbsentTerminal | kOtherTerminal,
                                                    source([](tTask* t, const tText& v, tStatus2& s) {
                                                      MAPICfgBurstHandshakingTimingImportClock(
                                                          t, kFinite, 10, 1000.0, v, 0, 0, 0, s);
                                                    }))),
                      preparing(digitalInput, numbers("rate", kNonFinite | kNegative,
                                                      level([](tTask* t, double v, tStatus2& s) {
                                                        // The clock source stays at "/Dev1/PFI1" while the
                                                        // rate varies. The mask holds non-finite and
                                                        // negative rates but not zero, which is narrower
                                                        // than for the sample clock functions above.
                                                        MAPICfgBurstHandshakingTimingImportClock(
                                                            t, kFinite, 10, v, u"/Dev1/PFI1", 0, 0, 0, s);
                                                      })))})),
      "clock source \"/Dev2/PFI0\"", digitalRun, "10 documented samples"));
  // Two calls of showing() are nested, because each adds its check to one probe. The inner one
  // means the fixed case, whose label has no quotes, and the outer one the text case, whose label
  // has them. Each pairs the exported terminal with a second terminal on the same device.
  rows.push_back(showing(
      showing(
          inSequence(row(
              "MAPICfgBurstHandshakingTimingExportClock",
              {taskHandles([](tTask* t, tStatus2& s) {
                 MAPICfgBurstHandshakingTimingExportClock(t, kFinite, 10, 1000.0, {u"/Dev1/PFI4"}, 0, 0, 0,
                                                          s);
               }),
               preparing(digitalInput, {fixed("export terminal /Dev1/PFI4", tAnswer::kAccepted, std::nullopt,
                                              [](tScene& scene, tStatus2& s) {
                                                // A fixed case for the terminal on Dev1, next to the
                                                // varied ones below. It gives the inner showing() a
                                                // probe with a known label, in which the export is
                                                // accepted and can then be seen on the terminal.
                                                MAPICfgBurstHandshakingTimingExportClock(
                                                    scene.task, kFinite, 10, 1000.0, {u"/Dev1/PFI4"}, 0, 0, 0,
                                                    s);
                                              })}),
               preparing(digitalInput, texts("export terminal", kAbsentTerminal | kOtherTerminal,
                                             source([](tTask* t, const tText& v, tStatus2& s) {
                                               MAPICfgBurstHandshakingTimingExportClock(
                                                   t, kFinite, 10, 1000.0, {v}, 0, 0, 0, s);
                                             })))})),
          "export terminal /Dev1/PFI4", driven(u"/Dev1/PFI4", u"/Dev1/PFI7"),
          "driven by /Dev1/ai/SampleClock"),
      "export terminal \"/Dev2/PFI0\"", driven(u"/Dev2/PFI0", u"/Dev2/PFI1"),
      "driven by /Dev1/ai/SampleClock"));

  // Signals, buffers and channels of a task.
  rows.push_back(showing(row("MAPIExportHWSignalMostSignals",
                             {taskHandles([](tTask* t, tStatus2& s) {
                                MAPIExportHWSignalMostSignals(t, kStartTriggerSignal, u"/Dev1/PFI5", s);
                              }),
                              texts("terminals", kAbsentTerminal | kNoLeadingSlash | kOtherTerminal,
                                    source([](tTask* t, const tText& v, tStatus2& s) {
                                      // For "/Dev2/PFI0" the row also expects the terminal to be
                                      // driven by /Dev1/ai/StartTrigger. That text follows from
                                      // kStartTriggerSignal, so another signal here needs another
                                      // text there; the burst handshaking rows expect the sample
                                      // clock instead.
                                      MAPIExportHWSignalMostSignals(t, kStartTriggerSignal, v, s);
                                    })),
                              {unnamed("signal", enumerated([](tTask* t, std::int32_t v, tStatus2& s) {
                                         // The terminal stays valid and the signal number varies,
                                         // so a refusal is about the signal.
                                         MAPIExportHWSignalMostSignals(t, v, u"/Dev1/PFI5", s);
                                       }))}}),
                         "terminals \"/Dev2/PFI0\"", driven(u"/Dev2/PFI0", u"/Dev2/PFI1"),
                         "driven by /Dev1/ai/StartTrigger"));
  rows.push_back(row("MAPIExportHWSignalWithContext",
                     {taskHandles([](tTask* t, tStatus2& s) {
                        MAPIExportHWSignalWithContext(t, kStartTriggerSignal, u"Dev1", u"/Dev1/PFI5", s);
                      }),
                      texts("device", kAbsentDevice, source([](tTask* t, const tText& v, tStatus2& s) {
                              // Just the device that gives the context varies. The terminal stays
                              // on Dev1, so an absent device is refused for the context and not
                              // for the terminal.
                              MAPIExportHWSignalWithContext(t, kStartTriggerSignal, v, u"/Dev1/PFI5", s);
                            }))}));
  rows.push_back(row("MAPIInputBufferConfig",
                     {taskHandles([](tTask* t, tStatus2& s) { MAPIInputBufferConfig(t, 1000, s); })}));
  rows.push_back(row("MAPIOutputBufferConfig",
                     {taskHandles([](tTask* t, tStatus2& s) { MAPIOutputBufferConfig(t, 1000, u"", s); })}));
  rows.push_back(
      row("MAPIAddChannelsToTask",
          {taskHandles([](tTask* t, tStatus2& s) { MAPIAddChannelsToTask(t, u"Dev1/ai2", s); }),
           texts("channels", kAbsentDevice | kAbsentChannel | kEmptyEntry,
                 source([](tTask* t, const tText& v, tStatus2& s) { MAPIAddChannelsToTask(t, v, s); }))}));
  // This row asks by the name that the channel has in the task, "Voltage0". The next one, whose
  // function also takes physical names, asks with "Dev1/ai0". The hostile texts are the same in
  // both.
  rows.push_back(
      row("MAPIVerifyChannelsInTask",
          {taskHandles([](tTask* t, tStatus2& s) { MAPIVerifyChannelsInTask(t, u"Voltage0", s); }),
           texts("channels", kAbsentDevice | kAbsentChannel | kOtherChannel,
                 source([](tTask* t, const tText& v, tStatus2& s) { MAPIVerifyChannelsInTask(t, v, s); }))}));
  rows.push_back(row("MAPIVerifyVirtualOrPhysicalChannelsInTask",
                     {taskHandles([](tTask* t, tStatus2& s) {
                        MAPIVerifyVirtualOrPhysicalChannelsInTask(t, u"Dev1/ai0", s);
                      }),
                      texts("channels", kAbsentDevice | kAbsentChannel | kOtherChannel,
                            source([](tTask* t, const tText& v, tStatus2& s) {
                              MAPIVerifyVirtualOrPhysicalChannelsInTask(t, v, s);
                            }))}));
  rows.push_back(
      row("MAPIValidateTimingContextString",
          {taskHandles([](tTask* t, tStatus2& s) { MAPIValidateTimingContextString(t, {u"Dev1"}, s); }),
           texts("device", kAbsentDevice, source([](tTask* t, const tText& v, tStatus2& s) {
                   MAPIValidateTimingContextString(t, {v}, s);
                 }))}));
  rows.push_back(row("MAPIGetChannelTypes", {taskHandles([](tTask* t, tStatus2& s) {
                       // The result goes into a local vector and is dropped. The row asks whether
                       // the function copes with the task it is given, and the status alone tells
                       // that.
                       std::vector<nQWKVRA100::tChannelType> types;
                       MAPIGetChannelTypes(t, {u"Voltage0"}, types, s);
                     })}));
  rows.push_back(row("MAPISetCJCParameters", {taskHandles([](tTask* t, tStatus2& s) {
                       MAPISetCJCParameters(t, {u"Voltage0"}, 10200, u"", s);
                     })}));
  rows.push_back(row("MAPIRollbackFailedChannelCreations", {taskHandles([](tTask* t, tStatus2& s) {
                       MAPIRollbackFailedChannelCreations(t, u"Voltage0", s);
                     })}));
  rows.push_back(row("MAPIIsAssistantSupportedTask", {taskHandles([](tTask* t, tStatus2& s) {
                       MAPIIsAssistantSupportedTask(t, u"Sweep", s);
                     })}));
  rows.push_back(row("MAPIIsAssistantSupportedChannel", {taskHandles([](tTask* t, tStatus2& s) {
                       MAPIIsAssistantSupportedChannel(t, u"Voltage0", s);
                     })}));
  // These take a task by reference: only a live task can be named.
  rows.push_back(row("MAPICalculateNumberOfSamplesToRead",
                     {{fixed("a live task", tAnswer::kAccepted, std::nullopt, [](tScene& scene, tStatus2& s) {
                       MAPICalculateNumberOfSamplesToRead(*scene.task, s);
                     })}}));
  rows.push_back(
      row("MAPITestLastQueriedAttribute", {{fixed("a task without the test expert", tAnswer::kRefused,
                                                  std::nullopt, [](tScene& scene, tStatus2& s) {
                                                    // The variable is there because the function needs
                                                    // somewhere to write. Its value is not looked at,
                                                    // since the call is expected to be refused.
                                                    std::uint32_t id = 0;
                                                    MAPITestLastQueriedAttribute(*scene.task, id, s);
                                                  })}}));
  rows.push_back(
      row("MAPITestClearLastQueriedAttribute",
          {{fixed("a task without the test expert", tAnswer::kRefused, std::nullopt,
                  [](tScene& scene, tStatus2& s) { MAPITestClearLastQueriedAttribute(*scene.task, s); })}}));

  // Control.
  rows.push_back(
      row("MAPIControl", {taskHandles([](tTask* t, tStatus2& s) { MAPIControl(t, kControlVerify, s); }),
                          {unnamed("action", enumerated([](tTask* t, std::int32_t v, tStatus2& s) {
                                     // The cast turns negative values into large unsigned ones: -1
                                     // arrives as 4294967295. The function sees an action number
                                     // that is out of range and not a negative one.
                                     MAPIControl(t, static_cast<std::uint32_t>(v), s);
                                   }))}}));
  rows.push_back(row("MAPIControl130", {taskHandles([](tTask* t, tStatus2& s) {
                       std::uint32_t observed = 0;
                       MAPIControl130(t, kControlVerify, observed, s);
                     })}));
  rows.push_back(row("MAPIAbort", {taskHandles([](tTask* t, tStatus2& s) { MAPIAbort(t, s); })}));
  rows.push_back(row("MAPIIsTaskDone", {taskHandles([](tTask* t, tStatus2& s) {
                       std::uint32_t done = 0;
                       MAPIIsTaskDone(t, 0, done, s);
                     })}));
  // A run of one pulse on demand is done once its pulse went out.
  const auto onePulse = [](tScene& scene) {
    // The order matters: the counter output has to be in the scene before it is started. The start
    // arms and sends the pulse, and the probe that follows then waits for a task that will end by
    // itself.
    replaceTask(scene, "co");
    tStatus2 starting;
    MAPIControl(scene.task, kControlStart, starting);
  };
  // The pulse case demands exactly code 0 within a time-out of 5.0. The three fixed time-outs need
  // separate answers: NaN compares false with everything, so a plain range check lets it slip
  // through; minus infinity is refused although -1 means no limit; plus infinity is accepted.
  // HUGE_VAL is the infinity of double. As that last wait has no limit, its probe returns only if
  // the scene's task counts as done.
  rows.push_back(
      row("MAPIWaitUntilDone",
          {taskHandles([](tTask* t, tStatus2& s) { MAPIWaitUntilDone(t, 1.0, s); }),
           preparing(onePulse,
                     {fixed("an on-demand pulse that went out", tAnswer::kAccepted, 0,
                            [](tScene& scene, tStatus2& s) { MAPIWaitUntilDone(scene.task, 5.0, s); })}),
           // An infinite time-out waits for ever, as -1 does.
           {fixed("timeout NaN", tAnswer::kRefused, std::nullopt,
                  [](tScene& scene, tStatus2& s) { MAPIWaitUntilDone(scene.task, std::nan(""), s); }),
            fixed("timeout -Inf", tAnswer::kRefused, std::nullopt,
                  [](tScene& scene, tStatus2& s) { MAPIWaitUntilDone(scene.task, -HUGE_VAL, s); }),
            fixed("timeout +Inf", tAnswer::kAccepted, std::nullopt,
                  [](tScene& scene, tStatus2& s) { MAPIWaitUntilDone(scene.task, HUGE_VAL, s); })}}));
  rows.push_back(row("MAPIWaitForValidTimestamp", {taskHandles([](tTask* t, tStatus2& s) {
                       tSSTimeAbsolute at{};
                       MAPIWaitForValidTimestamp(t, 0, 0.1, at, s);
                     })}));
  // Destroying a task that is not there, or twice, reports nothing.
  rows.push_back(row("MAPIDestroyTask",
                     {{fixed("a null task", tAnswer::kAccepted, 0,
                             [](tScene&, tStatus2& s) { MAPIDestroyTask(nullptr, nullptr, s); }),
                       fixed("a pointer that is no task", tAnswer::kAccepted, 0,
                             [](tScene& scene, tStatus2& s) { MAPIDestroyTask(scene.stranger, nullptr, s); }),
                       fixed("a destroyed task", tAnswer::kAccepted, 0, [](tScene& scene, tStatus2& s) {
                         // The pointer is not null but its task is gone, and scene.stranger above
                         // never was one. The function must recognise both without reading through
                         // them, and has to answer with exactly 0, so not even a warning is
                         // allowed.
                         MAPIDestroyTask(scene.destroyed, nullptr, s);
                       })}}));
  rows.push_back(row("MAPIGetTaskState", {taskHandles([](tTask* t, tStatus2& s) {
                       // The braces set the state to zero, so that it is never read uninitialised.
                       // The function takes its address, and the value it writes is not examined
                       // here or in the two rows that follow.
                       nQWMAS100::tTaskState state{};
                       MAPIGetTaskState(t, &state, s);
                     })}));
  rows.push_back(row("MAPIGetRuntimeState", {taskHandles([](tTask* t, tStatus2& s) {
                       nQWMAS100::tRuntimeState state{};
                       MAPIGetRuntimeState(t, &state, s);
                     })}));
  rows.push_back(row("MAPIGetAttributeState", {taskHandles([](tTask* t, tStatus2& s) {
                       nQWMAS100::tAttributeState state{};
                       MAPIGetAttributeState(t, &state, s);
                     })}));

  // Saving and logging.
  rows.push_back(
      row("MAPISaveTask",
          {taskHandles([](tTask* t, tStatus2& s) { MAPISaveTask(t, u"Kept", u"", 1, 1, 1, 1, s); }),
           texts("name", kNoLeadingSlash, source([](tTask* t, const tText& v, tStatus2& s) {
                   MAPISaveTask(t, v, u"", 1, 1, 1, 1, s);
                 }))}));
  rows.push_back(row("MAPISaveChannel", {taskHandles([](tTask* t, tStatus2& s) {
                                           MAPISaveChannel(t, u"Voltage0", u"Kept", u"", 1, 1, 1, 1, s);
                                         }),
                                         texts("channel", kAbsentChannel | kEmptyText,
                                               source([](tTask* t, const tText& v, tStatus2& s) {
                                                 // The channel to save varies, while the name to save
                                                 // it under stays "Kept". An accepted value therefore
                                                 // writes to the same stored name again.
                                                 MAPISaveChannel(t, v, u"Kept", u"", 1, 1, 1, 1, s);
                                               }))}));
  rows.push_back(row("MAPISaveTaskToString", {taskHandles([](tTask* t, tStatus2& s) {
                       std::u16string text;
                       // Tries the INI form alone, as the subject is the task handle. The JSON
                       // form is covered by the row of MAPICreateTaskFromString, which saves and
                       // rereads both.
                       MAPISaveTaskToString(nQWMS100::tURL(), t, u"", nQWMS100::tURL::kIni, text, s);
                     })}));
  rows.push_back(row("MAPISaveTaskToUTF8INIString", {taskHandles([](tTask* t, tStatus2& s) {
                       std::u16string text;
                       MAPISaveTaskToUTF8INIString(nQWMS100::tURL(), t, u"", nQWMS100::tURL::kIni, text, s);
                     })}));
  rows.push_back(row(
      "MAPIConfigureLogging",
      {taskHandles([](tTask* t, tStatus2& s) { MAPIConfigureLogging(t, u"sweep.h5", 15844, u"", 15842, s); }),
       {unnamed("mode", enumerated([](tTask* t, std::int32_t v, tStatus2& s) {
                  // Just the mode varies. The file name and the second number stay as in the probe
                  // of the task handles.
                  MAPIConfigureLogging(t, u"sweep.h5", v, u"", 15842, s);
                }))}}));
  rows.push_back(row("MAPIStartNewFile",
                     {taskHandles([](tTask* t, tStatus2& s) { MAPIStartNewFile(t, u"next.h5", s); })}));

  // A stored custom scale that a channel of the task uses.
  const auto storedScale = [](tScene& scene) {
    // One status runs through creating the scale, saving it and creating the channel, and a single
    // expectation checks it at the end. The order is fixed: a scale can be saved only once it is
    // made, and the channel refers to it by name.
    tStatus2 storing;
    tText made, as(u"");
    MAPICreateLinScale(u"doubled", 2.0, 1.0, 10348, u"furlongs", made, storing);
    // After this call the scale exists twice, as a working copy in the process and as a stored
    // one. The probe that removes the scale has to delete it two times for that reason.
    MAPISaveScale(u"doubled", as, u"", 1, 1, 1, storing);
    tNameList channels;
    // Adds a channel named "scaled" to the task that the scene already holds. It ties the task to
    // the scale "doubled", so that saving the task, or turning it into text, has the scale to deal
    // with.
    MAPICreateAIVoltageChan(scene.task, u"Dev1/ai2", u"scaled", -1, -10.0, 10.0, 10348, u"doubled", channels,
                            storing);
    EXPECT_EQ(storing.code, 0) << where(storing);
  };
  // Functions that make a task of their own.
  rows.push_back(row("MAPICreateTask", {taskNames([](tTask** out, const tText& name, tStatus2& s) {
                                          // name is const, so a copy is handed over that the
                                          // function may write to. The other creations through
                                          // taskNames() that follow do the same.
                                          tText given = name;
                                          MAPICreateTask(out, given, u"", u"", nullptr, s);
                                        }),
                                        texts("channels", kAbsentDevice | kEmptyEntry,
                                              [](tScene&, const tText& v, tStatus2& s) {
                                                tTask* made = nullptr;
                                                // Every probe of the channels asks for the same task
                                                // name. The task has to be destroyed below before
                                                // the next one runs, or that one could be refused
                                                // for a name already in use.
                                                tText given(u"Made");
                                                MAPICreateTask(&made, given, u"", v, nullptr, s);
                                                tStatus2 ending;
                                                if (made) MAPIDestroyTask(made, nullptr, ending);
                                              })}));
  rows.push_back(row("MAPICreateDummyTask", {taskNames([](tTask** out, const tText& name, tStatus2& s) {
                       tText given = name;
                       MAPICreateDummyTask(out, given, u"", u"", nullptr, u"", s);
                     })}));
  rows.push_back(
      row("MAPICreateAssistantTask",
          {texts("saved task", kEmptyText | kNoLeadingSlash, [](tScene&, const tText& v, tStatus2& s) {
            tTask* made = nullptr;
            tText given(u"Made");
            // Here the varied text is the saved task to open, and the name of the new task stays
            // "Made".
            MAPICreateAssistantTask(&made, given, v, nullptr, u"", s);
            tStatus2 ending;
            if (made) MAPIDestroyTask(made, nullptr, ending);
          })}));
  rows.push_back(row("MAPIAutoCreateTask", {taskNames([](tTask** out, const tText& name, tStatus2& s) {
                       tText given = name;
                       MAPIAutoCreateTask(out, given, 1, tStatus2(), nullptr, u"", s);
                     })}));
  rows.push_back(row("MAPICreateDeviceTask",
                     {{fixed("no device", tAnswer::kRefused, std::nullopt, [](tScene&, tStatus2& s) {
                       tTask* made = nullptr;
                       tText given(u"Made");
                       // The braces are an empty list of devices, which must be refused. Should a
                       // task come back all the same, it is destroyed below, so that it does not
                       // stay behind for later probes.
                       MAPICreateDeviceTask(&made, given, {}, nullptr, s);
                       tStatus2 ending;
                       if (made) MAPIDestroyTask(made, nullptr, ending);
                     })}}));
  rows.push_back(
      row("MAPILoadTask",
          {texts("name", kEmptyText | kNoLeadingSlash,
                 [](tScene&, const tText& v, tStatus2& s) {
                   tTask* made = nullptr;
                   MAPILoadTask(&made, v, s);
                   tStatus2 ending;
                   if (made) MAPIDestroyTask(made, nullptr, ending);
                 }),
           // A saved task whose stored scale was deleted since is refused naming the scale.
           preparing(storedScale, {fixed("a saved task whose scale was deleted", tAnswer::kRefused, -200378,
                                         [](tScene& scene, tStatus2& s) {
                                           tStatus2 saving;
                                           // Saving has to come before the deletions, while the
                                           // scale still exists. Its status is checked at once,
                                           // because a task that was never saved would make the
                                           // load below fail for another reason than the missing
                                           // scale.
                                           MAPISaveTask(scene.task, u"Unscaled", u"", 1, 1, 1, 1, saving);
                                           EXPECT_EQ(saving.code, 0) << where(saving);
                                           // The working copy goes, then the stored scale.
                                           for (int copy = 0; copy < 2; ++copy) {
                                             // A new status for each round, so that the first
                                             // deletion cannot influence the second. Neither is
                                             // checked; if the scale survived, the expected
                                             // refusal would not come and the probe would show it.
                                             tStatus2 deleting;
                                             MAPIDeleteScaleConfig(u"doubled", deleting);
                                           }
                                           tTask* made = nullptr;
                                           MAPILoadTask(&made, u"Unscaled", s);
                                           // The missing scale may be noticed while loading or not
                                           // before verifying, and either will do. Verification
                                           // runs only when a task came back without an error, so
                                           // a refusal by the load stays in s. A warning does not
                                           // prevent it, as the test is for codes of 0 and above.
                                           if (made && s.code >= 0) MAPIControl(made, kControlVerify, s);
                                           tStatus2 ending;
                                           if (made) MAPIDestroyTask(made, nullptr, ending);
                                           // Removes the stored task as well, so that "Unscaled"
                                           // does not remain for later probes. The status of the
                                           // clean-up is used again and is not looked at.
                                           MAPIDeleteTaskConfig(u"Unscaled", ending);
                                         },
                                         {"Scale: doubled"})})}));
  // The probe deletes the scale that the task of the scene uses, which that task's text then shows.
  rows.back().probes.back().keepsEarlierWrites = true;
  rows.push_back(row(
      "MAPICreateTaskFromString",
      {preparing(storedScale,
                 {fixed("the text saved from a task with a stored scale", tAnswer::kAccepted, std::nullopt,
                        [](tScene& scene, tStatus2& s) {
                          // Makes the round trip once for each format: the task becomes text, the
                          // text becomes a new task, and that one is destroyed. storedScale has
                          // made the scale anew for this, because the probe in the row before
                          // deletes both of its copies.
                          for (const auto format : {nQWMS100::tURL::kIni, nQWMS100::tURL::kJson}) {
                            // Declared inside the loop, so the JSON pass starts with an empty text
                            // and cannot reread what the INI pass left.
                            std::u16string text;
                            MAPISaveTaskToString(nQWMS100::tURL(), scene.task, u"", format, text, s);
                            tTask* made = nullptr;
                            MAPICreateTaskFromString(&made, u"Reread", format, text, nullptr, s);
                            tStatus2 ending;
                            if (made) MAPIDestroyTask(made, nullptr, ending);
                          }
                        })}),
       texts("text", kEmptyEntry | kLongList, [](tScene&, const tText& v, tStatus2& s) {
         tTask* made = nullptr;
         // The view is copied into a std::u16string, the type in which the text is passed on here.
         // The format is fixed to INI; the point is how the reader copes with odd texts.
         MAPICreateTaskFromString(&made, u"", nQWMS100::tURL::kIni, std::u16string(v.view()), nullptr, s);
         tStatus2 ending;
         if (made) MAPIDestroyTask(made, nullptr, ending);
       })}));
  rows.push_back(
      row("MAPICreateTaskFromINI", {texts("text", kEmptyEntry, [](tScene&, const tText& v, tStatus2& s) {
            tTask* made = nullptr;
            MAPICreateTaskFromINI(&made, u"", nullptr, std::u16string(v.view()), s);
            tStatus2 ending;
            if (made) MAPIDestroyTask(made, nullptr, ending);
          })}));
  rows.push_back(row(
      "MAPICreateSwitchScanlist",
      {texts("scan list", kEmptyText | kEmptyEntry | kAbsentDevice, [](tScene&, const tText& v, tStatus2& s) {
        tTask* made = nullptr;
        tText given(u"Scan");
        MAPICreateSwitchScanlist(&made, given, v, nullptr, s);
        tStatus2 ending;
        if (made) MAPIDestroyTask(made, nullptr, ending);
      })}));
  // The same on the switch that the sweep stores.
  const auto scanList = [](const char* what, std::function<std::u16string(const std::u16string&)> list) {
    // The list is built inside the probe and not here, because the name of the switch is known
    // only from the scene. That is why the caller passes a function from the name to the list and
    // not a finished text.
    return fixed(what, tAnswer::kRefused, std::nullopt, [list](tScene& scene, tStatus2& s) {
      tTask* made = nullptr;
      tText given(u"Scan");
      MAPICreateSwitchScanlist(&made, given, tText(list(scene.switchDevice.str())), nullptr, s);
      tStatus2 ending;
      if (made) MAPIDestroyTask(made, nullptr, ending);
    });
  };
  tProbe emptyEntry = scanList("a list of the switch with an empty entry", [](const std::u16string& sw) {
    // For a switch named SW this gives "SW/ch0->SW/com0;;SW/ch1->SW/com0". The two semicolons in a
    // row leave an empty entry between two connections that are well formed, so the empty entry is
    // the one thing to refuse.
    return sw + u"/ch0->" + sw + u"/com0;;" + sw + u"/ch1->" + sw + u"/com0";
  });
  // scanList() makes its probes without an exact code, as the two cases differ in what identifies
  // them. This one is pinned by its code, and the next by the channel that the refusal has to
  // name.
  emptyEntry.code = -200183;
  // Only the first end of the connection is wrong: the common terminal com0 is also used by the
  // other list. The refusal should therefore mention ch99.
  tProbe lacked = scanList("a channel that the switch lacks",
                           [](const std::u16string& sw) { return sw + u"/ch99->" + sw + u"/com0"; });
  lacked.mentions = {"ch99"};
  // rows.back() is still the row of MAPICreateSwitchScanlist. Another push_back between that row
  // and these two lines would attach the probes to the wrong function. Both probes are moved from
  // and must not be used afterwards.
  rows.back().probes.push_back(std::move(emptyEntry));
  rows.back().probes.push_back(std::move(lacked));
  // Channels made by kind.
  rows.push_back(
      row("MAPICreateChannel", {taskHandles([](tTask* t, tStatus2& s) {
                                  tNameList made;
                                  MAPICreateChannel(t, u"", u"Dev1/ai2", 10322, 10100, 0, u"", made, s);
                                }),
                                texts("physical channels", kAbsentDevice | kAbsentChannel,
                                      source([](tTask* t, const tText& v, tStatus2& s) {
                                        tNameList made;
                                        MAPICreateChannel(t, u"", v, 10322, 10100, 0, u"", made, s);
                                      }))}));
  rows.push_back(
      row("MAPICreateStrainRosetteChannels",
          {taskHandles([](tTask* t, tStatus2& s) {
             tNameList gages, rosettes;
             // "Dev1/ai2:3" names two physical channels, ai2 and ai3. The function fills two
             // lists, one for the gages and one for the rosettes, and both are dropped.
             MAPICreateStrainRosetteChannels(t, u"", u"Dev1/ai2:3", 15970, 0.0, {15974}, nullptr, gages,
                                             rosettes, s);
           }),
           {fixed("measurement type 5", tAnswer::kRefused, std::nullopt, [](tScene& scene, tStatus2& s) {
             tNameList gages, rosettes;
             // Differs from the call above in one value: the list of measurement types holds 5 in
             // place of 15974. The refusal is thus tied to that value, which the next statement
             // requires it to name.
             MAPICreateStrainRosetteChannels(scene.task, u"", u"Dev1/ai2:3", 15970, 0.0, {5}, nullptr, gages,
                                             rosettes, s);
           })}}));
  rows.back().probes.back().mentions = {"Requested value: 5"};

  // Scales, which live in this process until they are saved.
  const auto scaleNames = [](auto create) {
    // Serves the functions that create a scale from a name. They take no task, so the scene goes
    // unused; the numbers of the scale are settled in the lambda that the caller passes, and just
    // the name varies.
    return texts(
        "name", kEmptyText | kNoLeadingSlash | kEmptyEntry,
        [create](tScene&, const tText& v, tStatus2& s) { create(v, s); }, kNoLeadingSlash | kEmptyEntry);
  };
  // A scale that cannot work is refused when it is made, or when a channel of the task that uses it is
  // verified.
  const auto used = [](auto create) {
    return [create](tScene& scene, double v, tStatus2& s) {
      // The scale comes first, since the channel below looks it up by name. Each function passed
      // to used() has to call its scale "swept"; with another name the channel would refer to a
      // different scale, or to none.
      create(v, s);
      // A refusal at this point is already the answer that the probe looks for. Returning keeps it
      // in s, where the creation of the channel would otherwise report on top of it.
      if (s.code < 0) return;
      tNameList made;
      MAPICreateAIVoltageChan(scene.task, u"Dev1/ai2", u"scaled", -1, -10.0, 10.0, 10348, u"swept", made, s);
    };
  };
  rows.push_back(row("MAPICreateScaleLinear",
                     {scaleNames([](const tText& n, tStatus2& s) { MAPICreateScaleLinear(n, 2.0, 1.0, s); }),
                      numbers("slope", kNonFinite | kZero, used([](double v, tStatus2& s) {
                                // Zero is among the values because a slope of zero gives every raw
                                // value the same scaled one, and such a scale cannot be turned
                                // round. The other scales vary a limit, a coefficient or a table
                                // value, where zero can be valid, and so try non-finite values
                                // only.
                                MAPICreateScaleLinear(u"swept", v, 1.0, s);
                              }))}));
  rows.push_back(row(
      "MAPICreateScaleMapRanges",
      {scaleNames([](const tText& n, tStatus2& s) { MAPICreateScaleMapRanges(n, 0.0, 10.0, -1.0, 1.0, s); }),
       numbers("scaled minimum", kNonFinite, used([](double v, tStatus2& s) {
                 // Varies the lower scaled limit against a fixed 10.0. MAPICreateMapScale further
                 // down varies the upper one against a fixed 0.0.
                 MAPICreateScaleMapRanges(u"swept", v, 10.0, -1.0, 1.0, s);
               }))}));
  rows.push_back(row("MAPICreateScalePolynomial",
                     {scaleNames([](const tText& n, tStatus2& s) {
                        MAPICreateScalePolynomial(n, {0.0, 1.0}, {0.0, 1.0}, s);
                      }),
                      numbers("forward coefficient", kNonFinite, used([](double v, tStatus2& s) {
                                // In the valid call both lists are {0.0, 1.0}, which is x itself
                                // in either direction, so forward and reverse agree. Here the
                                // second forward coefficient varies, and MAPICreatePolynomialScale
                                // below varies the reverse one.
                                MAPICreateScalePolynomial(u"swept", {0.0, v}, {0.0, 1.0}, s);
                              }))}));
  rows.push_back(
      row("MAPICreateScaleTable", {scaleNames([](const tText& n, tStatus2& s) {
                                     MAPICreateScaleTable(n, {0.0, 1.0}, {0.0, 2.0}, s);
                                   }),
                                   numbers("scaled value", kNonFinite, used([](double v, tStatus2& s) {
                                             // Raw and scaled values come as two lists of equal
                                             // length, here two points. This row varies a scaled
                                             // value, and MAPICreateTableScale below a raw one,
                                             // each keeping the lengths equal.
                                             MAPICreateScaleTable(u"swept", {0.0, 1.0}, {0.0, v}, s);
                                           }))}));
  rows.push_back(
      row("MAPICreateLinScale", {numbers("slope", kNonFinite | kZero, used([](double v, tStatus2& s) {
                                           tText made;
                                           // made receives the name that the function reports and
                                           // is not used. The channel that used() creates goes by
                                           // the literal "swept", the same name as in the first
                                           // argument.
                                           MAPICreateLinScale(u"swept", v, 1.0, 10348, u"V", made, s);
                                         }))}));
  rows.push_back(row("MAPICreateMapScale",
                     {numbers("scaled maximum", kNonFinite, used([](double v, tStatus2& s) {
                                tText made;
                                MAPICreateMapScale(u"swept", 0.0, v, -1.0, 1.0, 10348, u"V", made, s);
                              }))}));
  rows.push_back(
      row("MAPICreatePolynomialScale",
          {numbers("reverse coefficient", kNonFinite, used([](double v, tStatus2& s) {
                     tText made;
                     MAPICreatePolynomialScale(u"swept", {0.0, 1.0}, {0.0, v}, 10348, u"V", made, s);
                   }))}));
  rows.push_back(row("MAPICreateTableScale",
                     {numbers("raw value", kNonFinite, used([](double v, tStatus2& s) {
                                tText made;
                                MAPICreateTableScale(u"swept", {0.0, v}, {0.0, 2.0}, 10348, u"V", made, s);
                              }))}));
  rows.push_back(row("MAPISaveScale",
                     {texts("scale", kEmptyText | kNoLeadingSlash, [](tScene&, const tText& v, tStatus2& s) {
                       tText as(u"");
                       // The varied text is the scale to save, not the name to save it under,
                       // which is a local variable because the function gets a text it can write
                       // to.
                       MAPISaveScale(v, as, u"", 1, 1, 1, s);
                     })}));
  rows.push_back(row("MAPISaveScaleConfig",
                     {texts("scale", kEmptyText | kNoLeadingSlash,
                            [](tScene&, const tText& v, tStatus2& s) { MAPISaveScaleConfig(v, s); })}));
  // The scales made above stay in the process as working copies; this one never was.
  rows.push_back(row(
      "MAPIDeleteScaleConfig",
      {texts("scales", kEmptyText, [](tScene&, const tText& v, tStatus2& s) { MAPIDeleteScaleConfig(v, s); }),
       {fixed("a scale that was never made", tAnswer::kRefused, -200378,
              [](tScene&, tStatus2& s) { MAPIDeleteScaleConfig(u"nowhere", s); }, {"Scale: nowhere"})}}));
  rows.push_back(row("MAPIGetScaleGUID",
                     {texts("scale", kEmptyText | kNoLeadingSlash, [](tScene&, const tText& v, tStatus2& s) {
                       tSSGUID guid{};
                       MAPIGetScaleGUID(v, &guid, s);
                     })}));
  rows.push_back(row("MAPIDeleteTaskConfig",
                     {texts("tasks", kEmptyText | kNoLeadingSlash,
                            [](tScene&, const tText& v, tStatus2& s) { MAPIDeleteTaskConfig(v, s); })}));
  rows.push_back(row("MAPIDeleteChannelConfig", {texts("channels", kEmptyText | kNoLeadingSlash,
                                                       [](tScene&, const tText& v, tStatus2& s) {
                                                         // The channel is the second argument of this
                                                         // function, so the varied text goes there and the
                                                         // first argument stays fixed.
                                                         MAPIDeleteChannelConfig(u"", v, s);
                                                       })}));
  rows.push_back(row("MAPICloneGlobalChannel",
                     {texts("source", kEmptyText | kNoLeadingSlash, [](tScene&, const tText& v, tStatus2& s) {
                       // Varies the channel to copy from. The name of the copy and its physical
                       // channel stay valid, so a refusal concerns the source.
                       MAPICloneGlobalChannel(v, u"clone", u"Dev1/ai0", u"", s);
                     })}));
  // The rows leave in the order in which they were added. That order counts where rows touch the
  // same stored names or scales, as with "doubled" and "swept" above.
  return rows;
}

}  // namespace mapiroads::surface
