#include "qwlzb2u/terminalCatalogue.h"

#include <algorithm>

namespace nQWLZB220 {

namespace {

// Products of the device catalogue, by product number. A product that its catalogue entry derives from a
// multifunction device (the two carrier devices 30136 and 30137, and 30140) has that device's terminals.
constexpr std::uint32_t kPCIMultifunction[] = {30043, 30045, 30046, 30047, 30048, 30070,
                                               30136, 30137, 30140, 30150, 30154, 30156};
constexpr std::uint32_t kPXIMultifunction[] = {30044, 30151, 30157};
constexpr std::uint32_t kPXIExpressMultifunction[] = {30152};
constexpr std::uint32_t kPCIDynamicSignal[] = {30160};
constexpr std::uint32_t kPXIDynamicSignal[] = {30161};
constexpr std::uint32_t kPXIExpressAnalyser[] = {30165, 30166};
constexpr std::uint32_t kModules[] = {30065, 30066, 30067, 30068, 30091, 30092, 30094, 30190};

/// What every multifunction device has: its lines, timebases and the signals of its input and output
/// sides that it can export or take. It has no pause trigger, so no terminal carries one.
constexpr tTerminalGroup kMultifunctionTerminals[] = {{u"PFI", 16},
                                                      {u"20MHzTimebase", 0, true},
                                                      {u"100kHzTimebase", 0, true},
                                                      {u"10MHzRefClock"},
                                                      {u"SyncPulse"},
                                                      {u"ai/SampleClock"},
                                                      {u"ai/SampleClockTimebase"},
                                                      {u"ai/StartTrigger"},
                                                      {u"ai/ReferenceTrigger"},
                                                      {u"ao/SampleClock"},
                                                      {u"ao/SampleClockTimebase"},
                                                      {u"ao/StartTrigger"}};
/// A dynamic-signal device clocks its converters from a sample-clock timebase that it can share, and
/// aligns them with a sync pulse.
constexpr tTerminalGroup kDynamicSignalTerminals[] = {
    {u"PFI", 2},         {u"SampleClockTimebase"}, {u"SyncPulse"},           {u"10MHzRefClock"},
    {u"ai/SampleClock"}, {u"ai/StartTrigger"},     {u"ai/ReferenceTrigger"}, {u"ao/StartTrigger"}};
/// An analyser runs from a master timebase that a 10 MHz reference locks.
constexpr tTerminalGroup kAnalyserTerminals[] = {{u"PFI", 2},          {u"MasterTimebase"},
                                                 {u"10MHzRefClock"},   {u"SyncPulse"},
                                                 {u"ai/StartTrigger"}, {u"ai/ReferenceTrigger"}};
/// A module or bank takes its timing from its carrier and exports its own triggers.
constexpr tTerminalGroup kModuleTerminals[] = {{u"PFI", 4},          {u"ai/SampleClock"},
                                               {u"ai/StartTrigger"}, {u"ai/ReferenceTrigger"},
                                               {u"ao/SampleClock"},  {u"ao/StartTrigger"}};

/// The lines of the bus that a device sits on: the trigger cable between PCI devices, and the trigger
/// lines, star trigger and clocks of a PXI backplane.
constexpr tTerminalGroup kPCIBusTerminals[] = {{u"QLNK", 8}};
constexpr tTerminalGroup kPXIBusTerminals[] = {{u"PXI_Trig", 8}, {u"PXI_Star"}, {u"PXI_Clk10"}};
constexpr tTerminalGroup kPXIExpressBusTerminals[] = {
    {u"PXI_Trig", 8}, {u"PXI_Star"}, {u"PXI_Clk10"}, {u"PXIe_Clk100"}};

constexpr tTerminalFamily kFamilies[] = {
    {"PCI multifunction", kPCIMultifunction, kMultifunctionTerminals, kPCIBusTerminals},
    {"PXI multifunction", kPXIMultifunction, kMultifunctionTerminals, kPXIBusTerminals},
    {"PXI Express multifunction", kPXIExpressMultifunction, kMultifunctionTerminals, kPXIExpressBusTerminals},
    {"PCI dynamic signal", kPCIDynamicSignal, kDynamicSignalTerminals, kPCIBusTerminals},
    {"PXI dynamic signal", kPXIDynamicSignal, kDynamicSignalTerminals, kPXIBusTerminals},
    {"PXI Express analyser", kPXIExpressAnalyser, kAnalyserTerminals, kPXIExpressBusTerminals},
    {"modules and banks", kModules, kModuleTerminals, {}},
};

char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }

bool equalFolded(std::u16string_view a, std::u16string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char16_t x, char16_t y) { return folded(x) == folded(y); });
}

/// Whether `terminal` is `name` followed by a number below `count`, written without leading zeros.
bool isInRun(const tTerminalGroup& group, std::u16string_view terminal) {
  if (terminal.size() <= group.name.size() || !equalFolded(terminal.substr(0, group.name.size()), group.name))
    return false;
  const std::u16string_view digits = terminal.substr(group.name.size());
  if (digits.size() > 1 && digits.front() == u'0') return false;
  std::uint32_t number = 0;
  for (char16_t c : digits) {
    if (c < u'0' || c > u'9') return false;
    number = number * 10 + static_cast<std::uint32_t>(c - u'0');
    if (number >= group.count) return false;
  }
  return true;
}

}  // namespace

std::span<const tTerminalFamily> terminalFamilies() { return kFamilies; }

const tTerminalFamily* findTerminalFamily(std::uint32_t productNumber) {
  for (const tTerminalFamily& family : kFamilies)
    if (std::find(family.products.begin(), family.products.end(), productNumber) != family.products.end())
      return &family;
  return nullptr;
}

bool hasTerminal(const tTerminalFamily& family, std::u16string_view terminal) {
  const auto matches = [&](const tTerminalGroup& group) {
    return group.count ? isInRun(group, terminal) : equalFolded(group.name, terminal);
  };
  return std::any_of(family.terminals.begin(), family.terminals.end(), matches) ||
         std::any_of(family.busTerminals.begin(), family.busTerminals.end(), matches);
}

bool isOwnSource(std::u16string_view terminal) {
  for (const tTerminalFamily& family : kFamilies)
    for (const tTerminalGroup& group : family.terminals)
      if (group.ownSource && (group.count ? isInRun(group, terminal) : equalFolded(group.name, terminal)))
        return true;
  return false;
}

std::vector<std::u16string> listTerminals(const tTerminalFamily& family) {
  std::vector<std::u16string> names;
  const auto append = [&](const tTerminalGroup& group) {
    if (!group.count) names.emplace_back(group.name);
    for (std::uint32_t line = 0; line < group.count; ++line) {
      std::u16string name(group.name);
      for (char c : std::to_string(line)) name.push_back(static_cast<char16_t>(c));
      names.push_back(std::move(name));
    }
  };
  for (const tTerminalGroup& group : family.terminals) append(group);
  for (const tTerminalGroup& group : family.busTerminals) append(group);
  return names;
}

}  // namespace nQWLZB220
