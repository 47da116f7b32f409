#include "qwlzb2u/routingFacade.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <new>
#include <source_location>

#include "qwkvra/status/general.h"
#include "qwkvra/status/ranges.h"
#include "qwkvra/status/routing.h"
#include "qwkvra/usages/routing.h"
#include "qwlzb2u/terminalUtilities.h"
#include "qwsdxu/tStatus2Description.h"

namespace nQWLZB220 {

namespace {

void raise(tStatus2& status, std::int32_t code, const nQWSDX100::iStatus2Description* description = nullptr,
           std::source_location where = std::source_location::current()) {
  status.setCodeByRule(code, "qwlzb2u", where.file_name(), where.line(), description);
}

bool same(const std::u16string& a, const std::u16string& b) {
  return tCaseInsensitiveWString(a) == tCaseInsensitiveWString(b);
}

/// `code` naming the route's source and destination, and the source that already drives the destination
/// when there is one.
void refuseRoute(tStatus2& status, std::int32_t code, const std::u16string& source,
                 const std::u16string& destination, const std::u16string& drivenBy = {},
                 std::source_location where = std::source_location::current()) {
  nQWSDX100::tStatus2Description description;
  tStatus2 building;
  const auto add = [&](std::uint32_t usage, const std::u16string& text) {
    description.addReportItem(usage, nQWSDX100::tIntrinsicTypeReportable<std::u16string>(text, building),
                              building);
  };
  add(kUsageSourceTerminal, source);
  add(kUsageDestinationTerminal, destination);
  if (!drivenBy.empty()) add(kUsageDrivingSourceTerminal, drivenBy);
  raise(status, code, building.isFatal() ? nullptr : &description, where);
}

class tLZBFacade final : public iLZBFacade {
 public:
  void getRoutes(std::vector<tRoute>& routes, tStatus2& status) override {
    if (status.isFatal()) return;
    std::lock_guard hold(_lock);
    routes = _routes;
  }

  void tristateOutputTerminal(const tCaseInsensitiveWString& terminal, tStatus2& status) override {
    const std::u16string resolved = _resolve(terminal, status);
    if (status.isFatal()) return;
    std::lock_guard hold(_lock);
    std::erase_if(_routes, [&](const tRoute& route) { return same(route.destination, resolved); });
    if (std::none_of(_tristated.begin(), _tristated.end(), [&](auto& each) { return same(each, resolved); }))
      _tristated.push_back(resolved);
  }

  void getTristatedTerminals(std::vector<std::u16string>& terminals, tStatus2& status) override {
    if (status.isFatal()) return;
    std::lock_guard hold(_lock);
    terminals = _tristated;
  }

  void connectTerminals(const tCaseInsensitiveWString& source, const tCaseInsensitiveWString& destination,
                        std::uint32_t signalModifiers, tStatus2& status) override {
    tRoute route{_resolve(source, status), _resolve(destination, status), signalModifiers};
    if (status.isFatal()) return;
    // A terminal does not drive itself, and a destination takes one source: a second would drive the
    // line against the first.
    if (same(route.source, route.destination))
      return refuseRoute(status, kErrorValueOutOfRange, route.source, route.destination);
    std::lock_guard hold(_lock);
    const auto driving = std::find_if(_routes.begin(), _routes.end(), [&](const tRoute& made) {
      return same(made.destination, route.destination) && !same(made.source, route.source);
    });
    if (driving != _routes.end())
      return refuseRoute(status, kErrorValueOutOfRange, route.source, route.destination, driving->source);
    // A device that routes its own terminals may drive the destination by a route that its driver keeps.
    for (tKeptRouteFinder finder : _finders) {
      std::u16string kept;
      if (finder(route.destination, kept) && !same(kept, route.source))
        return refuseRoute(status, kErrorValueOutOfRange, route.source, route.destination, kept);
    }
    std::erase_if(_tristated, [&](const std::u16string& each) { return same(each, route.destination); });
    if (tRoute* made = _find(route.source, route.destination)) {
      made->signalModifiers = signalModifiers;
      return;
    }
    _routes.push_back(std::move(route));
  }

  void disconnectTerminals(const tCaseInsensitiveWString& source, const tCaseInsensitiveWString& destination,
                           tStatus2& status) override {
    const std::u16string from = _resolve(source, status), to = _resolve(destination, status);
    if (status.isFatal()) return;
    std::lock_guard hold(_lock);
    tRoute* made = _find(from, to);
    if (!made) return refuseRoute(status, kErrorRouteNotMade, from, to);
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
  /// The terminal as the catalogue spells it, on its device as the configuration names it.
  static std::u16string _resolve(const tCaseInsensitiveWString& terminal, tStatus2& status) {
    if (status.isFatal()) return {};
    std::unique_ptr<iTerminalUtilities, void (*)(iTerminalUtilities*)> utilities(
        tTerminalUtilitiesFactory::createTerminalUtilities(0, std::u16string(), status),
        [](iTerminalUtilities* made) {
          tStatus2 closing;
          tTerminalUtilitiesFactory::destroyTerminalUtilities(made, closing);
        });
    std::u16string resolved;
    if (utilities) utilities->resolveTerminalName(terminal.str(), tSSGUID{}, resolved, 1, status);
    return resolved;
  }

  tRoute* _find(const std::u16string& source, const std::u16string& destination) {
    for (tRoute& route : _routes)
      if (same(route.source, source) && same(route.destination, destination)) return &route;
    return nullptr;
  }

  std::mutex _lock;
  std::vector<tRoute> _routes;
  std::vector<std::u16string> _tristated;
  std::vector<tKeptRouteFinder> _finders;
};

}  // namespace

iLZBFacade& iLZBFacade::getSingleton() {
  // Made on first use and kept to the process's end.
  static tLZBFacade* facade = new tLZBFacade;
  return *facade;
}

}  // namespace nQWLZB220
