#pragma once

/// The terminals of every device product, by family: a family names the products it holds and its
/// terminals, each written once as a name or as a numbered run ("PFI" with 16 lines is PFI0 to PFI15).
/// A terminal name is what a device's timing and trigger settings accept after the device part:
/// "/Dev1/PFI0" is terminal "PFI0" of device "Dev1". Constant data; any thread.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nQWLZB220 {

/// One terminal, or the run `name`0 to `name`(count - 1) when `count` is not 0. An oscillator of the
/// device is `ownSource`: it drives other terminals, and no route can drive it.
struct tTerminalGroup {
  std::u16string_view name;
  std::uint32_t count = 0;
  bool ownSource = false;
};

struct tTerminalFamily {
  std::string_view name;
  std::span<const std::uint32_t> products;
  /// The device's own terminals, then the lines of the bus it sits on.
  std::span<const tTerminalGroup> terminals;
  std::span<const tTerminalGroup> busTerminals;
};

/// Every family, in the order of the table.
std::span<const tTerminalFamily> terminalFamilies();

/// The family of the product, or null for a product without terminals of its own (an accessory, a
/// chassis).
const tTerminalFamily* findTerminalFamily(std::uint32_t productNumber);

/// Whether the family has the terminal, compared without regard to case.
bool hasTerminal(const tTerminalFamily& family, std::u16string_view terminal);

/// Whether the terminal (without its device) is an oscillator of its device, which no route can drive.
bool isOwnSource(std::u16string_view terminal);

/// The family's terminals in table order (its own, then its bus lines), runs expanded.
std::vector<std::u16string> listTerminals(const tTerminalFamily& family);

}  // namespace nQWLZB220
