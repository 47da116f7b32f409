// The simplified-Chinese texts of the reports. A row names the constant of the English row, the English text that it
// translates, and the translation, which keeps every placeholder and value marker of the English. No
// include guard: qwkvra/translations.cpp includes it as data.

// clang-format off

// qwkvra/status/general.h
QW_TRANSLATED_MESSAGE(kErrorOutOfMemory, "There is not enough memory to complete the operation.", "内存不足，无法完成该操作。")

// qwkvra/status/ranges.h
QW_TRANSLATED_MESSAGE(kErrorValueOutOfRange, "The requested value is outside the range that the attribute allows.", "请求的值超出了该属性允许的范围。")

// qwkvra/usages/channelCreation.h
QW_TRANSLATED_LABEL(kUsageFirstChannelOfTask, "Channel in the task", "任务中的通道")
QW_TRANSLATED_LABEL(kUsageNameWithNumber, "Name", "名称")
QW_TRANSLATED_LABEL(kUsageChannelKind, "Type of channel", "通道类型")
QW_TRANSLATED_LABEL(kUsageLargestNumber, "Largest number allowed", "允许的最大数字")
QW_TRANSLATED_LABEL(kUsageReferenceDevice, "Device of the first channel", "第一个通道的设备")

// qwkvra/usages/classReaders.h
QW_TRANSLATED_LABEL(kUsageOwningChannel, "Channel the scale belongs to", "标度所属的通道")
QW_TRANSLATED_LABEL(kUsageMissingLoadedChannel, "Missing channel", "缺少的通道")
QW_TRANSLATED_LABEL(kUsageMissingTask, "Missing task", "缺少的任务")
QW_TRANSLATED_LABEL(kUsageMissingPhysicalChannel, "Missing physical channel", "缺少的物理通道")
QW_TRANSLATED_LABEL(kUsageMissingListedChannel, "Missing channel of the list", "列表中缺少的通道")
QW_TRANSLATED_LABEL(kUsageClassText, "Class", "类")

// qwkvra/usages/deviceClients.h
QW_TRANSLATED_LABEL(kUsageProductTypeShown, "Product type", "产品类型")

// qwkvra/usages/general.h
QW_TRANSLATED_LABEL(kUsageChannelName, "Channel", "通道")
QW_TRANSLATED_LABEL(kUsageDevice, "Device", "设备")
QW_TRANSLATED_LABEL(kUsageAllowedValues, "Allowed values", "允许的值")
QW_TRANSLATED_LABEL(kUsageNumber, "Number", "数字")
QW_TRANSLATED_LABEL(kUsagePhysicalChannel, "Physical channel", "物理通道")
QW_TRANSLATED_LABEL(kUsageRequestedValue, "Requested value", "请求的值")
QW_TRANSLATED_LABEL(kUsageAttribute, "Attribute", "属性")
QW_TRANSLATED_LABEL(kUsageAttributeValue, "Value of the attribute", "属性的值")
QW_TRANSLATED_LABEL(kUsageMaximum, "Maximum value", "最大值")
QW_TRANSLATED_LABEL(kUsageMinimum, "Minimum value", "最小值")
QW_TRANSLATED_LABEL(kUsageScaleName, "Scale", "标度")
QW_TRANSLATED_LABEL(kUsageTaskName, "Task", "任务")
QW_TRANSLATED_LABEL(kUsageInternalDetail, "Internal detail", "内部详细信息")
QW_TRANSLATED_LABEL(kUsageStep, "Step", "步长")

// qwkvra/usages/humanReadable.h
QW_TRANSLATED_LABEL(kUsageLineNumber, "Line", "行")
QW_TRANSLATED_LABEL(kUsageValueText, "Value", "值")
QW_TRANSLATED_LABEL(kUsageColumnIndex, "Column", "列")
QW_TRANSLATED_LABEL(kUsageMarkerText, "Marker", "标记")

// qwkvra/usages/lists.h
QW_TRANSLATED_LABEL(kUsageOffendingName, "Name", "名称")
QW_TRANSLATED_LABEL(kUsageCharacterPosition, "Position of the character", "字符的位置")
QW_TRANSLATED_LABEL(kUsageRangeSizeLimit, "Largest number of items in a range", "范围中项目的最大数量")
QW_TRANSLATED_LABEL(kUsageRangeBoundLimit, "Largest bound of a range", "范围边界的最大值")

// qwkvra/usages/logging.h
QW_TRANSLATED_LABEL(kUsageSuggestedValue, "Suggested value", "建议的值")
QW_TRANSLATED_LABEL(kUsageAcceptedValues, "Accepted values", "接受的值")
QW_TRANSLATED_LABEL(kUsageMeasurementType, "Measurement type", "测量类型")
QW_TRANSLATED_LABEL(kUsageWriteSize, "Write size", "写入大小")

// qwkvra/usages/measurementTasks.h
QW_TRANSLATED_LABEL(kUsageTimingSourceName, "Timing Source", "定时源")
QW_TRANSLATED_LABEL(kUsageSignal, "Signal", "信号")

// qwkvra/usages/ranges.h
QW_TRANSLATED_LABEL(kUsageAttributeWithoutValues, "Attribute that allows no value", "不允许任何值的属性")

// qwkvra/usages/reporting.h
QW_TRANSLATED_LABEL(kUsageRangeAttribute, "Property", "特性")

// qwkvra/usages/scalers.h
QW_TRANSLATED_LABEL(kUsageLowerLimit, "Lower limit", "下限")
QW_TRANSLATED_LABEL(kUsageUpperLimit, "Upper limit", "上限")
QW_TRANSLATED_LABEL(kUsageOffendingValue, "Value", "值")
QW_TRANSLATED_LABEL(kUsagePermittedValues, "Permitted values", "许可的值")
QW_TRANSLATED_LABEL(kUsagePortWidth, "Port width", "端口宽度")
QW_TRANSLATED_LABEL(kUsageDataPortWidth, "Port width of the data", "数据的端口宽度")
QW_TRANSLATED_LABEL(kUsageRequestedScaledFormat, "Requested format", "请求的格式")
QW_TRANSLATED_LABEL(kUsageSupportedScaledFormats, "Supported formats", "支持的格式")

// qwkvra/usages/specifications.h
QW_TRANSLATED_LABEL(kUsageScaleLookedUp, "Scale", "标度")

// qwkvra/usages/storage.h
QW_TRANSLATED_LABEL(kUsageNameLookedUp, "Name looked up", "查找的名称")
QW_TRANSLATED_LABEL(kUsageNameChecked, "Name", "名称")
QW_TRANSLATED_LABEL(kUsageSlotNumber, "Slot", "插槽")
QW_TRANSLATED_LABEL(kUsageUnsignedNumber, "Number", "数字")
QW_TRANSLATED_LABEL(kUsageObjectName, "Object", "对象")
QW_TRANSLATED_LABEL(kUsageNumberList, "Numbers", "数字列表")

// qwkvra/usages/store.h
QW_TRANSLATED_LABEL(kUsageClassName, "Class", "类")

// qwkvra/usages/streamBuffers.h
QW_TRANSLATED_LABEL(kUsageScaledWidth, "Width of the scaled values", "标度后数值的宽度")
QW_TRANSLATED_LABEL(kUsageChannelsGiven, "Number of channels given", "给定的通道数")
QW_TRANSLATED_LABEL(kUsageChannelsExpected, "Number of channels expected", "预期的通道数")
QW_TRANSLATED_LABEL(kUsageSamplesWritten, "Samples written", "已写入的采样")
QW_TRANSLATED_LABEL(kUsageLargestBufferSize, "Largest possible buffer size", "可能的最大缓冲区大小")
QW_TRANSLATED_LABEL(kUsageRequestedReadPosition, "Position asked for", "请求的位置")
QW_TRANSLATED_LABEL(kUsageRequestedWritePosition, "Position to write", "要写入的位置")
QW_TRANSLATED_LABEL(kUsageRequiredWidth, "Width required", "所需的宽度")
QW_TRANSLATED_LABEL(kUsageRequestedBufferSize, "Buffer size asked for", "请求的缓冲区大小")

// qwkvra/usages/streamExperts.h
QW_TRANSLATED_LABEL(kUsageRequestedChannelType, "Channel type asked for", "请求的通道类型")
QW_TRANSLATED_LABEL(kUsagePresentChannelTypes, "Channel types of the task", "任务的通道类型")
QW_TRANSLATED_LABEL(kUsageGivenValue, "Value given", "给定的值")
QW_TRANSLATED_LABEL(kUsageText, "Text", "文本")
QW_TRANSLATED_LABEL(kUsageNextAllowedValue, "Next allowed value", "下一个允许的值")

// qwkvra/usages/streamExtras.h
QW_TRANSLATED_LABEL(kUsageChannelTypeProperty, "Channel type", "通道类型")
QW_TRANSLATED_LABEL(kUsageMeasurementTypeProperty, "Measurement type", "测量类型")

// qwkvra/usages/synchronization.h
QW_TRANSLATED_LABEL(kUsageAttributeQualifier, "Qualifier", "限定符")

// qwkvra/usages/tasks.h
QW_TRANSLATED_LABEL(kUsageTimeout, "Time-out (seconds)", "超时（秒）")

// qwkvra/reportTerms.h
QW_TRANSLATED_TERM(kTermListSeparator, ", ", "、")
QW_TRANSLATED_TERM(kTermMessageHeader, "Message:", "消息：")
QW_TRANSLATED_TERM(kTermSecondaryTextHeader, "More information:", "更多信息：")
QW_TRANSLATED_TERM(kTermFileHeader, "File: ", "文件：")
QW_TRANSLATED_TERM(kTermLineHeader, "Line: ", "行：")
QW_TRANSLATED_TERM(kTermStatusCodeHeader, "Status code: ", "状态代码：")
QW_TRANSLATED_TERM(kTermExtraTextHeader, "Details: ", "详细信息：")
QW_TRANSLATED_TERM(kTermUnknownDevice, "(unknown device)", "（未知设备）")
QW_TRANSLATED_TERM(kTermAllowedValuesHeader, "Allowed values: ", "允许的值：")
QW_TRANSLATED_TERM(kTermRangeSeparator, " to ", " 至 ")
QW_TRANSLATED_TERM(kTermIntervalHeader, "Step: ", "步长：")
QW_TRANSLATED_TERM(kTermNoValueAllowed, "none", "无")
QW_TRANSLATED_TERM(kTermCallStackHeader, "Call stack:", "调用堆栈：")
QW_TRANSLATED_TERM(kTermConflictingAttributesHeader, "These attribute settings conflict:", "以下属性设置相互冲突：")
QW_TRANSLATED_TERM(kTermLabelSuffix, ": ", "：")
QW_TRANSLATED_TERM(kTermMinimumHeader, "Minimum: ", "最小值：")
QW_TRANSLATED_TERM(kTermMaximumHeader, "Maximum: ", "最大值：")
QW_TRANSLATED_TERM(kTermComponentHeader, "Component: ", "组件：")
QW_TRANSLATED_TERM(kTermEmptyText, "\"\"", "\"\"")
QW_TRANSLATED_TERM(kTermEmptyList, "(none)", "（无）")
// clang-format on
