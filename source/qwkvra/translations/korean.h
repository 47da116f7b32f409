// The Korean texts of the reports. A row names the constant of the English row, the English text that it
// translates, and the translation, which keeps every placeholder and value marker of the English. No
// include guard: qwkvra/translations.cpp includes it as data.

// clang-format off

// qwkvra/status/general.h
QW_TRANSLATED_MESSAGE(kErrorOutOfMemory, "There is not enough memory to complete the operation.", "작업을 마치기에 메모리가 부족합니다.")

// qwkvra/status/ranges.h
QW_TRANSLATED_MESSAGE(kErrorValueOutOfRange, "The requested value is outside the range that the attribute allows.", "요청한 값이 속성이 허용하는 범위를 벗어났습니다.")

// qwkvra/usages/channelCreation.h
QW_TRANSLATED_LABEL(kUsageFirstChannelOfTask, "Channel in the task", "태스크의 채널")
QW_TRANSLATED_LABEL(kUsageNameWithNumber, "Name", "이름")
QW_TRANSLATED_LABEL(kUsageChannelKind, "Type of channel", "채널 유형")
QW_TRANSLATED_LABEL(kUsageLargestNumber, "Largest number allowed", "허용되는 가장 큰 수")
QW_TRANSLATED_LABEL(kUsageReferenceDevice, "Device of the first channel", "첫 번째 채널의 장치")

// qwkvra/usages/classReaders.h
QW_TRANSLATED_LABEL(kUsageOwningChannel, "Channel the scale belongs to", "스케일이 속한 채널")
QW_TRANSLATED_LABEL(kUsageMissingLoadedChannel, "Missing channel", "없는 채널")
QW_TRANSLATED_LABEL(kUsageMissingTask, "Missing task", "없는 태스크")
QW_TRANSLATED_LABEL(kUsageMissingPhysicalChannel, "Missing physical channel", "없는 물리 채널")
QW_TRANSLATED_LABEL(kUsageMissingListedChannel, "Missing channel of the list", "목록에서 없는 채널")
QW_TRANSLATED_LABEL(kUsageClassText, "Class", "클래스")

// qwkvra/usages/deviceClients.h
QW_TRANSLATED_LABEL(kUsageProductTypeShown, "Product type", "제품 유형")

// qwkvra/usages/general.h
QW_TRANSLATED_LABEL(kUsageChannelName, "Channel", "채널")
QW_TRANSLATED_LABEL(kUsageDevice, "Device", "장치")
QW_TRANSLATED_LABEL(kUsageAllowedValues, "Allowed values", "허용되는 값")
QW_TRANSLATED_LABEL(kUsageNumber, "Number", "수")
QW_TRANSLATED_LABEL(kUsagePhysicalChannel, "Physical channel", "물리 채널")
QW_TRANSLATED_LABEL(kUsageRequestedValue, "Requested value", "요청한 값")
QW_TRANSLATED_LABEL(kUsageAttribute, "Attribute", "속성")
QW_TRANSLATED_LABEL(kUsageAttributeValue, "Value of the attribute", "속성 값")
QW_TRANSLATED_LABEL(kUsageMaximum, "Maximum value", "최댓값")
QW_TRANSLATED_LABEL(kUsageMinimum, "Minimum value", "최솟값")
QW_TRANSLATED_LABEL(kUsageScaleName, "Scale", "스케일")
QW_TRANSLATED_LABEL(kUsageTaskName, "Task", "태스크")
QW_TRANSLATED_LABEL(kUsageInternalDetail, "Internal detail", "내부 세부 정보")
QW_TRANSLATED_LABEL(kUsageStep, "Step", "간격")

// qwkvra/usages/humanReadable.h
QW_TRANSLATED_LABEL(kUsageLineNumber, "Line", "줄")
QW_TRANSLATED_LABEL(kUsageValueText, "Value", "값")
QW_TRANSLATED_LABEL(kUsageColumnIndex, "Column", "열")
QW_TRANSLATED_LABEL(kUsageMarkerText, "Marker", "표식")

// qwkvra/usages/lists.h
QW_TRANSLATED_LABEL(kUsageOffendingName, "Name", "이름")
QW_TRANSLATED_LABEL(kUsageCharacterPosition, "Position of the character", "문자의 위치")
QW_TRANSLATED_LABEL(kUsageRangeSizeLimit, "Largest number of items in a range", "범위의 최대 항목 수")
QW_TRANSLATED_LABEL(kUsageRangeBoundLimit, "Largest bound of a range", "범위 경계의 최댓값")

// qwkvra/usages/logging.h
QW_TRANSLATED_LABEL(kUsageSuggestedValue, "Suggested value", "제안 값")
QW_TRANSLATED_LABEL(kUsageAcceptedValues, "Accepted values", "받아들이는 값")
QW_TRANSLATED_LABEL(kUsageMeasurementType, "Measurement type", "측정 유형")
QW_TRANSLATED_LABEL(kUsageWriteSize, "Write size", "쓰기 크기")

// qwkvra/usages/measurementTasks.h
QW_TRANSLATED_LABEL(kUsageTimingSourceName, "Timing Source", "타이밍 소스")
QW_TRANSLATED_LABEL(kUsageSignal, "Signal", "신호")

// qwkvra/usages/ranges.h
QW_TRANSLATED_LABEL(kUsageAttributeWithoutValues, "Attribute that allows no value", "값을 허용하지 않는 속성")

// qwkvra/usages/reporting.h
QW_TRANSLATED_LABEL(kUsageRangeAttribute, "Property", "속성 항목")

// qwkvra/usages/scalers.h
QW_TRANSLATED_LABEL(kUsageLowerLimit, "Lower limit", "하한")
QW_TRANSLATED_LABEL(kUsageUpperLimit, "Upper limit", "상한")
QW_TRANSLATED_LABEL(kUsageOffendingValue, "Value", "값")
QW_TRANSLATED_LABEL(kUsagePermittedValues, "Permitted values", "허용된 값")
QW_TRANSLATED_LABEL(kUsagePortWidth, "Port width", "포트 폭")
QW_TRANSLATED_LABEL(kUsageDataPortWidth, "Port width of the data", "데이터의 포트 폭")
QW_TRANSLATED_LABEL(kUsageRequestedScaledFormat, "Requested format", "요청한 형식")
QW_TRANSLATED_LABEL(kUsageSupportedScaledFormats, "Supported formats", "지원되는 형식")

// qwkvra/usages/specifications.h
QW_TRANSLATED_LABEL(kUsageScaleLookedUp, "Scale", "스케일")

// qwkvra/usages/storage.h
QW_TRANSLATED_LABEL(kUsageNameLookedUp, "Name looked up", "찾은 이름")
QW_TRANSLATED_LABEL(kUsageNameChecked, "Name", "이름")
QW_TRANSLATED_LABEL(kUsageSlotNumber, "Slot", "슬롯")
QW_TRANSLATED_LABEL(kUsageUnsignedNumber, "Number", "수")
QW_TRANSLATED_LABEL(kUsageObjectName, "Object", "객체")
QW_TRANSLATED_LABEL(kUsageNumberList, "Numbers", "수 목록")

// qwkvra/usages/store.h
QW_TRANSLATED_LABEL(kUsageClassName, "Class", "클래스")

// qwkvra/usages/streamBuffers.h
QW_TRANSLATED_LABEL(kUsageScaledWidth, "Width of the scaled values", "스케일된 값의 폭")
QW_TRANSLATED_LABEL(kUsageChannelsGiven, "Number of channels given", "주어진 채널 수")
QW_TRANSLATED_LABEL(kUsageChannelsExpected, "Number of channels expected", "예상되는 채널 수")
QW_TRANSLATED_LABEL(kUsageSamplesWritten, "Samples written", "쓴 샘플")
QW_TRANSLATED_LABEL(kUsageLargestBufferSize, "Largest possible buffer size", "가능한 최대 버퍼 크기")
QW_TRANSLATED_LABEL(kUsageRequestedReadPosition, "Position asked for", "요청한 위치")
QW_TRANSLATED_LABEL(kUsageRequestedWritePosition, "Position to write", "쓸 위치")
QW_TRANSLATED_LABEL(kUsageRequiredWidth, "Width required", "필요한 폭")
QW_TRANSLATED_LABEL(kUsageRequestedBufferSize, "Buffer size asked for", "요청한 버퍼 크기")

// qwkvra/usages/streamExperts.h
QW_TRANSLATED_LABEL(kUsageRequestedChannelType, "Channel type asked for", "요청한 채널 유형")
QW_TRANSLATED_LABEL(kUsagePresentChannelTypes, "Channel types of the task", "태스크의 채널 유형")
QW_TRANSLATED_LABEL(kUsageGivenValue, "Value given", "주어진 값")
QW_TRANSLATED_LABEL(kUsageText, "Text", "텍스트")
QW_TRANSLATED_LABEL(kUsageNextAllowedValue, "Next allowed value", "다음 허용 값")

// qwkvra/usages/streamExtras.h
QW_TRANSLATED_LABEL(kUsageChannelTypeProperty, "Channel type", "채널 유형")
QW_TRANSLATED_LABEL(kUsageMeasurementTypeProperty, "Measurement type", "측정 유형")

// qwkvra/usages/synchronization.h
QW_TRANSLATED_LABEL(kUsageAttributeQualifier, "Qualifier", "한정자")

// qwkvra/usages/tasks.h
QW_TRANSLATED_LABEL(kUsageTimeout, "Time-out (seconds)", "시간 제한(초)")

// qwkvra/reportTerms.h
QW_TRANSLATED_TERM(kTermListSeparator, ", ", ", ")
QW_TRANSLATED_TERM(kTermMessageHeader, "Message:", "메시지:")
QW_TRANSLATED_TERM(kTermSecondaryTextHeader, "More information:", "추가 정보:")
QW_TRANSLATED_TERM(kTermFileHeader, "File: ", "파일: ")
QW_TRANSLATED_TERM(kTermLineHeader, "Line: ", "줄: ")
QW_TRANSLATED_TERM(kTermStatusCodeHeader, "Status code: ", "상태 코드: ")
QW_TRANSLATED_TERM(kTermExtraTextHeader, "Details: ", "세부 정보: ")
QW_TRANSLATED_TERM(kTermUnknownDevice, "(unknown device)", "(알 수 없는 장치)")
QW_TRANSLATED_TERM(kTermAllowedValuesHeader, "Allowed values: ", "허용되는 값: ")
QW_TRANSLATED_TERM(kTermRangeSeparator, " to ", " ~ ")
QW_TRANSLATED_TERM(kTermIntervalHeader, "Step: ", "간격: ")
QW_TRANSLATED_TERM(kTermNoValueAllowed, "none", "없음")
QW_TRANSLATED_TERM(kTermCallStackHeader, "Call stack:", "호출 스택:")
QW_TRANSLATED_TERM(kTermConflictingAttributesHeader, "These attribute settings conflict:", "다음 속성 설정이 서로 충돌합니다:")
QW_TRANSLATED_TERM(kTermLabelSuffix, ": ", ": ")
QW_TRANSLATED_TERM(kTermMinimumHeader, "Minimum: ", "최소: ")
QW_TRANSLATED_TERM(kTermMaximumHeader, "Maximum: ", "최대: ")
QW_TRANSLATED_TERM(kTermComponentHeader, "Component: ", "구성 요소: ")
QW_TRANSLATED_TERM(kTermEmptyText, "\"\"", "\"\"")
QW_TRANSLATED_TERM(kTermEmptyList, "(none)", "(없음)")
// clang-format on
