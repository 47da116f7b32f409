#include "qwlzb2u/routingFacade.h"

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <new>
#include <source_location>
#include <utility>

#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/routing.h"
#include "qwkvra/status/synchronization.h"
#include "qwkvra/usages/general.h"
#include "qwkvra/usages/routing.h"
#include "qwkvra/usages/storage.h"
#include "qwkvrs/nameRules.h"
#include "qwlzb2u/terminalCatalogue.h"
#include "qwlzb2u/terminalUtilities.h"
#include "qwsdxu/tStatus2Description.h"
#include "qwtvcu/tTVCConfiguration.h"

namespace nQWLZB220 {

namespace {

void raise(tStatus2& status, std::int32_t code, const nQWSDX100::iStatus2Description* description = nullptr,
           std::source_location where = std::source_location::current()) {
  status.setCodeByRule(code, "qwlzb2u", where.file_name(), where.line(), description);
}

bool same(const std::u16string& a, const std::u16string& b) {
  return tCaseInsensitiveWString(a) == tCaseInsensitiveWString(b);
}

/// `code` with a description of the texts given under their usages; an empty text is left out.
void raiseNaming(tStatus2& status, std::int32_t code,
                 std::initializer_list<std::pair<std::uint32_t, std::u16string>> items,
                 std::source_location where) {
  nQWSDX100::tStatus2Description description;
  tStatus2 building;
  for (const auto& [usage, text] : items)
    if (!text.empty())
      description.addReportItem(usage, nQWSDX100::tIntrinsicTypeReportable<std::u16string>(text, building),
                                building);
  raise(status, code, building.isFatal() ? nullptr : &description, where);
}

/// `code` naming the route's source and destination, and the source that already drives the destination
/// when there is one.
void refuseRoute(tStatus2& status, std::int32_t code, const std::u16string& source,
                 const std::u16string& destination, const std::u16string& drivenBy = {},
                 std::source_location where = std::source_location::current()) {
  raiseNaming(status, code,
              {{kUsageSourceTerminal, source},
               {kUsageDestinationTerminal, destination},
               {kUsageDrivingSourceTerminal, drivenBy}},
              where);
}

}  // namespace

void checkSignalModifiers(const std::u16string& source, const std::u16string& destination,
                          std::uint32_t signalModifiers, tStatus2& status) {
  if (status.isFatal() || signalModifiers <= 3) return;
  const std::string value = std::to_string(signalModifiers);
  raiseNaming(status, kErrorValueOutOfRange,
              {{kUsageSourceTerminal, source},
               {kUsageDestinationTerminal, destination},
               {kUsageRequestedValue, std::u16string(value.begin(), value.end())},
               {kUsageAllowedValues, u"0, 1, 2, 3"}},
              std::source_location::current());
}

namespace {

/// -89129 for a route one of whose terminals no configured device has: it names that terminal, both
/// terminals of the route and the device that the terminal names. It replaces what the status held.
void refuseUnknownRouteTerminal(tStatus2& status, const std::u16string& unknown, const std::u16string& source,
                                const std::u16string& destination,
                                std::source_location where = std::source_location::current()) {
  status.clear();
  raiseNaming(status, kErrorTerminalNotFound,
              {{kUsageNameLookedUp, unknown},
               {kUsageSourceTerminal, source},
               {kUsageDestinationTerminal, destination},
               {kUsageDevice, splitTerminalName(unknown).device},
               {kUsageTerminalWithDevice, nQWKVRS100::terminalWithLeadingSlash(unknown)}},
              where);
}

/// A terminal by the device that owns it, so that it follows a device that is renamed and goes with one
/// that is removed from the configuration; `name` is its full name as of the last refresh.
struct tHeldTerminal {
  std::u16string name;
  tSSGUID device{};
};

struct tHeldRoute {
  tHeldTerminal source, destination;
  std::uint32_t signalModifiers = 0;
};

class tLZBFacade final : public iLZBFacade {
 public:
  void getRoutes(std::vector<tRoute>& routes, tStatus2& status) override {
    if (status.isFatal()) return;
    std::lock_guard hold(_lock);
    _refresh();
    routes.clear();
    for (const tHeldRoute& held : _routes)
      routes.push_back({held.source.name, held.destination.name, held.signalModifiers});
  }

  void tristateOutputTerminal(const tCaseInsensitiveWString& terminal, tStatus2& status) override {
    const tHeldTerminal resolved = _resolve(terminal, status);
    if (status.isFatal()) return;
    std::lock_guard hold(_lock);
    _refresh();
    std::erase_if(_routes,
                  [&](const tHeldRoute& route) { return same(route.destination.name, resolved.name); });
    if (std::none_of(_tristated.begin(), _tristated.end(),
                     [&](const tHeldTerminal& each) { return same(each.name, resolved.name); }))
      _tristated.push_back(resolved);
  }

  void getTristatedTerminals(std::vector<std::u16string>& terminals, tStatus2& status) override {
    if (status.isFatal()) return;
    std::lock_guard hold(_lock);
    _refresh();
    terminals.clear();
    for (const tHeldTerminal& each : _tristated) terminals.push_back(each.name);
  }

  void connectTerminals(const tCaseInsensitiveWString& source, const tCaseInsensitiveWString& destination,
                        std::uint32_t signalModifiers, tStatus2& status) override {
    tHeldRoute route{{}, {}, signalModifiers};
    _resolveRoute(source, destination, route.source, route.destination, status);
    checkSignalModifiers(route.source.name, route.destination.name, signalModifiers, status);
    if (status.isFatal()) return;
    // A terminal does not drive itself, nor anything the device's oscillator, and a destination takes one
    // source: a second would drive the line against the first.
    if (same(route.source.name, route.destination.name) ||
        isOwnSource(splitTerminalName(route.destination.name).terminal))
      return refuseRoute(status, kErrorValueOutOfRange, route.source.name, route.destination.name);
    std::lock_guard hold(_lock);
    _refresh();
    const auto driving = std::find_if(_routes.begin(), _routes.end(), [&](const tHeldRoute& made) {
      return same(made.destination.name, route.destination.name) &&
             !same(made.source.name, route.source.name);
    });
    if (driving != _routes.end())
      return refuseRoute(status, kErrorValueOutOfRange, route.source.name, route.destination.name,
                         driving->source.name);
    // A device that routes its own terminals may drive the destination by a route that its driver keeps.
    for (tKeptRouteFinder finder : _finders) {
      std::u16string kept;
      if (finder(route.destination.name, kept) && !same(kept, route.source.name))
        return refuseRoute(status, kErrorValueOutOfRange, route.source.name, route.destination.name, kept);
    }
    std::erase_if(_tristated,
                  [&](const tHeldTerminal& each) { return same(each.name, route.destination.name); });
    if (tHeldRoute* made = _find(route.source.name, route.destination.name)) {
      made->signalModifiers = signalModifiers;
      return;
    }
    _routes.push_back(std::move(route));
  }

  void disconnectTerminals(const tCaseInsensitiveWString& source, const tCaseInsensitiveWString& destination,
                           tStatus2& status) override {
    tHeldTerminal from, to;
    _resolveRoute(source, destination, from, to, status);
    if (status.isFatal()) return;
    std::lock_guard hold(_lock);
    _refresh();
    tHeldRoute* made = _find(from.name, to.name);
    if (!made) return refuseRoute(status, kErrorRouteNotMade, from.name, to.name);
    _routes.erase(_routes.begin() + (made - _routes.data()));
  }

  void addKeptRouteFinder(tKeptRouteFinder finder, tStatus2& status) override {
    if (status.isFatal() || !finder) return;
    std::lock_guard hold(_lock);
    try {
      if (std::find(_finders.begin(), _finders.end(), finder) == _finders.end()) _finders.push_back(finder);
    } catch (const std::bad_alloc&) {
      raise(status, kErrorOutOfMemory);
    }
  }

  void removeKeptRouteFinder(tKeptRouteFinder finder) override {
    // A connect asks the finders under the lock, so none is in a finder once this holds it.
    std::lock_guard hold(_lock);
    std::erase(_finders, finder);
  }

 private:
  /// The terminal as the catalogue spells it, on its device as the configuration names it, and that
  /// device.
  static tHeldTerminal _resolve(const tCaseInsensitiveWString& terminal, tStatus2& status) {
    if (status.isFatal()) return {};
    std::unique_ptr<iTerminalUtilities, void (*)(iTerminalUtilities*)> utilities(
        tTerminalUtilitiesFactory::createTerminalUtilities(0, std::u16string(), status),
        [](iTerminalUtilities* made) {
          tStatus2 closing;
          tTerminalUtilitiesFactory::destroyTerminalUtilities(made, closing);
        });
    tHeldTerminal resolved;
    std::string detail;
    if (utilities) utilities->resolveTerminalName(terminal.str(), tSSGUID{}, resolved.name, 1, status);
    if (utilities) utilities->findTerminalOwner(terminal.str(), resolved.device, detail, status);
    return resolved;
  }

  /// Both terminals of a route; a terminal that no configured device has is refused naming the route too.
  static void _resolveRoute(const tCaseInsensitiveWString& source, const tCaseInsensitiveWString& destination,
                            tHeldTerminal& from, tHeldTerminal& to, tStatus2& status) {
    if (status.isFatal()) return;
    for (const auto& [terminal, resolved] : {std::pair{&source, &from}, std::pair{&destination, &to}}) {
      *resolved = _resolve(*terminal, status);
      if (status.code == kErrorTerminalNotFound)
        return refuseUnknownRouteTerminal(status, terminal->str(), source.str(), destination.str());
      if (status.isFatal()) return;
    }
  }

  /// Names the held terminals as the configuration now names their devices, and drops the routes and
  /// tristated terminals of devices that it no longer has: their terminals are gone, and no call could
  /// reach them to take them back. Left as they are when the configuration cannot be read.
  void _refresh() {
    if (_routes.empty() && _tristated.empty()) return;
    tStatus2 reading;
    nQWTVC100::tTVCConfiguration* configuration =
        nQWTVC100::tTVCConfiguration::initialize4(nullptr, 0, reading);
    if (!configuration) return;
    nQWTVC100::tDeviceConfiguration& devices = configuration->getDeviceConfiguration();
    const auto gone = [&](tHeldTerminal& terminal) {
      tStatus2 naming;
      tCaseInsensitiveWString device;
      devices.getDeviceIdentifier(terminal.device, device, naming);
      if (naming.isFatal()) return true;
      terminal.name = u"/" + device.str() + u"/" + splitTerminalName(terminal.name).terminal;
      return false;
    };
    std::erase_if(_routes, [&](tHeldRoute& route) { return gone(route.source) || gone(route.destination); });
    std::erase_if(_tristated, gone);
    nQWTVC100::tTVCConfiguration::finalize(configuration, reading);
  }

  tHeldRoute* _find(const std::u16string& source, const std::u16string& destination) {
    for (tHeldRoute& route : _routes)
      if (same(route.source.name, source) && same(route.destination.name, destination)) return &route;
    return nullptr;
  }

  std::mutex _lock;
  std::vector<tHeldRoute> _routes;
  std::vector<tHeldTerminal> _tristated;
  std::vector<tKeptRouteFinder> _finders;
};

}  // namespace

iLZBFacade& iLZBFacade::getSingleton() {
  // Made on first use and kept to the process's end.
  static tLZBFacade* facade = new tLZBFacade;
  return *facade;
}

}  // namespace nQWLZB220
