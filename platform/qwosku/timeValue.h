#pragma once

/// A time difference (a sample period, a duration) in seconds, signed 64.64 fixed point: the same form
/// and arithmetic as an absolute time.

#include "qwosku/types.h"

using tSSTimeValue = tSSTimeAbsolute;
