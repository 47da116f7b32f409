#pragma once

/// The values that the synchronisation of a task's root devices writes into the devices' role, edge and
/// channel settings, and the device values it compares.

#include "qwkvra/attributes/channelSettings.h"
#include "qwkvra/rows.h"

// clang-format off
/// The role of a device in a shared trigger or timebase.
QW_NUMBER(std::int32_t, kSyncRoleMaster, 14831)
QW_NUMBER(std::int32_t, kSyncRoleFollower, 14832)
/// The role of a device when one device exports both triggers.
QW_NUMBER(std::int32_t, kTriggerExportRoleMaster, 15888)
QW_NUMBER(std::int32_t, kTriggerExportRoleFollower, 15889)
/// The edge on which a follower takes the trigger that the master exports.
QW_NUMBER(std::int32_t, kFollowerTriggerEdge, 10280)
/// A channel's setting 6283 when the devices of the task run at different converter speeds.
QW_NUMBER(std::int32_t, kChannelSetting6283Aligned, 10241)
QW_NUMBER(std::int32_t, kChannelSetting6283Value12546, 12546)
/// The channel settings that dynamic-signal devices of one task take unless the user set one.
QW_NUMBER(std::uint32_t, kChannelSetting8972Shared, 256)
QW_NUMBER(std::int32_t, kChannelSetting6283Shared, 12577)
/// Units of a duration that analysers align (timebase ticks, seconds, periods of the sample clock) are
/// values of the time units of attributes/channelSettings.h.
// clang-format on
