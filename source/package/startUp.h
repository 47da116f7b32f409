#pragma once

/// The library's start-up list: the one place that builds every component's statics and makes its classes
/// known to the broker, in a fixed order when the library is loaded, undone in reverse when it is unloaded.
/// Nothing else in the library runs at static-initialisation time, so no component depends on the order
/// in which the linker placed its statics.
///
/// To join, a component declares in a header of its own two functions without arguments, one that
/// registers its classes and builds its statics and one that undoes exactly that:
///   namespace nQWXYZ100 { void startUp(); void shutDown(); }
/// and adds one row {"qwxyz", nQWXYZ100::startUp, nQWXYZ100::shutDown} to the list in startUp.cpp, below
/// the rows of every component that it uses. A start function reports nothing and never stops the load; a
/// static that cannot be built stays empty, and its owner reports that when it is used.
///
/// A start function, and a function of the component that only start-up calls, is defined with
/// [[gnu::section(".text.startup")]], beside the static initialisers, so that loading reads the code of the
/// whole list from a few pages instead of one page of the library for nearly every function.

namespace nQWKVRF100 {

struct tStartUpStep {
  const char* component;
  void (*start)();
  void (*stop)();
};

/// Runs every start function in list order.
void startComponents();
/// Runs the stop functions of the started components in reverse order.
void stopComponents();

}  // namespace nQWKVRF100
