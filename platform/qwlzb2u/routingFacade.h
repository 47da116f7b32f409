#pragma once

/// The routing facade: the signal routes between terminals that this process has made outside any task,
/// one set for the whole process. Terminals are fully qualified ("/Dev1/PFI0") and must be terminals of
/// their devices (terminalCatalogue.h); names are compared without regard to case and kept as the
/// terminal catalogue spells them. A terminal is held by its device: a device that the configuration
/// renames keeps its routes under the new name, and one that it removes takes them with it. Thread-safe.
///
/// Every operation takes the status last and does nothing when it already holds an error. A terminal that
/// no configured device has gives -89129; a route's report names that terminal, the route's source and
/// destination, and the device that the terminal names.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "qwkvrs/tCaseInsensitiveWString.h"
#include "qwsdxu/tStatus2.h"

namespace nQWLZB220 {

using nQWKVRS100::tCaseInsensitiveWString;
using nQWSDX100::tStatus2;

/// Tells which source drives `destination` (fully qualified) by what a device's own driver keeps: a route
/// of a class that routes its terminals itself, or a signal that a task exports to it. True, with that
/// source, when one does.
using tKeptRouteFinder = bool (*)(std::u16string_view destination, std::u16string& source);

/// A route from a source terminal to a destination terminal.
struct tRoute {
  std::u16string source, destination;
  std::uint32_t signalModifiers = 0;
  friend bool operator==(const tRoute&, const tRoute&) = default;
};

/// The signal modifiers that a route takes: 0 to 3. Any other value is refused with -200077 naming the
/// route's source and destination, the value and those allowed; the route is not made.
void checkSignalModifiers(const std::u16string& source, const std::u16string& destination,
                          std::uint32_t signalModifiers, tStatus2& status);

class iLZBFacade {
 public:
  /// The process-wide facade.
  static iLZBFacade& getSingleton();

  /// The routes made, in the order they were made.
  virtual void getRoutes(std::vector<tRoute>& routes, tStatus2& status) = 0;
  /// Puts the output terminal into high impedance: the routes that drive it go.
  virtual void tristateOutputTerminal(const tCaseInsensitiveWString& terminal, tStatus2& status) = 0;
  /// The terminals in high impedance that no route has driven since.
  virtual void getTristatedTerminals(std::vector<std::u16string>& terminals, tStatus2& status) = 0;
  /// Routes the source to the destination; the same route again changes only its modifiers, which
  /// checkSignalModifiers() allows. A route from
  /// a terminal to itself, into an oscillator of the device (terminalCatalogue.h), or to a destination
  /// that a route from another source drives (one of the facade's, or one that a kept-route finder
  /// reports), gives -200077 naming both terminals and that other source, and changes nothing.
  virtual void connectTerminals(const tCaseInsensitiveWString& source,
                                const tCaseInsensitiveWString& destination, std::uint32_t signalModifiers,
                                tStatus2& status) = 0;
  /// Removes the route; -89131 naming both terminals when there is none.
  virtual void disconnectTerminals(const tCaseInsensitiveWString& source,
                                   const tCaseInsensitiveWString& destination, tStatus2& status) = 0;
  /// Has every connect ask the finder from now on; adding one twice changes nothing.
  virtual void addKeptRouteFinder(tKeptRouteFinder finder, tStatus2& status) = 0;
  /// The finder is asked no more; waits for the calls into it that have begun.
  virtual void removeKeptRouteFinder(tKeptRouteFinder finder) = 0;

 protected:
  ~iLZBFacade() = default;
};

}  // namespace nQWLZB220
