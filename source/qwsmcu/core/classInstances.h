#pragma once

/// The broker statics of one instance of a class template, as explicit specialisations: an ordinary
/// definition is constant-initialised once, where a generic template definition would be initialised
/// again at load and lose its registration. Declare in the header, define in the source file, before
/// the explicit instantiation: QW_DECLARE_CLASS_INSTANCE(tFamily<std::uint8_t>).

#include "qwobku/tObject.h"

#define QW_DECLARE_CLASS_INSTANCE(...) \
  template <>                          \
  const void* __VA_ARGS__::___classID; \
  template <>                          \
  ::nQWOBK100::tClassImplementation __VA_ARGS__::___myClassImplementation;

#define QW_DEFINE_CLASS_INSTANCE(...)            \
  template <>                                    \
  const void* __VA_ARGS__::___classID = nullptr; \
  template <>                                    \
  constinit ::nQWOBK100::tClassImplementation __VA_ARGS__::___myClassImplementation{};
