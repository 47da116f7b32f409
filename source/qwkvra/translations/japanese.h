// The Japanese texts of the reports. A row names the constant of the English row, the English text that it
// translates, and the translation, which keeps every placeholder and value marker of the English. No
// include guard: qwkvra/translations.cpp includes it as data.

// clang-format off

// qwkvra/status/general.h
QW_TRANSLATED_MESSAGE(kErrorOutOfMemory, "There is not enough memory to complete the operation.", "操作を完了するためのメモリが足りません。")

// qwkvra/status/ranges.h
QW_TRANSLATED_MESSAGE(kErrorValueOutOfRange, "The requested value is outside the range that the attribute allows.", "要求された値は属性が許す範囲の外にあります。")

// qwkvra/usages/channelCreation.h
QW_TRANSLATED_LABEL(kUsageFirstChannelOfTask, "Channel in the task", "タスク内のチャンネル")
QW_TRANSLATED_LABEL(kUsageNameWithNumber, "Name", "名前")
QW_TRANSLATED_LABEL(kUsageChannelKind, "Type of channel", "チャンネルの種類")
QW_TRANSLATED_LABEL(kUsageLargestNumber, "Largest number allowed", "許される最大の数")
QW_TRANSLATED_LABEL(kUsageReferenceDevice, "Device of the first channel", "最初のチャンネルのデバイス")

// qwkvra/usages/classReaders.h
QW_TRANSLATED_LABEL(kUsageOwningChannel, "Channel the scale belongs to", "スケールが属するチャンネル")
QW_TRANSLATED_LABEL(kUsageMissingLoadedChannel, "Missing channel", "見つからないチャンネル")
QW_TRANSLATED_LABEL(kUsageMissingTask, "Missing task", "見つからないタスク")
QW_TRANSLATED_LABEL(kUsageMissingPhysicalChannel, "Missing physical channel", "見つからない物理チャンネル")
QW_TRANSLATED_LABEL(kUsageMissingListedChannel, "Missing channel of the list", "リストの見つからないチャンネル")
QW_TRANSLATED_LABEL(kUsageClassText, "Class", "クラス")

// qwkvra/usages/deviceClients.h
QW_TRANSLATED_LABEL(kUsageProductTypeShown, "Product type", "製品タイプ")

// qwkvra/usages/general.h
QW_TRANSLATED_LABEL(kUsageChannelName, "Channel", "チャンネル")
QW_TRANSLATED_LABEL(kUsageDevice, "Device", "デバイス")
QW_TRANSLATED_LABEL(kUsageAllowedValues, "Allowed values", "許される値")
QW_TRANSLATED_LABEL(kUsageNumber, "Number", "数")
QW_TRANSLATED_LABEL(kUsagePhysicalChannel, "Physical channel", "物理チャンネル")
QW_TRANSLATED_LABEL(kUsageRequestedValue, "Requested value", "要求された値")
QW_TRANSLATED_LABEL(kUsageAttribute, "Attribute", "属性")
QW_TRANSLATED_LABEL(kUsageAttributeValue, "Value of the attribute", "属性の値")
QW_TRANSLATED_LABEL(kUsageMaximum, "Maximum value", "最大値")
QW_TRANSLATED_LABEL(kUsageMinimum, "Minimum value", "最小値")
QW_TRANSLATED_LABEL(kUsageScaleName, "Scale", "スケール")
QW_TRANSLATED_LABEL(kUsageTaskName, "Task", "タスク")
QW_TRANSLATED_LABEL(kUsageInternalDetail, "Internal detail", "内部の詳細")
QW_TRANSLATED_LABEL(kUsageStep, "Step", "刻み")

// qwkvra/usages/humanReadable.h
QW_TRANSLATED_LABEL(kUsageLineNumber, "Line", "行")
QW_TRANSLATED_LABEL(kUsageValueText, "Value", "値")
QW_TRANSLATED_LABEL(kUsageColumnIndex, "Column", "列")
QW_TRANSLATED_LABEL(kUsageMarkerText, "Marker", "マーカー")

// qwkvra/usages/lists.h
QW_TRANSLATED_LABEL(kUsageOffendingName, "Name", "名前")
QW_TRANSLATED_LABEL(kUsageCharacterPosition, "Position of the character", "文字の位置")
QW_TRANSLATED_LABEL(kUsageRangeSizeLimit, "Largest number of items in a range", "範囲の要素数の上限")
QW_TRANSLATED_LABEL(kUsageRangeBoundLimit, "Largest bound of a range", "範囲の境界の上限")

// qwkvra/usages/logging.h
QW_TRANSLATED_LABEL(kUsageSuggestedValue, "Suggested value", "推奨値")
QW_TRANSLATED_LABEL(kUsageAcceptedValues, "Accepted values", "受け付けられる値")
QW_TRANSLATED_LABEL(kUsageMeasurementType, "Measurement type", "測定の種類")
QW_TRANSLATED_LABEL(kUsageWriteSize, "Write size", "書き込みサイズ")

// qwkvra/usages/measurementTasks.h
QW_TRANSLATED_LABEL(kUsageTimingSourceName, "Timing Source", "タイミングソース")
QW_TRANSLATED_LABEL(kUsageSignal, "Signal", "信号")

// qwkvra/usages/ranges.h
QW_TRANSLATED_LABEL(kUsageAttributeWithoutValues, "Attribute that allows no value", "値を許さない属性")

// qwkvra/usages/reporting.h
QW_TRANSLATED_LABEL(kUsageRangeAttribute, "Property", "プロパティ")

// qwkvra/usages/scalers.h
QW_TRANSLATED_LABEL(kUsageLowerLimit, "Lower limit", "下限")
QW_TRANSLATED_LABEL(kUsageUpperLimit, "Upper limit", "上限")
QW_TRANSLATED_LABEL(kUsageOffendingValue, "Value", "値")
QW_TRANSLATED_LABEL(kUsagePermittedValues, "Permitted values", "許可されている値")
QW_TRANSLATED_LABEL(kUsagePortWidth, "Port width", "ポートの幅")
QW_TRANSLATED_LABEL(kUsageDataPortWidth, "Port width of the data", "データのポート幅")
QW_TRANSLATED_LABEL(kUsageRequestedScaledFormat, "Requested format", "要求された形式")
QW_TRANSLATED_LABEL(kUsageSupportedScaledFormats, "Supported formats", "サポートされている形式")

// qwkvra/usages/specifications.h
QW_TRANSLATED_LABEL(kUsageScaleLookedUp, "Scale", "スケール")

// qwkvra/usages/storage.h
QW_TRANSLATED_LABEL(kUsageNameLookedUp, "Name looked up", "検索した名前")
QW_TRANSLATED_LABEL(kUsageNameChecked, "Name", "名前")
QW_TRANSLATED_LABEL(kUsageSlotNumber, "Slot", "スロット")
QW_TRANSLATED_LABEL(kUsageUnsignedNumber, "Number", "数")
QW_TRANSLATED_LABEL(kUsageObjectName, "Object", "オブジェクト")
QW_TRANSLATED_LABEL(kUsageNumberList, "Numbers", "数の一覧")

// qwkvra/usages/store.h
QW_TRANSLATED_LABEL(kUsageClassName, "Class", "クラス")

// qwkvra/usages/streamBuffers.h
QW_TRANSLATED_LABEL(kUsageScaledWidth, "Width of the scaled values", "スケール済みの値の幅")
QW_TRANSLATED_LABEL(kUsageChannelsGiven, "Number of channels given", "指定されたチャンネル数")
QW_TRANSLATED_LABEL(kUsageChannelsExpected, "Number of channels expected", "想定されるチャンネル数")
QW_TRANSLATED_LABEL(kUsageSamplesWritten, "Samples written", "書き込まれたサンプル")
QW_TRANSLATED_LABEL(kUsageLargestBufferSize, "Largest possible buffer size", "可能な最大のバッファサイズ")
QW_TRANSLATED_LABEL(kUsageRequestedReadPosition, "Position asked for", "要求された位置")
QW_TRANSLATED_LABEL(kUsageRequestedWritePosition, "Position to write", "書き込む位置")
QW_TRANSLATED_LABEL(kUsageRequiredWidth, "Width required", "必要な幅")
QW_TRANSLATED_LABEL(kUsageRequestedBufferSize, "Buffer size asked for", "要求されたバッファサイズ")

// qwkvra/usages/streamExperts.h
QW_TRANSLATED_LABEL(kUsageRequestedChannelType, "Channel type asked for", "要求されたチャンネルタイプ")
QW_TRANSLATED_LABEL(kUsagePresentChannelTypes, "Channel types of the task", "タスクのチャンネルタイプ")
QW_TRANSLATED_LABEL(kUsageGivenValue, "Value given", "指定された値")
QW_TRANSLATED_LABEL(kUsageText, "Text", "テキスト")
QW_TRANSLATED_LABEL(kUsageNextAllowedValue, "Next allowed value", "次に許される値")

// qwkvra/usages/streamExtras.h
QW_TRANSLATED_LABEL(kUsageChannelTypeProperty, "Channel type", "チャンネルタイプ")
QW_TRANSLATED_LABEL(kUsageMeasurementTypeProperty, "Measurement type", "測定の種類")

// qwkvra/usages/synchronization.h
QW_TRANSLATED_LABEL(kUsageAttributeQualifier, "Qualifier", "修飾子")

// qwkvra/usages/tasks.h
QW_TRANSLATED_LABEL(kUsageTimeout, "Time-out (seconds)", "タイムアウト（秒）")

// qwkvra/reportTerms.h
QW_TRANSLATED_TERM(kTermListSeparator, ", ", "、")
QW_TRANSLATED_TERM(kTermMessageHeader, "Message:", "メッセージ:")
QW_TRANSLATED_TERM(kTermSecondaryTextHeader, "More information:", "詳細情報:")
QW_TRANSLATED_TERM(kTermFileHeader, "File: ", "ファイル: ")
QW_TRANSLATED_TERM(kTermLineHeader, "Line: ", "行: ")
QW_TRANSLATED_TERM(kTermStatusCodeHeader, "Status code: ", "ステータスコード: ")
QW_TRANSLATED_TERM(kTermExtraTextHeader, "Details: ", "詳細: ")
QW_TRANSLATED_TERM(kTermUnknownDevice, "(unknown device)", "(不明なデバイス)")
QW_TRANSLATED_TERM(kTermAllowedValuesHeader, "Allowed values: ", "許される値: ")
QW_TRANSLATED_TERM(kTermRangeSeparator, " to ", " ～ ")
QW_TRANSLATED_TERM(kTermIntervalHeader, "Step: ", "刻み: ")
QW_TRANSLATED_TERM(kTermNoValueAllowed, "none", "なし")
QW_TRANSLATED_TERM(kTermCallStackHeader, "Call stack:", "呼び出し履歴:")
QW_TRANSLATED_TERM(kTermConflictingAttributesHeader, "These attribute settings conflict:", "次の属性設定が競合しています:")
QW_TRANSLATED_TERM(kTermLabelSuffix, ": ", ": ")
QW_TRANSLATED_TERM(kTermMinimumHeader, "Minimum: ", "最小: ")
QW_TRANSLATED_TERM(kTermMaximumHeader, "Maximum: ", "最大: ")
QW_TRANSLATED_TERM(kTermComponentHeader, "Component: ", "コンポーネント: ")
QW_TRANSLATED_TERM(kTermEmptyText, "\"\"", "\"\"")
QW_TRANSLATED_TERM(kTermEmptyList, "(none)", "(なし)")
// clang-format on
