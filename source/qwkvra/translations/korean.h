// The Korean texts of the reports. A row names the constant of the English row, the English text that it
// translates, and the translation, which keeps every placeholder and value marker of the English. No
// include guard: qwkvra/translations.cpp includes it as data.

// clang-format off

// qwkvra/status/accessories.h
QW_TRANSLATED_MESSAGE(kErrorTedsMalformed, "The TEDS data is malformed or ends before one of its fields.", "TEDS 데이터의 형식이 잘못되었거나 필드 중간에서 끝납니다.")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsFileUnreadable, "The virtual TEDS file cannot be opened.", "가상 TEDS 파일을 열 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsTemplatesInvalid, "The templates of the virtual TEDS file cannot be read.", "가상 TEDS 파일의 템플릿을 읽을 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsPathEmpty, "No virtual TEDS file was named.", "가상 TEDS 파일이 지정되지 않았습니다.")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsNotSupported, "The device does not support virtual TEDS on its channels.", "디바이스가 채널에서 가상 TEDS를 지원하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorConnectorOutOfRange, "The device has no accessory connector of that number.", "디바이스에 그 번호의 액세서리 커넥터가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorAccessoryConnectorTaken, "Another accessory is plugged into the same connector of the device.", "디바이스의 같은 커넥터에 다른 액세서리가 연결되어 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorAccessorySettingUnsupported, "The accessory's class does not support one of its settings.", "액세서리의 클래스가 설정 중 하나를 지원하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorTEDSCommunicationUnsupported, "The device cannot read TEDS through that connector.", "디바이스가 그 커넥터를 통해 TEDS를 읽을 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTEDSInterfaceTooManyChannels, "The TEDS interface lists more channels than its class serves.", "TEDS 인터페이스가 클래스가 처리하는 것보다 많은 채널을 나열합니다.")
QW_TRANSLATED_MESSAGE(kErrorTEDSChannelServedTwice, "Another TEDS interface already serves the channel.", "다른 TEDS 인터페이스가 이미 그 채널을 처리합니다.")
QW_TRANSLATED_MESSAGE(kErrorTEDSInterfaceAddressOutOfRange, "The address of the TEDS interface lies outside 0 to 23.", "TEDS 인터페이스의 주소가 0에서 23 사이를 벗어납니다.")
QW_TRANSLATED_MESSAGE(kErrorBootLoaderNumberInUse, "Another boot loader of the destination has this identification number.", "대상의 다른 부트 로더가 이 식별 번호를 가지고 있습니다.")

// qwkvra/status/attributeAccess.h
QW_TRANSLATED_MESSAGE(kErrorSeveralDevicesForOneAttribute, "The request names more than one device, or the device named has several objects of this attribute; name exactly one.", "요청이 둘 이상의 장치를 지정하거나, 지정한 장치에 이 속성의 객체가 여러 개 있습니다. 정확히 하나만 지정하십시오.")
QW_TRANSLATED_MESSAGE(kErrorNoSingleDeviceAttribute, "No device was named and the task does not have exactly one object of this attribute; name the device.", "장치를 지정하지 않았고 태스크에 있는 이 속성의 객체가 정확히 하나가 아닙니다. 장치를 지정하십시오.")
QW_TRANSLATED_MESSAGE(kErrorNoSingleChannelAttribute, "No channel was named and the task does not have exactly one object of this attribute; name the channel.", "채널을 지정하지 않았고 태스크에 있는 이 속성의 객체가 정확히 하나가 아닙니다. 채널을 지정하십시오.")
QW_TRANSLATED_MESSAGE(kErrorSeveralChannelsForOneAttribute, "The request names more than one channel, or the channel named has several objects of this attribute; name exactly one.", "요청이 둘 이상의 채널을 지정하거나, 지정한 채널에 이 속성의 객체가 여러 개 있습니다. 정확히 하나만 지정하십시오.")
QW_TRANSLATED_MESSAGE(kErrorNamedChannelsDisagree, "The channels named have different values for this attribute; ask for one channel at a time.", "지정한 채널들의 이 속성 값이 서로 다릅니다. 한 번에 한 채널씩 조회하십시오.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelsDisagree, "The channels of the task have different values for this attribute; ask for one channel at a time.", "태스크의 채널들의 이 속성 값이 서로 다릅니다. 한 번에 한 채널씩 조회하십시오.")
QW_TRANSLATED_MESSAGE(kErrorChannelPartsDisagree, "The parts of the channel named have different values for this attribute.", "지정한 채널의 각 부분의 이 속성 값이 서로 다릅니다.")
QW_TRANSLATED_MESSAGE(kErrorMasterDevicesDisagree, "The devices of the task have different values for this attribute; ask for one device at a time.", "태스크의 장치들의 이 속성 값이 서로 다릅니다. 한 번에 한 장치씩 조회하십시오.")
QW_TRANSLATED_MESSAGE(kErrorSoftwareTriggerUnknown, "The software trigger is not one that a task can be sent.", "이 소프트웨어 트리거는 태스크에 보낼 수 있는 트리거가 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorSoftwareTriggerNotSupported, "The device does not support this software trigger.", "장치가 이 소프트웨어 트리거를 지원하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorSignalNotExportable, "The signal is not one that a task can export.", "이 신호는 태스크가 내보낼 수 있는 신호가 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorSignalExportNotSupported, "The devices of the task cannot export this signal.", "태스크의 장치가 이 신호를 내보낼 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskNotSingleChannel, "No channel was named and the task does not have exactly one channel; name the channel.", "채널을 지정하지 않았고 태스크의 채널이 정확히 하나가 아닙니다. 채널을 지정하십시오.")
QW_TRANSLATED_MESSAGE(kErrorSeveralChannelsNamed, "The request names more than one channel; name exactly one.", "요청이 둘 이상의 채널을 지정합니다. 정확히 하나만 지정하십시오.")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelsNotCommitted, "The physical channels of a channel can be changed only while the task is committed.", "채널의 물리 채널은 태스크가 커밋된 동안에만 변경할 수 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorProjectChannelNotFound, "The project holds no channel of that name.", "프로젝트에 그 이름의 채널이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorProjectChannelWithoutDataType, "The measurement of the project channel has no data type that a project can store.", "프로젝트 채널의 측정에 프로젝트가 저장할 수 있는 데이터 유형이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorChannelHasNoDataSheet, "The physical channel has no sensor data sheet (TEDS).", "물리 채널에 센서 데이터시트(TEDS)가 없습니다.")

// qwkvra/status/attributes.h
QW_TRANSLATED_MESSAGE(kErrorAttributeChangedWhileRunning, "The attribute cannot be changed while the task is running.", "태스크가 실행 중일 때는 속성을 변경할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorAttributeNotRetrievable, "The value of the attribute can be read back only while the task holds its resources and is not being verified.", "속성 값은 태스크가 리소스를 확보하고 있고 검증 중이 아닐 때만 다시 읽을 수 있습니다.")

// qwkvra/status/broker.h
QW_TRANSLATED_MESSAGE(kErrorObjectsNestedTooDeeply, "The objects in the data are nested more deeply than a reader accepts.", "데이터의 객체가 리더가 받아들이는 깊이보다 깊게 중첩되어 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorListenerNameTaken, "A socket listener of that name is already registered.", "그 이름의 소켓 리스너가 이미 등록되어 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorListenerNotFound, "No socket listener of that name is registered.", "그 이름의 소켓 리스너가 등록되어 있지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorHostUnreachable, "The remote-call server of that host cannot be reached.", "그 호스트의 원격 호출 서버에 연결할 수 없습니다.")

// qwkvra/status/channelCreation.h
QW_TRANSLATED_MESSAGE(kErrorNoPhysicalChannels, "The physical channel string names no channel.", "물리 채널 문자열이 채널을 하나도 지정하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorPortWithoutLines, "One channel per line was asked for, but the physical channel names a whole port. Name its lines, as in port0/line0:7.", "라인마다 채널 하나를 요청했지만 물리 채널이 포트 전체를 지정합니다. port0/line0:7 처럼 라인을 지정하십시오.")
QW_TRANSLATED_MESSAGE(kErrorChannelTypeNotSet, "The channel type could not be set on the new channel.", "새 채널에 채널 유형을 설정할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorInputMeasurementTypeNotSet, "The measurement type could not be set on the new input channel.", "새 입력 채널에 측정 유형을 설정할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorOutputTypeNotSet, "The output type could not be set on the new output channel.", "새 출력 채널에 출력 유형을 설정할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorLineGroupingInvalid, "The line grouping is neither one channel per line nor one channel for all lines.", "라인 그룹화가 라인마다 채널 하나도 아니고 모든 라인에 채널 하나도 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorChannelTypeMismatch, "The task already holds channels of another type. A task holds channels of one type only.", "태스크에 이미 다른 유형의 채널이 있습니다. 태스크에는 한 가지 유형의 채널만 넣을 수 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorTrailingNumberTooLarge, "The number at the end of the name is too large.", "이름 끝의 숫자가 너무 큽니다.")
QW_TRANSLATED_MESSAGE(kErrorChannelStringEmpty, "A channel string expands to no channel.", "채널 문자열을 확장하면 채널이 하나도 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorMoreThanOnePhysicalChannel, "The string names more than one physical channel where one is required.", "물리 채널이 하나만 필요한 곳에서 문자열이 둘 이상의 물리 채널을 지정합니다.")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelWithoutTEDS, "The physical channel cannot carry a sensor data sheet.", "이 물리 채널은 센서 데이터시트를 가질 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorNoRosetteMeasurementType, "No rosette measurement type was requested; a strain rosette needs at least one.", "로제트 측정 유형이 요청되지 않았습니다. 스트레인 로제트에는 하나 이상이 필요합니다.")
QW_TRANSLATED_MESSAGE(kErrorChannelsOnSeveralDevices, "The channels lie on more than one device; they must all be on one device.", "채널이 둘 이상의 장치에 있습니다. 모두 한 장치에 있어야 합니다.")

// qwkvra/status/classAccessors.h
QW_TRANSLATED_MESSAGE(kErrorLoadedChannelUnnamed, "The channel depends on another channel but does not name it.", "채널이 다른 채널에 의존하지만 그 채널을 지정하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorExpertChannelKindMissing, "The channel names the channels it depends on but not what kind of dependency it is.", "채널이 의존하는 채널은 지정하지만 의존의 종류는 지정하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorTwoDependenciesExpected, "This kind of channel depends on exactly two other channels.", "이 종류의 채널은 정확히 두 개의 다른 채널에 의존합니다.")
QW_TRANSLATED_MESSAGE(kErrorThreeDependenciesExpected, "This kind of channel depends on exactly three other channels.", "이 종류의 채널은 정확히 세 개의 다른 채널에 의존합니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelCannotBeLocked, "A channel of a task cannot be locked on its own; lock the task instead.", "태스크의 채널은 단독으로 잠글 수 없습니다. 대신 태스크를 잠그십시오.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelCannotBeProtected, "A channel of a task cannot be protected against deletion on its own; protect the task instead.", "태스크의 채널은 단독으로 삭제 방지를 설정할 수 없습니다. 대신 태스크를 보호하십시오.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelGlobalOnlySetting, "The setting is only for global channels, not for a channel of a task.", "이 설정은 전역 채널 전용이며 태스크의 채널에는 쓸 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelAuthor, "A channel of a task has no author of its own; the task's author applies.", "태스크의 채널에는 자체 작성자가 없습니다. 태스크의 작성자가 적용됩니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelGlobalOnlySetting8979, "This setting is only for global channels, not for a channel of a task.", "이 설정은 전역 채널 전용이며 태스크의 채널에는 쓸 수 없습니다.")

// qwkvra/status/classReaders.h
QW_TRANSLATED_MESSAGE(kErrorDeviceNotPresentOnDiscoverableBus, "The device is configured but not present, although the system finds devices of its bus by itself.", "시스템이 이 버스의 장치를 스스로 찾는데도, 장치가 구성되어 있지만 존재하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorTableScaleListLengths, "The scaled values and the raw values of the table scale differ in number.", "테이블 스케일의 스케일된 값과 원시 값의 개수가 다릅니다.")
QW_TRANSLATED_MESSAGE(kErrorForwardCoefficientsEmpty, "The polynomial scale has no forward coefficients.", "다항식 스케일에 순방향 계수가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorReverseCoefficientsEmpty, "The polynomial scale has no reverse coefficients.", "다항식 스케일에 역방향 계수가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorSettingNamesForeignChannel, "A task setting names a channel of the task that the task does not hold.", "태스크 설정이 태스크에 없는 태스크 채널을 지정합니다.")
QW_TRANSLATED_MESSAGE(kErrorRequiredAttributeMissing, "The stored object lacks an attribute that it needs.", "저장된 객체에 필요한 속성이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorProductTypeAndNumberDisagree, "The product type and the product number of the device name different classes.", "장치의 제품 유형과 제품 번호가 서로 다른 클래스를 가리킵니다.")
QW_TRANSLATED_MESSAGE(kErrorProductTypeUnknown, "No device class of the destination has this product type, or the stored class is not the one it names.", "대상의 장치 클래스 중 이 제품 유형을 가진 것이 없거나, 저장된 클래스가 제품 유형이 가리키는 클래스가 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorProductNumberUnknown, "No device class of the destination has this product number.", "대상의 장치 클래스 중 이 제품 번호를 가진 것이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelListMissing, "The task has no channel list.", "태스크에 채널 목록이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorChannelOfAnotherTask, "The task lists a channel that belongs to another task.", "태스크가 다른 태스크에 속한 채널을 목록에 넣고 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorChannelTaskMissing, "The task that the channel belongs to is not stored.", "채널이 속한 태스크가 저장되어 있지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorChannelListedTwice, "The task's channel list holds a channel twice.", "태스크의 채널 목록에 같은 채널이 두 번 들어 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorSecondListNamesTwice, "The task's second channel list holds a channel twice.", "태스크의 두 번째 채널 목록에 같은 채널이 두 번 들어 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorChannelListEmpty, "The task's channel list is empty.", "태스크의 채널 목록이 비어 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorSecondListNotPartOfChannels, "The task's second channel list is not a proper part of its channel list.", "태스크의 두 번째 채널 목록이 채널 목록의 진부분집합이 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorIVISimulationNotAllowed, "The device's class does not allow instrument-driver simulation.", "장치의 클래스는 계측기 드라이버에 의한 시뮬레이션을 허용하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorClassNotSupportedOnPlatform, "The device's class is not supported on the platform of the storage.", "장치의 클래스는 저장소의 플랫폼에서 지원되지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorChannelNotListedByTask, "The task that the channel belongs to does not list it.", "채널이 속한 태스크의 목록에 그 채널이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorReferencedObjectsMissing, "Objects that the stored object names are not stored.", "저장된 객체가 지정하는 객체가 저장되어 있지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorNetworkNameInUse, "Another device of the same class has this network name.", "같은 클래스의 다른 장치가 이 네트워크 이름을 사용합니다.")
QW_TRANSLATED_MESSAGE(kErrorNetworkAddressInUse, "Another device of the same class has this network address.", "같은 클래스의 다른 장치가 이 네트워크 주소를 사용합니다.")
QW_TRANSLATED_MESSAGE(kErrorNetworkIdentifierInUse, "Another device of the same class has this network identifier.", "같은 클래스의 다른 장치가 이 네트워크 식별자를 사용합니다.")
QW_TRANSLATED_MESSAGE(kErrorBothSimulations, "A device cannot be simulated both by the driver and by the instrument driver.", "장치를 드라이버와 계측기 드라이버 양쪽에서 동시에 시뮬레이션할 수는 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorDeviceIdentifierInUse, "Another device of the destination has this identifier.", "대상의 다른 장치가 이 식별자를 사용합니다.")

// qwkvra/status/conditioning.h
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorAddressInUse, "Another chassis or interface already uses this address on the same communicating device.", "같은 통신 장치에서 다른 섀시 또는 인터페이스가 이미 이 주소를 사용하고 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorLMBRSlotOutOfRange, "The slot is not one of the chassis's slots.", "이 슬롯은 섀시의 슬롯이 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorLMBRChannelOffsetWithoutParallelMode, "A cabled channel offset is given for a module that is not digitized in parallel.", "병렬로 디지털화되지 않는 모듈에 케이블 연결 채널 오프셋이 지정되어 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorLMBRModuleSimulationDiffersFromChassis, "The module's simulated setting differs from that of its chassis.", "모듈의 시뮬레이션 설정이 섀시의 설정과 다릅니다.")
QW_TRANSLATED_MESSAGE(kErrorLMBRSystemStorageRefusesDigitizingModule, "A digitizing module cannot be copied into the system configuration.", "디지털화 모듈은 시스템 구성으로 복사할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorOnWrongBus, "The communicating device is not on a bus that this communication mode can use.", "통신 장치가 이 통신 모드에서 사용할 수 있는 버스에 있지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorLMBRChassisAddressTooHigh, "The chassis address is above the highest address allowed.", "섀시 주소가 허용되는 최대 주소보다 큽니다.")
QW_TRANSLATED_MESSAGE(kErrorSimulationDiffersFromRelative, "The object's simulated setting differs from that of an object that it communicates through, is cabled to or joins.", "개체의 시뮬레이션 설정이 통신 경로가 되는 개체, 케이블로 연결된 개체 또는 연결하는 개체의 설정과 다릅니다.")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommModeUnsupported, "The chassis does not support this communication mode.", "섀시가 이 통신 모드를 지원하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorLMBRDigitizerCannotDigitizeOffset, "The digitizing device cannot digitize the module at this cabled channel offset.", "디지털화 장치는 이 케이블 연결 채널 오프셋에서 모듈을 디지털화할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorLMBRDigitizerCannotMultiplex, "The digitizing device cannot digitize the module in multiplexed mode.", "디지털화 장치는 멀티플렉스 모드에서 모듈을 디지털화할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorLMBRDigitizationUnsupported, "The module cannot be digitized this way or by this digitizer.", "모듈은 이 방식 또는 이 디지타이저로 디지털화할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicationSlotNeedsOffsetZero, "A module in the communication slot, digitized by the communicating device, needs the first cabled channel offset.", "통신 슬롯에 있고 통신 장치로 디지털화되는 모듈에는 첫 번째 케이블 연결 채널 오프셋이 필요합니다.")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorUnsupported, "The communicating device cannot drive a signal-conditioning chassis.", "통신 장치가 신호 조절 섀시를 구동할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorLMBRChassisWithoutModules, "The chassis holds no module that can carry its communication.", "섀시에 통신을 담당할 수 있는 모듈이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorNotPresent, "The communicating device is configured but not present.", "통신 장치가 구성되어 있지만 존재하지 않습니다.")

// qwkvra/status/conversions.h
QW_TRANSLATED_MESSAGE(kErrorConversionToNarrow, "A text could not be converted to the narrow code page.", "텍스트를 좁은 코드 페이지로 변환할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorConversionToWide, "A text could not be converted to wide characters.", "텍스트를 와이드 문자로 변환할 수 없습니다.")

// qwkvra/status/deviceClients.h
QW_TRANSLATED_MESSAGE(kErrorDriverNotInstalled, "The driver software of the device is not installed.", "장치의 드라이버 소프트웨어가 설치되어 있지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorNoCalibrationInterface, "The device does not support the requested calibration operation.", "장치가 요청한 교정 작업을 지원하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorNoDriverClient, "The device has no driver client: its driver offers no device-level operations.", "장치에 드라이버 클라이언트가 없습니다. 드라이버가 장치 수준의 작업을 제공하지 않습니다.")
QW_TRANSLATED_MESSAGE(kWarningNetworkDeviceAlreadyStored, "The network device is in the configuration already; its stored name is returned.", "네트워크 장치가 이미 구성에 있습니다. 저장된 이름을 반환합니다.")
QW_TRANSLATED_MESSAGE(kErrorObjectNotInStore, "The configuration store holds no object of that GUID.", "구성 저장소에 그 GUID의 객체가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorNoClassForProductNumber, "No device class has the product number that the network device reports.", "네트워크 장치가 보고하는 제품 번호를 가진 장치 클래스가 없습니다.")

// qwkvra/status/deviceTasks.h
QW_TRANSLATED_MESSAGE(kErrorDeviceNotInTask, "The device is not one of the task's devices.", "이 장치는 태스크의 장치가 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorDeviceAlreadyInTask, "A device of that name is already in the task.", "그 이름의 장치가 이미 태스크에 있습니다.")

// qwkvra/status/devices.h
QW_TRANSLATED_MESSAGE(kErrorDeviceAttributeMissing, "The device holds no usable value for the requested attribute.", "장치에 요청한 속성의 사용 가능한 값이 없습니다.")
QW_TRANSLATED_MESSAGE(kWarningDeviceNotFound, "No device with the requested identity was found.", "요청한 식별 정보를 가진 장치를 찾지 못했습니다.")

// qwkvra/status/driverServices.h
QW_TRANSLATED_MESSAGE(kErrorDeviceIdentifierNotFound, "No device with that identifier is known to the driver services.", "드라이버 서비스가 그 식별자를 가진 장치를 인식하지 못합니다.")

// qwkvra/status/errorText.h
QW_TRANSLATED_MESSAGE(kErrorMemoryFull, "The memory for a text or a record ran out.", "텍스트나 레코드를 위한 메모리가 바닥났습니다.")
QW_TRANSLATED_MESSAGE(kErrorInvalidParameter, "A parameter passed to a support function is not valid.", "지원 함수에 전달된 매개변수가 올바르지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorResourceNotFound, "A folder, file, registry value or entry point that the operation needs was not found.", "작업에 필요한 폴더, 파일, 레지스트리 값 또는 진입점을 찾지 못했습니다.")
QW_TRANSLATED_MESSAGE(kErrorUnsupportedFormat, "The text is not in a format that the conversion supports.", "텍스트가 변환이 지원하는 형식이 아닙니다.")

// qwkvra/status/events.h
QW_TRANSLATED_MESSAGE(kErrorEventSampleIntervalZero, "The number of samples between two every-N-samples events must be greater than zero.", "N 샘플마다 발생하는 이벤트 사이의 샘플 수는 영보다 커야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorSignalEventOnDevices, "The devices of the task already carry a signal event; the new registration replaced it on them.", "태스크의 장치에 이미 신호 이벤트가 있습니다. 새 등록이 그 장치들에서 이를 대체했습니다.")
QW_TRANSLATED_MESSAGE(kErrorSignalEventRegistered, "A signal event is already registered for the task; unregister it first.", "태스크에 신호 이벤트가 이미 등록되어 있습니다. 먼저 등록을 해제하십시오.")
QW_TRANSLATED_MESSAGE(kErrorDoneEventRegistered, "A done event is already registered for the task; unregister it first.", "태스크에 완료 이벤트가 이미 등록되어 있습니다. 먼저 등록을 해제하십시오.")
QW_TRANSLATED_MESSAGE(kErrorAcquiredSamplesEventRegistered, "An every-N-samples-acquired event is already registered for the task; unregister it first.", "태스크에 N 샘플 수집마다의 이벤트가 이미 등록되어 있습니다. 먼저 등록을 해제하십시오.")
QW_TRANSLATED_MESSAGE(kErrorTransferredSamplesEventRegistered, "An every-N-samples-transferred event is already registered for the task; unregister it first.", "태스크에 N 샘플 전송마다의 이벤트가 이미 등록되어 있습니다. 먼저 등록을 해제하십시오.")
QW_TRANSLATED_MESSAGE(kErrorTransferredSamplesEventUnsupported, "The devices of the task cannot report every N samples transferred from the buffer.", "태스크의 장치는 버퍼에서 N 샘플이 전송될 때마다 알릴 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorAcquiredSamplesEventUnsupported, "The devices of the task cannot report every N samples acquired into the buffer.", "태스크의 장치는 버퍼로 N 샘플이 수집될 때마다 알릴 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorSignalEventUnsupported, "The devices of the task cannot report signal events.", "태스크의 장치는 신호 이벤트를 알릴 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorSignalEventSignalRefused, "The devices of the task cannot report this signal as an event.", "태스크의 장치는 이 신호를 이벤트로 알릴 수 없습니다.")

// qwkvra/status/files.h
QW_TRANSLATED_MESSAGE(kErrorPathOrPositionNotAccepted, "The value is not one the operation accepts: a folder that is not an absolute path (it begins neither with a drive letter nor with a single slash), or a read position setting that the buffered input does not know.", "값이 작업이 받아들이는 값이 아닙니다. 절대 경로가 아닌 폴더(드라이브 문자로도 단일 슬래시로도 시작하지 않음)이거나, 버퍼 입력이 인식하지 못하는 읽기 위치 설정입니다.")
QW_TRANSLATED_MESSAGE(kErrorFileOrValueUnavailable, "A file, folder or registry value could not be found, opened or read.", "파일, 폴더 또는 레지스트리 값을 찾거나 열거나 읽을 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorFileWrittenShort, "A file could not be written completely.", "파일을 끝까지 쓸 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorNoErrorText, "No error text is known for this status code.", "이 상태 코드에 알려진 오류 텍스트가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorErrorTextFileDamaged, "An error-text file could not be opened or is damaged.", "오류 텍스트 파일을 열 수 없거나 파일이 손상되었습니다.")
QW_TRANSLATED_MESSAGE(kErrorBigEndianText, "The text file's encoding is not supported: big-endian texts can be neither read nor written.", "텍스트 파일의 인코딩이 지원되지 않습니다. 빅 엔디언 텍스트는 읽을 수도 쓸 수도 없습니다.")

// qwkvra/status/fit.h
QW_TRANSLATED_MESSAGE(kErrorFitNoMemory, "The scratch storage of a numerical computation cannot be allocated.", "수치 계산의 작업 공간을 할당할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorFitSizeTooSmall, "A size or count of a numerical computation is below 1.", "수치 계산의 크기 또는 개수가 1보다 작습니다.")
QW_TRANSLATED_MESSAGE(kErrorFitNegativeDimension, "A matrix product was given a negative dimension.", "행렬 곱에 음수 차원이 주어졌습니다.")
QW_TRANSLATED_MESSAGE(kErrorFitNoCoefficients, "A fit must solve for at least one coefficient.", "피팅은 적어도 하나의 계수를 구해야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorFitTooFewPoints, "There are too few points for the number of coefficients to fit.", "피팅할 계수의 수에 비해 점이 너무 적습니다.")
QW_TRANSLATED_MESSAGE(kErrorFitSingular, "The matrix is singular: a triangular factor has a zero on its diagonal.", "행렬이 특이 행렬입니다. 삼각 인수의 대각선에 영이 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorFitPointCountTooLarge, "The number of points is too large for a fit.", "피팅하기에는 점의 수가 너무 많습니다.")
QW_TRANSLATED_MESSAGE(kErrorFitUnknownMode, "The algorithm or mode code is not one of the known codes.", "알고리즘 또는 모드 코드가 알려진 코드가 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorFitNoConvergence, "The singular value decomposition did not converge.", "특잇값 분해가 수렴하지 않았습니다.")
QW_TRANSLATED_MESSAGE(kErrorFitInvalidValues, "The data holds infinite, NaN or extreme values.", "데이터에 무한대, NaN 또는 극단적인 값이 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorFitNotPositiveDefinite, "The matrix is not positive definite or is ill-conditioned.", "행렬이 양의 정부호가 아니거나 조건이 나쁩니다.")
QW_TRANSLATED_MESSAGE(kErrorFitNegativeCount, "The polynomial order or the number of fixed coefficients is negative.", "다항식의 차수 또는 고정 계수의 수가 음수입니다.")
QW_TRANSLATED_MESSAGE(kErrorFitNaNInData, "The data of a median holds NaN.", "중앙값의 데이터에 NaN이 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorFitRobustFailed, "The robust fit failed: its residual is invalid or too many points lost their weight.", "로버스트 피팅이 실패했습니다. 잔차가 올바르지 않거나 가중치를 잃은 점이 너무 많습니다.")
QW_TRANSLATED_MESSAGE(kWarningFitZeroPivot, "A column of the LU factorisation had no nonzero pivot.", "LU 분해의 한 열에 영이 아닌 피벗이 없었습니다.")
QW_TRANSLATED_MESSAGE(kWarningFitOrderLimited, "Only the powers up to 25 are fitted; the higher coefficients are 0.", "25제곱까지만 피팅합니다. 더 높은 차수의 계수는 0입니다.")

// qwkvra/status/general.h
QW_TRANSLATED_MESSAGE(kErrorMissingObject, "An object that the operation needs is missing.", "작업에 필요한 객체가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorInvalidArgument, "An argument or a stored value is not valid for this operation.", "인수 또는 저장된 값이 이 작업에 올바르지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorUnsupported, "The requested kind of operation or value is not supported.", "요청한 종류의 작업 또는 값은 지원되지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorOutOfMemory, "There is not enough memory to complete the operation.", "작업을 마치기에 메모리가 부족합니다.")
QW_TRANSLATED_MESSAGE(kErrorClassNotFound, "No class of the requested name is registered.", "요청한 이름의 클래스가 등록되어 있지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorAbstractClass, "The class is abstract: it has no objects to create or delete.", "이 클래스는 추상 클래스입니다. 생성하거나 삭제할 객체가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorWrongClass, "The object is not of the requested class.", "객체가 요청한 클래스가 아닙니다.")
QW_TRANSLATED_MESSAGE(kWarningEndOfData, "The end of the data, or of the room for it, was reached.", "데이터의 끝 또는 데이터를 위한 공간의 끝에 도달했습니다.")

// qwkvra/status/humanReadable.h
QW_TRANSLATED_MESSAGE(kErrorIniFileNotWritable, "The configuration file could not be created or replaced.", "구성 파일을 만들거나 바꿀 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorIniFileReadFailed, "The configuration file could not be read completely.", "구성 파일을 끝까지 읽을 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTextEncodingNotSupported, "The text encoding of the configuration is not supported.", "구성의 텍스트 인코딩이 지원되지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorTimeTextMalformed, "The text does not hold a time of the form year-month-dayThour:minute:secondZ UTC.", "텍스트에 연-월-일T시:분:초Z UTC 형식의 시각이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTimeTextNotACalendarTime, "The time in the text is not a valid calendar time.", "텍스트의 시각이 올바른 달력 시각이 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorAttributeNamedTwice, "The object names the same attribute twice.", "객체가 같은 속성을 두 번 지정합니다.")
QW_TRANSLATED_MESSAGE(kErrorObjectUnreadableWhileCollected, "A stored object could not be read completely while the configuration was saved.", "구성을 저장하는 동안 저장된 객체를 끝까지 읽을 수 없었습니다.")
QW_TRANSLATED_MESSAGE(kErrorConfigurationLineMalformed, "A line of the configuration is neither a section, a key nor a comment.", "구성의 한 줄이 섹션도, 키도, 주석도 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorConfigurationVersionMissing, "The configuration has no header with its major and minor version.", "구성에 주 버전과 부 버전을 담은 헤더가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTableRowBeforeClassTable, "A row of values stands before the first table of objects.", "값의 행이 객체의 첫 번째 테이블보다 앞에 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorTableCellWithoutColumn, "A value stands in a column that has no name.", "이름이 없는 열에 값이 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorTableMarkerUnknown, "The table marker names no kind of stored object.", "테이블 표식이 저장된 객체의 어떤 종류도 가리키지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorTableCellEscapeInvalid, "A backslash in the cell starts no known escape sequence.", "셀의 백슬래시가 알려진 이스케이프 시퀀스를 시작하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorSectionNameMalformed, "The section name is not a type word, a blank and an object name.", "섹션 이름이 유형 단어, 공백, 객체 이름으로 되어 있지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorTypeWordUnknown, "The type word names no kind of stored object.", "유형 단어가 저장된 객체의 어떤 종류도 가리키지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorAttributeTypeNotConvertible, "The value is not of the type that is needed here: an attribute type that cannot be written as text, or a custom channel property that already holds a value of another kind.", "값이 여기서 필요한 유형이 아닙니다. 텍스트로 쓸 수 없는 속성 유형이거나, 이미 다른 종류의 값을 가진 사용자 정의 채널 프로퍼티입니다.")
QW_TRANSLATED_MESSAGE(kErrorEnumerationValueWithoutText, "The value of the enumerated attribute has no text.", "열거형 속성의 값에 텍스트가 없습니다.")
QW_TRANSLATED_MESSAGE(kWarningObjectUnreadableWhileCollected, "A stored object was read only in part.", "저장된 객체를 일부만 읽었습니다.")
QW_TRANSLATED_MESSAGE(kWarningEnumerationValueWrittenInvalid, "An enumerated value without text was written as <INVALID>.", "텍스트가 없는 열거 값을 <INVALID>(으)로 썼습니다.")

// qwkvra/status/lists.h
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelsOnSeveralDevices, "The physical channels lie on more than one device; they must all lie on the same device.", "물리 채널이 둘 이상의 장치에 있습니다. 모두 같은 장치에 있어야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelNotOnDevice, "The physical channel does not exist on its device, or its name does not begin with the device name and a slash.", "물리 채널이 해당 장치에 없거나, 그 이름이 장치 이름과 슬래시로 시작하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorNameEmpty, "The name is empty.", "이름이 비어 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorRangeSyntax, "A range is not a prefix with a first number, a colon and a last number.", "범위가 접두사와 첫 번째 숫자, 콜론, 마지막 숫자로 되어 있지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorNameInvalidCharacter, "The name holds a character that names of this kind may not hold.", "이름에 이 종류의 이름에는 쓸 수 없는 문자가 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorNameStartsWithSpace, "The name begins with a space.", "이름이 공백으로 시작합니다.")
QW_TRANSLATED_MESSAGE(kErrorNameEndsWithSpace, "The name ends with a space.", "이름이 공백으로 끝납니다.")
QW_TRANSLATED_MESSAGE(kErrorNameStartsWithUnderscore, "The name begins with an underscore.", "이름이 밑줄로 시작합니다.")
QW_TRANSLATED_MESSAGE(kErrorRangeTooLarge, "A range names too many items: its bounds lie too far apart.", "범위의 항목이 너무 많습니다. 경계가 너무 멀리 떨어져 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorRangeBoundTooLarge, "A bound of a range is a number larger than a range may hold.", "범위의 경계가 범위에 쓸 수 있는 수보다 큰 수입니다.")
QW_TRANSLATED_MESSAGE(kErrorNameTooLong, "The name is too long for a name of this kind.", "이름이 이 종류의 이름으로는 너무 깁니다.")
QW_TRANSLATED_MESSAGE(kErrorPortNameInvalid, "The name is not a device, a slash, the word port and a port number.", "이름이 장치, 슬래시, 단어 port, 포트 번호로 되어 있지 않습니다.")

// qwkvra/status/logging.h
QW_TRANSLATED_MESSAGE(kErrorFileLibraryUnbound, "The streaming data file library could not be loaded, or it lacks an entry point.", "스트리밍 데이터 파일 라이브러리를 불러올 수 없거나 진입점이 빠져 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorFileLibraryNotFreed, "The system refused to free the streaming data file library.", "시스템이 스트리밍 데이터 파일 라이브러리의 해제를 거부했습니다.")
QW_TRANSLATED_MESSAGE(kErrorLogFileAccessDenied, "The log file cannot be opened: access to it was denied.", "로그 파일을 열 수 없습니다. 접근이 거부되었습니다.")
QW_TRANSLATED_MESSAGE(kErrorLogFileNotFound, "The log file, or the folder that should hold it, does not exist, or the path cannot name a file.", "로그 파일 또는 그것을 담을 폴더가 없거나, 경로가 파일을 가리킬 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorLogFileInUse, "The log file is in use by another program or another task.", "로그 파일을 다른 프로그램이나 다른 태스크가 사용 중입니다.")
QW_TRANSLATED_MESSAGE(kErrorLogFileDiskFull, "There is not enough room on the disk for the log file.", "디스크에 로그 파일을 위한 공간이 부족합니다.")
QW_TRANSLATED_MESSAGE(kErrorLogFileDamaged, "The file is not a log file, or its records are damaged.", "파일이 로그 파일이 아니거나 레코드가 손상되었습니다.")
QW_TRANSLATED_MESSAGE(kErrorLogFileLibraryMissing, "The streaming data file library is not installed, or it is not complete.", "스트리밍 데이터 파일 라이브러리가 설치되어 있지 않거나 완전하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorLogFileExists, "The log file exists already, and the logging operation creates a new file only.", "로그 파일이 이미 있고, 로깅 작업은 새 파일만 만듭니다.")
QW_TRANSLATED_MESSAGE(kErrorLogFileVersion, "The installed streaming data file library does not write the log file version that this library needs.", "설치된 스트리밍 데이터 파일 라이브러리는 이 라이브러리에 필요한 로그 파일 버전을 쓰지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorLogFileFailed, "The streaming data file library failed; its status is attached.", "스트리밍 데이터 파일 라이브러리가 실패했습니다. 그 상태가 첨부되어 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorLogPulseChannel, "Pulse measurements cannot be logged.", "펄스 측정은 로깅할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorLogChannelKindRestricted, "Channels of this kind can be logged only in tasks that acquire without end.", "이 종류의 채널은 끝없이 수집하는 태스크에서만 로깅할 수 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorLogScaleUnsupported, "The scaling of the channel cannot be described in a log file.", "채널의 스케일링을 로그 파일에 기술할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorReadInLogOnlyMode, "Data cannot be read while the task logs without reading.", "태스크가 읽지 않고 로깅하는 동안에는 데이터를 읽을 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorLoggingPositionFixed, "The read position of a logged task cannot be changed while it logs.", "로깅 중인 태스크의 읽기 위치는 변경할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorLogWriteSizeMisaligned, "The logging write size is not a multiple of the disk's sector size.", "로깅 쓰기 크기가 디스크 섹터 크기의 배수가 아닙니다.")
QW_TRANSLATED_MESSAGE(kWarningLogWriteSizeRounded, "The logging write size was rounded down to a multiple of the disk's sector size; a buffer size that is a multiple of the value given lets it stay as set.", "로깅 쓰기 크기를 디스크 섹터 크기의 배수로 내림했습니다. 주어진 값의 배수인 버퍼 크기를 쓰면 설정한 그대로 유지됩니다.")
QW_TRANSLATED_MESSAGE(kErrorNewLogFileWithoutPath, "A new log file was asked for before a new file path was given.", "새 파일 경로를 주기 전에 새 로그 파일을 요청했습니다.")
QW_TRANSLATED_MESSAGE(kErrorNewLogFilePathPending, "A new file path was given, but no new log file was asked for: the block was not logged.", "새 파일 경로를 주었지만 새 로그 파일을 요청하지 않았습니다. 블록이 로깅되지 않았습니다.")

// qwkvra/status/measurementTasks.h
QW_TRANSLATED_MESSAGE(kErrorTaskNotRegistered, "The task is not valid: it was never created, or it has been destroyed.", "태스크가 올바르지 않습니다. 만들어진 적이 없거나 이미 소멸되었습니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskInterfaceMissing, "The task has no channels, reader or writer for this operation.", "태스크에 이 작업을 위한 채널, 리더 또는 라이터가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTimingSourceUnknown, "No timing source of this name exists.", "그 이름의 타이밍 소스가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTimingSourceWrongKind, "The timing source is not of the kind that this attribute belongs to.", "타이밍 소스가 이 속성이 속한 종류가 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorNoValidTimestampWait, "The task cannot wait for a valid timestamp.", "태스크가 올바른 타임스탬프를 기다릴 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasTimingSource, "The task already has a timing source, or the timing source name is taken by another task.", "태스크에 이미 타이밍 소스가 있거나, 타이밍 소스 이름을 다른 태스크가 사용 중입니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskNameTaken, "A task of that name already exists, live or stored.", "그 이름의 태스크가 생성되어 있거나 저장된 상태로 이미 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskNameTakenOnOtherStorage, "A task of that name already exists on another storage.", "그 이름의 태스크가 다른 저장소에 이미 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorAutoCreateNameMissing, "No task name or global channel names were given.", "태스크 이름도 전역 채널 이름도 주어지지 않았습니다.")
QW_TRANSLATED_MESSAGE(kErrorNeitherTaskNorChannel, "The name is neither a stored task nor a stored global channel.", "이름이 저장된 태스크도 저장된 전역 채널도 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorControlActionInvalid, "The control action is not valid.", "제어 동작이 올바르지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorNoWaitForNextSampleClock, "The device cannot wait for the next sample clock.", "장치가 다음 샘플 클럭을 기다릴 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorImportHoldsOtherObjects, "The configuration text holds objects other than one task, its channels and their scales.", "구성 텍스트에 태스크 하나와 그 채널, 그 스케일 이외의 객체가 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorImportTaskCount, "The configuration text must hold exactly one task.", "구성 텍스트에는 태스크가 정확히 하나 있어야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorImportTaskNotUnnamed, "The task of the configuration text must be named <unnamedTask>.", "구성 텍스트의 태스크 이름은 <unnamedTask>여야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorGlobalChannelUnknown, "No stored global channel has that name, or a copy would take the name of its source.", "그 이름의 저장된 전역 채널이 없거나, 복사본이 원본의 이름을 갖게 됩니다.")
QW_TRANSLATED_MESSAGE(kErrorTimingContextInvalid, "The name is not a timing context of the task.", "이름이 태스크의 타이밍 컨텍스트가 아닙니다.")

// qwkvra/status/measurementUtilities.h
QW_TRANSLATED_MESSAGE(kErrorValueOutOfUnsigned64Range, "The value cannot be converted to an unsigned 64-bit integer: it is negative, too large or not a number.", "값을 부호 없는 64비트 정수로 변환할 수 없습니다. 음수이거나 너무 크거나 숫자가 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorTooFewReverseFitSamples, "The reverse polynomial needs at least one sample.", "역다항식에는 샘플이 적어도 하나 필요합니다.")
QW_TRANSLATED_MESSAGE(kErrorInvalidReversePolynomialOrder, "The order of the reverse polynomial is not valid.", "역다항식의 차수가 올바르지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorReversePolynomialFitFailed, "The reverse polynomial coefficients cannot be computed.", "역다항식의 계수를 계산할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorPolynomialCoefficientsEmpty, "The polynomial scale has neither forward nor reverse coefficients.", "다항식 스케일에 순방향 계수도 역방향 계수도 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorNullPointer, "A pointer or array that the operation needs was not given.", "작업에 필요한 포인터나 배열이 주어지지 않았습니다.")
QW_TRANSLATED_MESSAGE(kErrorTooFewScaledTableValues, "The table scale needs at least two scaled values.", "테이블 스케일에는 스케일된 값이 적어도 두 개 필요합니다.")
QW_TRANSLATED_MESSAGE(kErrorTooFewRawTableValues, "The table scale needs at least two raw values.", "테이블 스케일에는 원시 값이 적어도 두 개 필요합니다.")
QW_TRANSLATED_MESSAGE(kErrorScaleAttributeNotForType, "The attribute does not apply to this type of scale.", "이 속성은 이 유형의 스케일에 적용되지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationHandleUnknown, "The calibration session handle is not valid.", "교정 세션 핸들이 올바르지 않습니다.")

// qwkvra/status/numbers.h
QW_TRANSLATED_MESSAGE(kErrorUnableToConvert, "A text could not be converted to a number.", "텍스트를 숫자로 변환할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorNumberOutOfRange, "A number or size is out of the range that the operation can hold.", "숫자 또는 크기가 작업이 다룰 수 있는 범위를 벗어났습니다.")

// qwkvra/status/platform.h
QW_TRANSLATED_MESSAGE(kErrorWaitTimedOut, "The wait ended before the object was signalled.", "객체가 신호 상태가 되기 전에 대기가 끝났습니다.")
QW_TRANSLATED_MESSAGE(kErrorModuleNotFound, "The module could not be found or loaded.", "모듈을 찾거나 불러올 수 없습니다.")

// qwkvra/status/ranges.h
QW_TRANSLATED_MESSAGE(kErrorValueOutOfRange, "The requested value is outside the range that the attribute allows.", "요청한 값이 속성이 허용하는 범위를 벗어났습니다.")
QW_TRANSLATED_MESSAGE(kErrorUnknownCoercionMode, "The range names a coercion mode other than exact, down, up or nearest.", "범위가 정확히 일치, 내림, 올림, 가장 가까운 값 이외의 강제 변환 모드를 지정합니다.")

// qwkvra/status/scalerStages.h
QW_TRANSLATED_MESSAGE(kErrorDigitalLineValueNotBinary, "A value written to a digital line must be 0 or 1.", "디지털 라인에 쓰는 값은 0 또는 1이어야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorPortWiderThan8BitFormat, "The channel's port has more lines than an 8-bit port value holds.", "채널 포트의 라인 수가 8비트 포트 값에 담을 수 있는 수보다 많습니다.")
QW_TRANSLATED_MESSAGE(kErrorPortWiderThan32BitFormat, "The channel's port has more lines than a 32-bit port value holds.", "채널 포트의 라인 수가 32비트 포트 값에 담을 수 있는 수보다 많습니다.")
QW_TRANSLATED_MESSAGE(kErrorPortWiderThan16BitFormat, "The channel's port has more lines than a 16-bit port value holds.", "채널 포트의 라인 수가 16비트 포트 값에 담을 수 있는 수보다 많습니다.")
QW_TRANSLATED_MESSAGE(kErrorWritePortWiderThan8BitFormat, "The channel's port has more lines than the 8-bit port values written to it.", "채널 포트의 라인 수가 쓰는 8비트 포트 값보다 많습니다.")
QW_TRANSLATED_MESSAGE(kErrorWritePortWiderThan32BitFormat, "The channel's port has more lines than the 32-bit port values written to it.", "채널 포트의 라인 수가 쓰는 32비트 포트 값보다 많습니다.")
QW_TRANSLATED_MESSAGE(kErrorWritePortWiderThan16BitFormat, "The channel's port has more lines than the 16-bit port values written to it.", "채널 포트의 라인 수가 쓰는 16비트 포트 값보다 많습니다.")
QW_TRANSLATED_MESSAGE(kErrorPulseDutyCycleOutOfRange, "The duty cycle cannot be generated at this frequency with the counter's timebase.", "카운터의 타임베이스로는 이 주파수에서 이 듀티 사이클을 생성할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorPulseFrequencyOutOfRange, "The pulse frequency lies outside what the counter can generate with its timebase.", "펄스 주파수가 카운터가 타임베이스로 생성할 수 있는 범위를 벗어났습니다.")
QW_TRANSLATED_MESSAGE(kErrorPulseHighTimeOutOfRange, "The high time of the pulse lies outside what the counter can generate.", "펄스의 하이 시간이 카운터가 생성할 수 있는 범위를 벗어났습니다.")
QW_TRANSLATED_MESSAGE(kErrorPulseLowTimeOutOfRange, "The low time of the pulse lies outside what the counter can generate.", "펄스의 로우 시간이 카운터가 생성할 수 있는 범위를 벗어났습니다.")
QW_TRANSLATED_MESSAGE(kErrorPulseHighTicksOutOfRange, "The high phase needs more or fewer timebase ticks than the counter can count.", "하이 구간에 필요한 타임베이스 틱 수가 카운터가 셀 수 있는 범위를 벗어났습니다.")
QW_TRANSLATED_MESSAGE(kErrorPulseLowTicksOutOfRange, "The low phase needs more or fewer timebase ticks than the counter can count.", "로우 구간에 필요한 타임베이스 틱 수가 카운터가 셀 수 있는 범위를 벗어났습니다.")

// qwkvra/status/scalers.h
QW_TRANSLATED_MESSAGE(kErrorScaledFormatNotSupported, "The requested values cannot be delivered: the scaler does not deliver or accept the requested format, or the task has no channel of the type that the read asks for.", "요청한 값을 전달할 수 없습니다. 스케일러가 요청한 형식을 전달하지도 받아들이지도 않거나, 태스크에 읽기가 요구하는 유형의 채널이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorRawFormatTooNarrowToRead, "The requested integer format is narrower than the raw samples it would hold.", "요청한 정수 형식이 담을 원시 샘플보다 좁습니다.")
QW_TRANSLATED_MESSAGE(kErrorRawFormatTooNarrowToWrite, "The integer format given is narrower than the raw samples it would fill.", "주어진 정수 형식이 채울 원시 샘플보다 좁습니다.")
QW_TRANSLATED_MESSAGE(kErrorValueOutsideScaledLimits, "A value to be written lies outside the limits of the channel, or is not a number.", "쓸 값이 채널의 한계를 벗어났거나 숫자가 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorSensorMappingUnknown, "The sensor's data sheet names a mapping from electrical value to reading that is not known.", "센서 데이터시트가 전기적 값에서 측정값으로의 알 수 없는 대응 관계를 지정합니다.")

// qwkvra/status/specifications.h
QW_TRANSLATED_MESSAGE(kErrorScaleNameInUse, "A scale of that name is already stored.", "그 이름의 스케일이 이미 저장되어 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorScaleNotFound, "No scale of that name exists.", "그 이름의 스케일이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorAttributeNotPermitted, "The stored object holds an attribute that its kind may not hold.", "저장된 객체에 그 종류가 가질 수 없는 속성이 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorNameWithoutSlash, "The name holds no \"/\" between its two parts.", "이름의 두 부분 사이에 \"/\"가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTextDoesNotFitType, "The text does not fit the type of the attribute.", "텍스트가 속성의 유형에 맞지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorNumberInTextUnconvertible, "A number in the text cannot be converted.", "텍스트의 숫자를 변환할 수 없습니다.")

// qwkvra/status/storage.h
QW_TRANSLATED_MESSAGE(kErrorNameInUse, "Another object of that kind already has this name.", "그 종류의 다른 객체가 이미 이 이름을 사용합니다.")
QW_TRANSLATED_MESSAGE(kErrorDiscoveredDeviceRestricted, "A device that the operating system finds cannot be added or replaced here.", "운영 체제가 찾는 장치는 여기서 추가하거나 바꿀 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelMissing, "A channel that the task lists as its own is not stored.", "태스크가 자신의 것으로 목록에 넣은 채널이 저장되어 있지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorAttributeMissing, "The stored object does not have the attribute.", "저장된 객체에 이 속성이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorObjectNotDeletable, "The object may not be deleted.", "이 객체는 삭제할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorStorageFormatUnknown, "The storage URL asks for a file format that this kind of store has no form for.", "저장소 URL이 이 종류의 저장소가 다룰 수 없는 파일 형식을 요청합니다.")
QW_TRANSLATED_MESSAGE(kErrorStorageContentsUnreadable, "The file or text of the store cannot be read.", "저장소의 파일 또는 텍스트를 읽을 수 없습니다.")

// qwkvra/status/storageAccess.h
QW_TRANSLATED_MESSAGE(kErrorDiscoveredDeviceSimulation, "A device that the operating system finds cannot be switched to simulation here.", "운영 체제가 찾는 장치는 여기서 시뮬레이션으로 바꿀 수 없습니다.")

// qwkvra/status/storageClasses.h
QW_TRANSLATED_MESSAGE(kErrorTokenUnknown, "The token does not name an object of this kind.", "토큰이 이 종류의 객체를 가리키지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorAccessoryWithoutAssociations, "The accessory class lists no objects that it goes with.", "액세서리 클래스가 함께 쓰이는 객체를 하나도 나열하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorProductTypeAmbiguous, "Several products have this product type and the connector lists none of them.", "이 제품 유형의 제품이 여럿 있는데 커넥터가 그중 어느 것도 나열하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorPXIPositionInvalid, "A PXI chassis or slot number must be 1 or more.", "PXI 섀시 번호 또는 슬롯 번호는 1 이상이어야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorClassNotInstalledOnHost, "The class is not installed on the host whose configuration store was asked.", "구성 저장소를 조회한 호스트에 이 클래스가 설치되어 있지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorNoMatchingAssociation, "The class lists no object of the kind that the capability needs.", "클래스가 기능에 필요한 종류의 객체를 나열하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorClassOfWrongKind, "The class is not of the kind that this question is about.", "클래스가 이 질의가 다루는 종류가 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorSeveralClassesMatch, "Several classes answer to the number where one was expected.", "하나가 예상되는 곳에서 여러 클래스가 이 번호에 해당합니다.")

// qwkvra/status/store.h
QW_TRANSLATED_MESSAGE(kErrorStoreObjectNotFound, "The configuration store holds no such object.", "구성 저장소에 그런 객체가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorChannelStreamTooNew, "A stored channel was written by a newer version and cannot be read.", "저장된 채널은 더 새로운 버전에서 쓰여 읽을 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskStreamTooNew, "A stored task was written by a newer version and cannot be read.", "저장된 태스크는 더 새로운 버전에서 쓰여 읽을 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorDeviceNotFound, "No device of that name is configured.", "그 이름의 장치가 구성되어 있지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorRemoteStoreUnreachable, "The configuration store of the remote host cannot be reached.", "원격 호스트의 구성 저장소에 연결할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorStoreChangedMeanwhile, "Another client changed the configuration store since this writer began; nothing was saved.", "이 라이터가 쓰기를 시작한 뒤 다른 클라이언트가 구성 저장소를 변경했습니다. 아무것도 저장되지 않았습니다.")
QW_TRANSLATED_MESSAGE(kErrorStoreObjectMissing, "The object is not in the configuration store.", "객체가 구성 저장소에 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorConfigurationStoreMissing, "The configuration store or its hardware configuration is not available.", "구성 저장소 또는 그 하드웨어 구성을 사용할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorNoSuchCapability, "The class does not have this capability.", "클래스에 이 기능이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorUnknownStorageClass, "The storage class is not one that this question knows.", "저장소 클래스가 이 질의에서 인식하는 것이 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorStoreOperationUnsupported, "The configuration store does not support this operation or value.", "구성 저장소가 이 작업 또는 값을 지원하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorOfflineStoreUnavailable, "The offline configuration-store file cannot be opened.", "오프라인 구성 저장소 파일을 열 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorLocalStoreUnavailable, "The configuration store of this machine cannot be opened.", "이 컴퓨터의 구성 저장소를 열 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorAttributeBlockEnded, "The attribute data block ended.", "속성 데이터 블록이 끝났습니다.")
QW_TRANSLATED_MESSAGE(kErrorCatalogueEntryInvalid, "An entry of the product catalogue is not valid.", "제품 카탈로그의 항목이 올바르지 않습니다.")

// qwkvra/status/streamBuffers.h
QW_TRANSLATED_MESSAGE(kErrorReadTimedOut, "The read did not complete before the time-out: fewer samples than asked for were acquired in time.", "시간 제한 전에 읽기가 끝나지 않았습니다. 요청보다 적은 샘플만 제시간에 수집되었습니다.")
QW_TRANSLATED_MESSAGE(kErrorReadPastEnd, "The samples asked for lie beyond the end of the finished acquisition.", "요청한 샘플이 끝난 수집의 끝보다 뒤에 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorReferenceTriggerTimedOut, "The reference trigger did not occur, or the acquisition did not end, before the time-out.", "시간 제한 전에 기준 트리거가 발생하지 않았거나 수집이 끝나지 않았습니다.")
QW_TRANSLATED_MESSAGE(kErrorReadNotStarted, "The samples asked for are not in the buffer, and the stream is not running to acquire them.", "요청한 샘플이 버퍼에 없고, 스트림은 그것을 수집하기 위해 실행 중이 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorReadBeforeStart, "The read position lies before the first sample of the acquisition.", "읽기 위치가 수집의 첫 번째 샘플보다 앞에 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorNoReferenceTrigger, "The read position is relative to a reference trigger, but the acquisition has none.", "읽기 위치가 기준 트리거에 대한 상대 위치이지만 수집에 기준 트리거가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorWriteBeforeStart, "The write position lies before the first sample of the generation.", "쓰기 위치가 생성의 첫 번째 샘플보다 앞에 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorWritePastEnd, "The samples cannot be written: the generation has already finished.", "샘플을 쓸 수 없습니다. 생성이 이미 끝났습니다.")
QW_TRANSLATED_MESSAGE(kErrorWriteTimedOut, "The write did not complete before the time-out: the buffer had no room for all the samples in time.", "시간 제한 전에 쓰기가 끝나지 않았습니다. 버퍼에 모든 샘플을 위한 공간이 제시간에 나지 않았습니다.")
QW_TRANSLATED_MESSAGE(kErrorWriteExceedsBuffer, "The samples written before the start do not fit the buffer.", "시작 전에 쓴 샘플이 버퍼에 들어가지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorStartBelowTransferCondition, "Too few samples were written before the start to fill the device's first transfer.", "시작 전에 쓴 샘플이 너무 적어 장치의 첫 번째 전송을 채우지 못합니다.")
QW_TRANSLATED_MESSAGE(kErrorWriteWithOnboardMemoryOnly, "Samples cannot be written while the generation runs from the device's memory only.", "생성이 장치의 메모리에서만 실행되는 동안에는 샘플을 쓸 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorQueryWithOnboardMemoryOnly, "The free space and the samples generated are unknown while the generation runs from the device's memory only.", "생성이 장치의 메모리에서만 실행되는 동안에는 빈 공간과 생성된 샘플을 알 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorStartWithoutSamples, "The output cannot start: no samples were written to its buffer.", "출력을 시작할 수 없습니다. 버퍼에 쓴 샘플이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorPrefetchTimedOut, "The device did not take the samples written before the start within 10 seconds.", "장치가 시작 전에 쓴 샘플을 10초 안에 받지 않았습니다.")
QW_TRANSLATED_MESSAGE(kWarningOldSamplesRegenerated, "The output regenerated samples of its buffer that had already been generated, because new ones were not written in time.", "새 샘플이 제시간에 쓰이지 않아 출력이 버퍼에서 이미 생성한 샘플을 다시 생성했습니다.")
QW_TRANSLATED_MESSAGE(kErrorChannelCountMismatch, "The number of channels given differs from the number expected.", "주어진 채널 수가 예상한 수와 다릅니다.")
QW_TRANSLATED_MESSAGE(kErrorScaledWidthMismatch, "A scaler delivers values of a width other than the width required.", "스케일러가 필요한 폭과 다른 폭의 값을 전달합니다.")

// qwkvra/status/streamExperts.h
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoInput, "The task reads no input: it has no input channel or no input stream is reserved.", "태스크가 입력을 읽지 않습니다. 입력 채널이 없거나 입력 스트림이 예약되지 않았습니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoOutput, "The task writes no output: it has no output channel or no output stream is reserved.", "태스크가 출력을 쓰지 않습니다. 출력 채널이 없거나 출력 스트림이 예약되지 않았습니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoCounterOutput, "The task has no counter output to write to.", "태스크에 쓸 카운터 출력이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorWriteChannelTypeMissing, "The task has no output channel of the kind that the write asks for.", "태스크에 쓰기가 요구하는 종류의 출력 채널이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorReadChannelCountMismatch, "The number of channels of the read differs from the number that the data holds.", "읽기의 채널 수가 데이터에 담긴 수와 다릅니다.")
QW_TRANSLATED_MESSAGE(kErrorWriteChannelCountMismatch, "The number of channels of the write differs from the number that the data holds.", "쓰기의 채널 수가 데이터에 담긴 수와 다릅니다.")
QW_TRANSLATED_MESSAGE(kErrorChannelToReadNotReadable, "A channel named for reading cannot be read.", "읽기용으로 지정한 채널을 읽을 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorCustomPropertyNameInvalid, "A custom channel property must have a name that begins with the custom prefix and is not reserved.", "사용자 정의 채널 프로퍼티의 이름은 사용자 정의 접두사로 시작하고 예약되지 않은 것이어야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorReadSettingNeedsReservedTask, "The read setting can be applied or read back only while the task's input is reserved.", "읽기 설정은 태스크의 입력이 예약된 동안에만 적용하거나 다시 읽을 수 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorWriteSettingNeedsReservedTask, "The write setting can be applied or read back only while the task's output is reserved.", "쓰기 설정은 태스크의 출력이 예약된 동안에만 적용하거나 다시 읽을 수 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorReadValueNeedsBuffer, "This read value is known only for a buffered input.", "이 읽기 값은 버퍼 입력에서만 알 수 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorWriteValueNeedsBuffer, "This write value is known only for a buffered output.", "이 쓰기 값은 버퍼 출력에서만 알 수 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorDefaultReadCountUnknown, "A read of the default number of samples is not possible for this input; give the number of samples.", "이 입력에서는 기본 샘플 수의 읽기가 불가능합니다. 샘플 수를 지정하십시오.")
QW_TRANSLATED_MESSAGE(kErrorWriteRelativeToUnknown, "The write position setting holds a value that the buffered output does not know.", "쓰기 위치 설정에 버퍼 출력이 인식하지 못하는 값이 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorCompressionModesDiffer, "The channels of the task must use the same sample packing and packed sample size.", "태스크의 채널은 같은 샘플 패킹과 같은 패킹된 샘플 크기를 사용해야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorCompressionSettingsDiffer, "Packed samples need the same raw sample size, justification and resolution on every channel.", "패킹된 샘플은 모든 채널에서 같은 원시 샘플 크기, 정렬, 분해능이 필요합니다.")
QW_TRANSLATED_MESSAGE(kErrorCompressionNotPossible, "The samples of this channel cannot be packed.", "이 채널의 샘플은 패킹할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorCompressionResolutionTooSmall, "The packed sample size is larger than the resolution of the channel.", "패킹된 샘플 크기가 채널의 분해능보다 큽니다.")
QW_TRANSLATED_MESSAGE(kErrorLoggingOutputTask, "An output task cannot log its data.", "출력 태스크는 데이터를 로깅할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorLoggingNeedsBuffer, "Logging without reading needs a buffered input.", "읽지 않는 로깅에는 버퍼 입력이 필요합니다.")
QW_TRANSLATED_MESSAGE(kErrorLoggingSettingConflict, "This setting cannot be used together with the logging mode of the task.", "이 설정은 태스크의 로깅 모드와 함께 쓸 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorLoggingWriteSizeTooLarge, "The file write size is larger than a quarter of the input buffer, or one write would not fit in memory.", "파일 쓰기 크기가 입력 버퍼의 사분의 일보다 크거나, 한 번의 쓰기가 메모리에 들어가지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorLoggingSamplesPerFileNotMultiple, "The number of samples per log file must be a multiple of the file write size.", "로그 파일당 샘플 수는 파일 쓰기 크기의 배수여야 합니다.")

// qwkvra/status/streamExtras.h
QW_TRANSLATED_MESSAGE(kErrorNotSerialisable, "These settings are not meant to leave the process: they cannot be written or read.", "이 설정은 프로세스 밖으로 내보내기 위한 것이 아닙니다. 쓸 수도 읽을 수도 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorEveryNLinkerMissing, "The buffered stream of an every-N-samples event is missing, or it cannot register such events on this platform.", "N 샘플마다 발생하는 이벤트의 버퍼 스트림이 없거나, 이 플랫폼에서는 그런 이벤트를 등록할 수 없습니다.")

// qwkvra/status/streams.h
QW_TRANSLATED_MESSAGE(kWarningWaitTimedOut, "The time-out passed before the stream reached the position waited for.", "스트림이 기다리던 위치에 도달하기 전에 시간 제한이 지났습니다.")
QW_TRANSLATED_MESSAGE(kWarningPeerStatus, "The other side of the stream reported a status, which is attached.", "스트림의 상대편이 상태를 보고했습니다. 그 상태가 첨부되어 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorPeerStatus, "The other side of the stream failed or ended before the data asked for; its status is attached.", "스트림의 상대편이 요청한 데이터 전에 실패하거나 끝났습니다. 그 상태가 첨부되어 있습니다.")
QW_TRANSLATED_MESSAGE(kWarningOverwriteSeen, "Data of the buffer was overwritten before it was read.", "버퍼의 데이터가 읽히기 전에 덮어써졌습니다.")
QW_TRANSLATED_MESSAGE(kWarningPeerBehind, "The other side of the stream lies behind this side's position.", "스트림의 상대편이 이쪽 위치보다 뒤처져 있습니다.")
QW_TRANSLATED_MESSAGE(kWarningDataOverwritten, "Some of the data asked for was overwritten in the buffer before it could be read.", "요청한 데이터의 일부가 읽히기 전에 버퍼에서 덮어써졌습니다.")
QW_TRANSLATED_MESSAGE(kWarningPositionBehindPeer, "The position of the stream lies behind the position of its other side.", "스트림의 위치가 상대편의 위치보다 뒤처져 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorPositionBeforeStart, "The position asked for lies before the first sample of the stream.", "요청한 위치가 스트림의 첫 번째 샘플보다 앞에 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorTimerState, "The timer is not in the state that the operation needs.", "타이머가 작업에 필요한 상태가 아닙니다.")
QW_TRANSLATED_MESSAGE(kWarningClockWentBack, "The clock went back while the timer ran; the interval was not counted.", "타이머가 동작하는 동안 시계가 뒤로 돌아갔습니다. 그 간격은 계산하지 않았습니다.")
QW_TRANSLATED_MESSAGE(kErrorRuntimeAborted, "The stream runtime was aborted.", "스트림 런타임이 중단되었습니다.")
QW_TRANSLATED_MESSAGE(kErrorStreamAborted, "The stream was aborted.", "스트림이 중단되었습니다.")
QW_TRANSLATED_MESSAGE(kErrorStreamRuntime88700, "The stream runtime reported an error of its own; a detach ignores it.", "스트림 런타임이 자체 오류를 보고했습니다. 분리 작업은 이를 무시합니다.")
QW_TRANSLATED_MESSAGE(kErrorRuntimeRefusedUse, "The stream runtime refused the use of its streams: it is not connected, or has no stream to serve.", "스트림 런타임이 스트림의 사용을 거부했습니다. 연결되어 있지 않거나 제공할 스트림이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorKernelObjectWithdrawn, "The kernel component withdrew the object before it was closed.", "커널 구성 요소가 객체가 닫히기 전에 객체를 거두어들였습니다.")
QW_TRANSLATED_MESSAGE(kErrorSamplesNoLongerAvailable, "The samples asked for are no longer in the buffer: the reader fell behind.", "요청한 샘플이 더 이상 버퍼에 없습니다. 리더가 뒤처졌습니다.")
QW_TRANSLATED_MESSAGE(kErrorOutputUnderrun, "The output ran out of samples to generate before the next ones were written.", "다음 샘플이 쓰이기 전에 출력이 생성할 샘플을 다 써 버렸습니다.")

// qwkvra/status/stringTable.h
QW_TRANSLATED_MESSAGE(kErrorUnknownAttributeName, "The attribute string table knows no attribute of this name in the requested group.", "속성 문자열 테이블의 요청한 그룹에 이 이름의 속성이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorAttributeNotInGroup, "The attribute string table does not know this attribute in the requested group.", "속성 문자열 테이블의 요청한 그룹에 이 속성이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorStringTableMissing, "The attribute string table library is not available.", "속성 문자열 테이블 라이브러리를 사용할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorNotAnEnumerationText, "The text names no value of the attribute's enumeration.", "텍스트가 속성 열거형의 어떤 값도 가리키지 않습니다.")

// qwkvra/status/support.h
QW_TRANSLATED_MESSAGE(kErrorThreadNotCreated, "A thread could not be created or given its priority.", "스레드를 만들거나 우선순위를 설정할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorThreadWithoutHandle, "A thread's priority was to change, but no thread is held.", "스레드의 우선순위를 바꾸려 했지만 보유한 스레드가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorThreadStillRunning, "The thread was started before and has not been joined yet.", "스레드가 이전에 시작되었고 아직 조인되지 않았습니다.")

// qwkvra/status/switches.h
QW_TRANSLATED_MESSAGE(kErrorCableDeviceTaken, "The device is already joined by another trigger-bus cable.", "디바이스가 이미 다른 트리거 버스 케이블로 연결되어 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorCableDeviceUnsupported, "The device does not support trigger-bus cables.", "디바이스가 트리거 버스 케이블을 지원하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorSwitchTopologyNotListed, "The switch card's topology is not one that its class offers.", "스위치 카드의 토폴로지가 해당 클래스가 제공하는 것이 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorSwitchDeviceWithoutCards, "The switch device has no cards.", "스위치 디바이스에 카드가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorSwitchSimulationDiffers, "The switch's simulation setting differs from that of the object it belongs to.", "스위치의 시뮬레이션 설정이 소속된 객체의 설정과 다릅니다.")
QW_TRANSLATED_MESSAGE(kErrorSwitchCardsInSeveralCarriers, "The cards of one switch device sit in different carriers.", "한 스위치 디바이스의 카드들이 서로 다른 캐리어에 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorSwitchSlotOutOfRange, "The switch card's slot is not a slot of its carrier.", "스위치 카드의 슬롯이 해당 캐리어의 슬롯이 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorSwitchTopologyDiffersFromDevice, "A card of the simulated switch has another topology than its switch device.", "시뮬레이션된 스위치의 카드가 스위치 디바이스와 다른 토폴로지를 가지고 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorSwitchCardNotPlaceable, "A card of the simulated carrier names a slot that the carrier does not have.", "시뮬레이션된 캐리어의 카드가 캐리어에 없는 슬롯을 지정합니다.")

// qwkvra/status/synchronization.h
QW_TRANSLATED_MESSAGE(kErrorAttributeNotSupported, "The attribute is not supported by the device or channel, or does not apply to it.", "이 속성은 장치나 채널에서 지원되지 않거나 적용되지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoDevice, "The task has no device to which this request could go.", "태스크에 이 요청을 보낼 장치가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasSeveralDevices, "The request names no device, but the task has several root devices.", "요청이 장치를 지정하지 않지만 태스크에 루트 장치가 여럿 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorDeviceAddedAfterStrategyChosen, "No new device can be added to the task once its synchronisation was chosen.", "태스크의 동기화가 선택된 뒤에는 태스크에 새 장치를 추가할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorStoredChannelMissing, "No stored channel has that name.", "그 이름의 저장된 채널이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorNoTimingExpert, "A device of the task has no timing settings.", "태스크의 장치에 타이밍 설정이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorNoApplicableSyncStrategy, "None of the synchronisation strategies that the devices share applies to this task.", "장치들이 공유하는 동기화 전략 중 어느 것도 이 태스크에 적용되지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorNoCommonSyncStrategy, "The devices of the task share no synchronisation strategy.", "태스크의 장치들이 공유하는 동기화 전략이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorDeviceListsNoSyncStrategy, "A device of the task names no synchronisation strategy.", "태스크의 장치가 동기화 전략을 하나도 지정하지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorNoneFound, "Nothing of the kind asked for was found: the device offers no stream or terminal, or a physical channel name has no device part.", "요청한 종류의 것을 찾지 못했습니다. 장치가 스트림도 단자도 제공하지 않거나, 물리 채널 이름에 장치 부분이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorDevicesDisagreeOnControlGate, "The devices of the task disagree on how their control operations are gated.", "태스크의 장치들이 제어 작업을 게이트하는 방식이 서로 다릅니다.")
QW_TRANSLATED_MESSAGE(kErrorTerminalNotFound, "No device of the configuration has a terminal of that name.", "구성의 어떤 장치에도 그 이름의 터미널이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTriggerSourceWithoutDevice, "A trigger source of a task with several devices must name its device, as in /Dev1/PFI0.", "여러 장치를 가진 태스크의 트리거 소스는 /Dev1/PFI0 처럼 장치를 지정해야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorTimingSettingForOneDevice, "This timing setting applies to every device of the task and cannot be set for one device.", "이 타이밍 설정은 태스크의 모든 장치에 적용되며 한 장치에만 설정할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorPXIDeviceWithoutChassis, "A PXI device of the task has no chassis recorded in the configuration.", "태스크의 PXI 장치 하나에 대해 구성에 섀시가 기록되어 있지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorDeviceSettingRefusedWithSeveralDevices, "A device of the task holds a setting that a task with several devices cannot use.", "태스크의 장치 하나에 여러 장치를 가진 태스크가 쓸 수 없는 설정이 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorHandshakingWithSeveralDevices, "A task with several devices cannot use this handshaking setting.", "여러 장치를 가진 태스크는 이 핸드셰이킹 설정을 쓸 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorChannelsDisagreeOnSetting, "The channels of a task with several devices must agree on this setting.", "여러 장치를 가진 태스크의 채널들은 이 설정에서 일치해야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorClockDeviceNotTimebaseMaster, "The device that gives the sample clock must also be the one with the best timebase.", "샘플 클럭을 주는 장치는 가장 좋은 타임베이스를 가진 장치이기도 해야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorDevicesCannotBeSynchronised, "The devices of the task cannot be synchronised with each other.", "태스크의 장치들을 서로 동기화할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTriggerSourceNotInTask, "The trigger source is not a channel of a device of the task.", "트리거 소스가 태스크 장치의 채널이 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorTriggerMastersDiffer, "The start and reference triggers must come from the same device.", "시작 트리거와 기준 트리거는 같은 장치에서 와야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorTriggerMasterMadeFollower, "The device that exports the triggers is set to follow, but no start trigger is configured.", "트리거를 내보내는 장치가 추종으로 설정되었지만 시작 트리거가 구성되지 않았습니다.")

// qwkvra/status/tasks.h
QW_TRANSLATED_MESSAGE(kErrorTaskRunning, "The operation cannot be performed while the task is running.", "태스크가 실행 중일 때는 이 작업을 수행할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTimeoutInvalid, "The time-out is not valid: give a non-negative number of seconds, or -1 to wait without limit.", "시간 제한이 올바르지 않습니다. 음수가 아닌 초 수를 주거나, 제한 없이 기다리려면 -1을 주십시오.")
QW_TRANSLATED_MESSAGE(kErrorWaitUntilDoneTimedOut, "The wait for the task to finish ended before the task was done.", "태스크가 완료되기 전에 태스크 종료 대기가 끝났습니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskNotRunningForSoftwareEvent, "A software event can be sent only while the task is running.", "소프트웨어 이벤트는 태스크가 실행 중일 때만 보낼 수 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorSoftwareEventUnknown, "The software event is unknown or not enabled.", "소프트웨어 이벤트를 알 수 없거나 활성화되지 않았습니다.")
QW_TRANSLATED_MESSAGE(kErrorEventStreamFailed, "The stream of the task's events failed, and the task was aborted.", "태스크의 이벤트 스트림이 실패하여 태스크가 중단되었습니다.")
QW_TRANSLATED_MESSAGE(kErrorCallbacksQueued, "Event callbacks were queued for the task; cancel its notifications and try again.", "태스크의 이벤트 콜백이 대기열에 있습니다. 알림을 취소한 뒤 다시 시도하십시오.")
QW_TRANSLATED_MESSAGE(kErrorEventOptionsDiffer, "All event registrations of a task must use the same options.", "태스크의 모든 이벤트 등록은 같은 옵션을 사용해야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorEventRegistrationWhileRunning, "Events cannot be registered or unregistered while the task is running.", "태스크가 실행 중일 때는 이벤트를 등록하거나 등록 해제할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorWriteOnDemandWithoutAutoStart, "An on-demand output task must be started before it is written to when auto-start is off.", "자동 시작이 꺼져 있으면 주문형 출력 태스크는 쓰기 전에 시작해야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorEventObserversNeedStart, "A task with registered events must be started before it is read or written.", "이벤트가 등록된 태스크는 읽거나 쓰기 전에 시작해야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorBufferSizedByWriteAgain, "The output buffer was already sized by the first write of this run.", "출력 버퍼의 크기는 이번 실행의 첫 번째 쓰기로 이미 정해졌습니다.")
QW_TRANSLATED_MESSAGE(kErrorEventAlreadyRegistered, "An event of this type is already registered for the task.", "태스크에 이 유형의 이벤트가 이미 등록되어 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorEventUnregistrationWhileRunning, "Events cannot be unregistered while the task is running.", "태스크가 실행 중일 때는 이벤트 등록을 해제할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorSoftwareActionStreamFailed, "The stream of the runtime's software actions failed.", "런타임의 소프트웨어 동작 스트림이 실패했습니다.")
QW_TRANSLATED_MESSAGE(kErrorAutoStartWithEventObservers, "Auto-start cannot be on for a read of a task with registered events; start the task first.", "이벤트가 등록된 태스크의 읽기에서는 자동 시작을 켤 수 없습니다. 먼저 태스크를 시작하십시오.")
QW_TRANSLATED_MESSAGE(kErrorReadOnDemandWithoutAutoStart, "An on-demand task must be started before it is read when auto-start is off.", "자동 시작이 꺼져 있으면 주문형 태스크는 읽기 전에 시작해야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorReadSinglePointWithoutAutoStart, "A single-point task must be started before it is read when auto-start is off.", "자동 시작이 꺼져 있으면 단일 포인트 태스크는 읽기 전에 시작해야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorReadUnbufferedWithoutAutoStart, "A task without an input buffer must be started before it is read when auto-start is off.", "자동 시작이 꺼져 있으면 입력 버퍼가 없는 태스크는 읽기 전에 시작해야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorReadNotStartedWithoutAutoStart, "The task must be committed or started before it is read when auto-start is off.", "자동 시작이 꺼져 있으면 태스크는 읽기 전에 커밋하거나 시작해야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorWriteUnbufferedWithoutAutoStart, "A task without an output buffer must be started before it is written to when auto-start is off.", "자동 시작이 꺼져 있으면 출력 버퍼가 없는 태스크는 쓰기 전에 시작해야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorWriteSinglePointWithoutAutoStart, "A single-point task must be started before it is written to when auto-start is off.", "자동 시작이 꺼져 있으면 단일 포인트 태스크는 쓰기 전에 시작해야 합니다.")
QW_TRANSLATED_MESSAGE(kWarningSavedSettingSkipped, "A saved setting was not restored: this version does not know it, or the task no longer has it.", "저장된 설정을 복원하지 않았습니다. 이 버전이 그 설정을 인식하지 못하거나 태스크에 더 이상 그 설정이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoChannels, "The task has no channels; add channels before it is verified or run.", "태스크에 채널이 없습니다. 검증하거나 실행하기 전에 채널을 추가하십시오.")
QW_TRANSLATED_MESSAGE(kErrorChannelNameInTask, "A channel of that name is already in the task.", "그 이름의 채널이 이미 태스크에 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorStoredTaskNotFound, "No task of that name is stored.", "그 이름의 태스크가 저장되어 있지 않습니다.")
QW_TRANSLATED_MESSAGE(kWarningStoredChannelNotFound, "A stored channel named by the task does not exist, and it was left out.", "태스크가 지정한 저장된 채널이 없어서 제외했습니다.")
QW_TRANSLATED_MESSAGE(kErrorStoredTaskNameInUse, "A task of that name is already stored.", "그 이름의 태스크가 이미 저장되어 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorStoredChannelNameInUse, "A channel of that name is already stored.", "그 이름의 채널이 이미 저장되어 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoUserChannels, "The task has no channel that was added to it directly.", "태스크에 직접 추가된 채널이 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorMixedSimulatedDevices, "Simulated and real devices cannot be used in the same task.", "시뮬레이션 장치와 실제 장치는 같은 태스크에서 함께 쓸 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorDeviceNotPresent, "The device is not present in the system.", "장치가 시스템에 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorRemoteDeviceClient, "The device on the remote system cannot be reached.", "원격 시스템의 장치에 연결할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorAttributeHeldPerMember, "The attribute is held once per physical channel of the channel; ask for it by physical channel.", "이 속성은 채널의 물리 채널마다 하나씩 보유됩니다. 물리 채널별로 조회하십시오.")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelNotOfChannel, "The physical channel named is not one of the channel's, or the channel holds the attribute for none of its physical channels.", "지정한 물리 채널이 그 채널의 것이 아니거나, 채널이 어떤 물리 채널에 대해서도 이 속성을 보유하지 않습니다.")

// qwkvra/status/time.h
QW_TRANSLATED_MESSAGE(kErrorValueNotAccepted, "A unit, mode or kind is not one of those that the operation accepts.", "단위, 모드 또는 종류가 작업이 받아들이는 것이 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorTimeOutOfRange, "A time or a count of time units does not fit the range of its type.", "시간 또는 시간 단위의 수가 그 유형의 범위에 맞지 않습니다.")

// qwkvra/status/translators.h
QW_TRANSLATED_MESSAGE(kErrorCodePageConversion, "A text could not be converted from its code page.", "텍스트를 그 코드 페이지에서 변환할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorLanguageUnsupported, "The translator has no texts in the requested language.", "번역기에 요청한 언어의 텍스트가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorFlavourUnsupported, "The translator does not render texts for the requested interface.", "번역기가 요청한 인터페이스용 텍스트를 출력하지 않습니다.")

// qwkvra/status/version.h
QW_TRANSLATED_MESSAGE(kErrorVersionRangeEmpty, "A value lies outside the range it may take: a range of versions whose upper bound lies below its lower bound, a size above the largest allowed, or a sample rate that is negative or not a number.", "값이 가질 수 있는 범위를 벗어났습니다. 상한이 하한보다 낮은 버전 범위, 허용되는 최대보다 큰 크기, 또는 음수이거나 숫자가 아닌 샘플 속도입니다.")
QW_TRANSLATED_MESSAGE(kErrorVersionTooNew, "The caller needs a newer version of the library than the one installed.", "호출자가 설치된 것보다 새로운 버전의 라이브러리를 필요로 합니다.")
QW_TRANSLATED_MESSAGE(kErrorVersionTooOld, "The caller accepts only versions of the library older than the oldest one it is compatible with.", "호출자가 호환되는 가장 오래된 버전보다 더 오래된 버전의 라이브러리만 받아들입니다.")

// qwkvra/usages/accessories.h
QW_TRANSLATED_LABEL(kUsageAccessoryName, "Accessory", "액세서리")
QW_TRANSLATED_LABEL(kUsageConnector, "Connector", "커넥터")
QW_TRANSLATED_LABEL(kUsageTEDSInterfaceName, "TEDS interface", "TEDS 인터페이스")

// qwkvra/usages/channelCreation.h
QW_TRANSLATED_LABEL(kUsageFirstChannelOfTask, "Channel in the task", "태스크의 채널")
QW_TRANSLATED_LABEL(kUsageNameWithNumber, "Name", "이름")
QW_TRANSLATED_LABEL(kUsageChannelKind, "Type of channel", "채널 유형")
QW_TRANSLATED_LABEL(kUsageLargestNumber, "Largest number allowed", "허용되는 가장 큰 수")
QW_TRANSLATED_LABEL(kUsageReferenceDevice, "Device of the first channel", "첫 번째 채널의 장치")

// qwkvra/usages/classReaders.h
QW_TRANSLATED_LABEL(kUsageOwningChannel, "Channel the scale belongs to", "스케일이 속한 채널")
QW_TRANSLATED_LABEL(kUsageMissingLoadedChannel, "Missing channel", "찾을 수 없는 채널")
QW_TRANSLATED_LABEL(kUsageMissingTask, "Missing task", "찾을 수 없는 태스크")
QW_TRANSLATED_LABEL(kUsageMissingPhysicalChannel, "Missing physical channel", "찾을 수 없는 물리 채널")
QW_TRANSLATED_LABEL(kUsageMissingListedChannel, "Missing channel of the list", "목록에 있지만 찾을 수 없는 채널")
QW_TRANSLATED_LABEL(kUsageClassText, "Class", "클래스")

// qwkvra/usages/conditioning.h
QW_TRANSLATED_LABEL(kUsageModuleName, "Module", "모듈")
QW_TRANSLATED_LABEL(kUsageChassisAddress, "Chassis address", "섀시 주소")
QW_TRANSLATED_LABEL(kUsageChassisName, "Chassis", "섀시")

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
QW_TRANSLATED_LABEL(kUsageRangeAttribute, "Property", "프로퍼티")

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
QW_TRANSLATED_LABEL(kUsageNameLookedUp, "Name looked up", "조회한 이름")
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

// qwkvra/usages/switches.h
QW_TRANSLATED_LABEL(kUsageSwitchTopology, "Topology", "토폴로지")
QW_TRANSLATED_LABEL(kUsageCableName, "Cable", "케이블")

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
// qwkvra/status/modularChassis.h and qwkvra/usages/modularChassis.h
QW_TRANSLATED_MESSAGE(kErrorSlotTaken, "Another object of the configuration is stored in the same slot.", "구성의 다른 개체가 같은 슬롯에 저장되어 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorModuleSimulationDiffersFromChassis, "The module is simulated and its chassis is not, or the other way round.", "모듈은 시뮬레이션되고 섀시는 그렇지 않거나, 그 반대입니다.")
QW_TRANSLATED_MESSAGE(kErrorModuleSlotOutsideChassis, "The module's slot is not one of its chassis's slots.", "모듈의 슬롯이 해당 섀시의 슬롯이 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorModuleNotInChassisFamily, "The module does not belong to the family of modules that its chassis takes.", "모듈이 해당 섀시가 받는 모듈 제품군에 속하지 않습니다.")
QW_TRANSLATED_LABEL(kUsageModularModuleName, "Module", "모듈")
QW_TRANSLATED_LABEL(kUsageModuleUnderCheck, "Module checked", "검사한 모듈")
QW_TRANSLATED_LABEL(kUsageModularChassisName, "Chassis", "섀시")
QW_TRANSLATED_MESSAGE(kErrorLinkedModulesDifferInSimulation, "Two modules that a port link joins are not both simulated or both real.", "포트 링크로 연결된 두 모듈이 모두 시뮬레이션이거나 모두 실제가 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorPortLinkOfSelf, "The port is linked to itself.", "포트가 자기 자신에 연결되어 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorPortLinkNotToPortZero, "A port link joins port 0 of one module to a port other than 0 of another.", "포트 링크는 한 모듈의 포트 0을 다른 모듈의 0이 아닌 포트에 연결해야 합니다.")
QW_TRANSLATED_MESSAGE(kErrorPortLinkNotReturned, "The linked module's port does not link back to this port.", "연결된 모듈의 포트가 이 포트로 다시 연결되지 않습니다.")
QW_TRANSLATED_LABEL(kUsagePortLink, "Port link", "포트 링크")
QW_TRANSLATED_LABEL(kUsagePortCount, "Ports", "포트")
QW_TRANSLATED_LABEL(kUsagePortLinkCount, "Port links", "포트 링크 목록")
QW_TRANSLATED_MESSAGE(kErrorRealModuleInUnreadyChassis, "A real module that is present sits in a chassis that cannot take it yet.", "존재하는 실제 모듈이 아직 그것을 받을 수 없는 섀시에 있습니다.")
QW_TRANSLATED_MESSAGE(kErrorModuleNotInDiscoveredChassis, "The chassis that the system finds holds no module of this product type in that slot.", "시스템이 찾은 섀시의 해당 슬롯에 이 제품 유형의 모듈이 없습니다.")
// qwkvra/status/kdm.h
QW_TRANSLATED_MESSAGE(kErrorKDMConnectorCannotDigitize, "The device's connector cannot digitize a signal-conditioning carrier.", "디바이스의 커넥터는 신호 컨디셔닝 캐리어를 디지털화할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorKDMCarrierMissing, "No carrier bears the name that the module names.", "모듈이 지정한 이름의 캐리어가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorKDMSlotOutOfRange, "The slot is not one of the carrier's slots.", "이 슬롯은 캐리어의 슬롯이 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorKDMSlotRefusesModule, "The carrier's slot does not take a module of this kind.", "캐리어의 슬롯은 이 종류의 모듈을 받지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorKDMModuleSimulationDiffersFromCarrier, "The module's simulated setting differs from that of its carrier.", "모듈의 시뮬레이션 설정이 캐리어의 설정과 다릅니다.")
QW_TRANSLATED_MESSAGE(kErrorKDMSecondStageModuleNeedsNone, "The module in the second-stage slot cannot work there.", "둘째 단 슬롯의 모듈은 그곳에서 동작할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorKDMFirstStageNeedsSecondStage, "The module in the first-stage slot needs a module in its second-stage slot.", "첫째 단 슬롯의 모듈에는 해당 둘째 단 슬롯의 모듈이 필요합니다.")
QW_TRANSLATED_MESSAGE(kErrorKDMStagesDoNotPair, "The modules of the first-stage and second-stage slots cannot work together.", "첫째 단 슬롯과 둘째 단 슬롯의 모듈은 함께 동작할 수 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorKDMSecondStageNeedsFirstStage, "The module in the second-stage slot needs a module in its first-stage slot.", "둘째 단 슬롯의 모듈에는 해당 첫째 단 슬롯의 모듈이 필요합니다.")

// qwkvra/usages/kdm.h
QW_TRANSLATED_LABEL(kUsageKDMModuleName, "Module", "모듈")
QW_TRANSLATED_LABEL(kUsageKDMObjectName, "Name", "이름")

// qwkvra/status/terravox.h and qwkvra/usages/terravox.h
QW_TRANSLATED_MESSAGE(kErrorBankSimulationDiffersFromDevice, "The bank is simulated and its device is not, or the other way round.", "뱅크는 시뮬레이션되었지만 해당 장치는 그렇지 않거나, 그 반대입니다.")
QW_TRANSLATED_MESSAGE(kErrorBankClassNotOfDevice, "The bank's class is not the class that its device has at the bank's position.", "뱅크의 클래스가 해당 장치의 그 뱅크 위치에 있는 클래스가 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorBankNumberOutsideDevice, "The bank number is not one of its device's banks.", "뱅크 번호가 해당 장치의 뱅크 중 하나가 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorBankMissingOnFoundDevice, "The device was found by the system and has no such bank.", "장치가 시스템에서 발견되었으며 그러한 뱅크가 없습니다.")
QW_TRANSLATED_MESSAGE(kErrorBankNameNotFromDevice, "The bank's name is not its device's name followed by -Bank and the bank number.", "뱅크의 이름이 해당 장치의 이름 뒤에 -Bank와 뱅크 번호를 붙인 것이 아닙니다.")
QW_TRANSLATED_LABEL(kUsageBankName, "Bank", "뱅크")
// qwkvra/status/calibration.h
QW_TRANSLATED_MESSAGE(kErrorCalibrationCouplingInvalid, "The coupling is not one that this calibration step accepts.", "이 커플링은 이 교정 단계에서 허용되는 것이 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationKindInvalid, "The kind of adjustment is not one that this calibration step accepts.", "이 조정 종류는 이 교정 단계에서 허용되는 것이 아닙니다.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationPasswordRefused, "The external calibration password is not correct.", "외부 교정 암호가 올바르지 않습니다.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationStorageOutOfOrder, "The calibration storage was used out of order.", "교정 저장소가 잘못된 순서로 사용되었습니다.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationNoSession, "The calibration step needs an open calibration session on the device.", "이 교정 단계에는 장치에 열린 교정 세션이 필요합니다.")
QW_TRANSLATED_MESSAGE(kErrorCalibrationValueCountMismatch, "The number of values differs from the number of physical channels.", "값의 개수가 물리 채널의 개수와 다릅니다.")
QW_TRANSLATED_LABEL(kUsagePhysicalChannelCount, "Number of physical channels", "물리 채널 개수")
QW_TRANSLATED_LABEL(kUsageValueCount, "Number of values", "값 개수")

// clang-format on
