#pragma once

/// The attributes and values that the configuration-store class accessors move between stored objects and
/// property bags, where no other table names them.

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/rows.h"

// clang-format off
// Channels.
QW_NUMBER(tAttributeID, kAttrGlobalChannelOnly8968, 8968)
QW_NUMBER(tAttributeID, kAttrGlobalChannelOnly8979, 8979)
// clang-format on
