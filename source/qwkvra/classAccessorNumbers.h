#pragma once

/// The attributes and values that the configuration-store class accessors move between stored objects and
/// property bags, where no other table names them.

#include "qwkvra/attributes/channelsTasksScales.h"
#include "qwkvra/rows.h"

// clang-format off
// Channels.
QW_NUMBER(tAttributeID, kAttrGlobalChannelUnlocked, 8913)
QW_NUMBER(tAttributeID, kAttrGlobalChannelDeletable, 8914)
QW_NUMBER(tAttributeID, kAttrGlobalChannelAuthor, 8912)
QW_NUMBER(tAttributeID, kAttrGlobalChannelOnly8968, 8968)
QW_NUMBER(tAttributeID, kAttrGlobalChannelOnly8979, 8979)
// Tasks.
QW_NUMBER(tAttributeID, kAttrTaskDescription, 6439)
QW_NUMBER(tAttributeID, kAttrTaskAuthor, 8908)
QW_NUMBER(tAttributeID, kAttrTaskUnlocked, 8909)
QW_NUMBER(tAttributeID, kAttrTaskDeletable, 8910)

// Measurement types of channels and their built-in sensor scales.
// clang-format on
