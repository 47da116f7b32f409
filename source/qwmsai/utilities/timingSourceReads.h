#pragma once

/// The task-attribute reads of the timing-source accessors, made by the attribute templates: master timing
/// attributes agreed by the task's master devices, channel attributes agreed by all its channels, and the
/// physical channels of its one channel.

namespace nQWMSAI100 {

/// Plugs the reads into the timing sources; shutDown unplugs them.
void startUpTimingSourceReads();
void shutDownTimingSourceReads();

}  // namespace nQWMSAI100
