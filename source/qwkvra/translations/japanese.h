// The Japanese texts of the reports. A row names the constant of the English row, the English text that it
// translates, and the translation, which keeps every placeholder and value marker of the English. No
// include guard: qwkvra/translations.cpp includes it as data.

// clang-format off

// qwkvra/status/accessories.h
QW_TRANSLATED_MESSAGE(kErrorTedsMalformed, "The TEDS data is malformed or ends before one of its fields.", "TEDS データの形式が正しくないか、フィールドの途中で終わっています。")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsFileUnreadable, "The virtual TEDS file cannot be opened.", "仮想 TEDS ファイルを開けません。")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsTemplatesInvalid, "The templates of the virtual TEDS file cannot be read.", "仮想 TEDS ファイルのテンプレートを読み取れません。")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsPathEmpty, "No virtual TEDS file was named.", "仮想 TEDS ファイルが指定されていません。")
QW_TRANSLATED_MESSAGE(kErrorVirtualTedsNotSupported, "The device does not support virtual TEDS on its channels.", "デバイスはそのチャンネルで仮想 TEDS をサポートしていません。")
QW_TRANSLATED_MESSAGE(kErrorConnectorOutOfRange, "The device has no accessory connector of that number.", "デバイスにはその番号のアクセサリコネクタがありません。")
QW_TRANSLATED_MESSAGE(kErrorAccessoryConnectorTaken, "Another accessory is plugged into the same connector of the device.", "デバイスの同じコネクタに別のアクセサリが接続されています。")
QW_TRANSLATED_MESSAGE(kErrorAccessorySettingUnsupported, "The accessory's class does not support one of its settings.", "アクセサリのクラスはその設定の一つをサポートしていません。")
QW_TRANSLATED_MESSAGE(kErrorTEDSCommunicationUnsupported, "The device cannot read TEDS through that connector.", "デバイスはそのコネクタを通して TEDS を読み取れません。")
QW_TRANSLATED_MESSAGE(kErrorTEDSInterfaceTooManyChannels, "The TEDS interface lists more channels than its class serves.", "TEDS インタフェースがそのクラスで扱える数より多くのチャンネルを挙げています。")
QW_TRANSLATED_MESSAGE(kErrorTEDSChannelServedTwice, "Another TEDS interface already serves the channel.", "別の TEDS インタフェースがすでにそのチャンネルを扱っています。")
QW_TRANSLATED_MESSAGE(kErrorTEDSInterfaceAddressOutOfRange, "The address of the TEDS interface lies outside 0 to 23.", "TEDS インタフェースのアドレスが 0 から 23 の範囲外です。")
QW_TRANSLATED_MESSAGE(kErrorBootLoaderNumberInUse, "Another boot loader of the destination has this identification number.", "接続先の別のブートローダがこの識別番号を持っています。")

// qwkvra/status/attributeAccess.h
QW_TRANSLATED_MESSAGE(kErrorSeveralDevicesForOneAttribute, "The request names more than one device, or the device named has several objects of this attribute; name exactly one.", "要求が複数のデバイスを指定しているか、指定されたデバイスにこの属性のオブジェクトが複数あります。一つだけ指定してください。")
QW_TRANSLATED_MESSAGE(kErrorNoSingleDeviceAttribute, "No device was named and the task does not have exactly one object of this attribute; name the device.", "デバイスが指定されておらず、タスクにはこの属性のオブジェクトがちょうど一つではありません。デバイスを指定してください。")
QW_TRANSLATED_MESSAGE(kErrorNoSingleChannelAttribute, "No channel was named and the task does not have exactly one object of this attribute; name the channel.", "チャンネルが指定されておらず、タスクにはこの属性のオブジェクトがちょうど一つではありません。チャンネルを指定してください。")
QW_TRANSLATED_MESSAGE(kErrorSeveralChannelsForOneAttribute, "The request names more than one channel, or the channel named has several objects of this attribute; name exactly one.", "要求が複数のチャンネルを指定しているか、指定されたチャンネルにこの属性のオブジェクトが複数あります。一つだけ指定してください。")
QW_TRANSLATED_MESSAGE(kErrorNamedChannelsDisagree, "The channels named have different values for this attribute; ask for one channel at a time.", "指定されたチャンネルの間でこの属性の値が異なります。チャンネルを一つずつ問い合わせてください。")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelsDisagree, "The channels of the task have different values for this attribute; ask for one channel at a time.", "タスクのチャンネルの間でこの属性の値が異なります。チャンネルを一つずつ問い合わせてください。")
QW_TRANSLATED_MESSAGE(kErrorChannelPartsDisagree, "The parts of the channel named have different values for this attribute.", "指定されたチャンネルの各部分の間でこの属性の値が異なります。")
QW_TRANSLATED_MESSAGE(kErrorMasterDevicesDisagree, "The devices of the task have different values for this attribute; ask for one device at a time.", "タスクのデバイスの間でこの属性の値が異なります。デバイスを一つずつ問い合わせてください。")
QW_TRANSLATED_MESSAGE(kErrorSoftwareTriggerUnknown, "The software trigger is not one that a task can be sent.", "このソフトウェアトリガはタスクに送れるものではありません。")
QW_TRANSLATED_MESSAGE(kErrorSoftwareTriggerNotSupported, "The device does not support this software trigger.", "デバイスはこのソフトウェアトリガをサポートしていません。")
QW_TRANSLATED_MESSAGE(kErrorSignalNotExportable, "The signal is not one that a task can export.", "この信号はタスクがエクスポートできるものではありません。")
QW_TRANSLATED_MESSAGE(kErrorSignalExportNotSupported, "The devices of the task cannot export this signal.", "タスクのデバイスはこの信号をエクスポートできません。")
QW_TRANSLATED_MESSAGE(kErrorTaskNotSingleChannel, "No channel was named and the task does not have exactly one channel; name the channel.", "チャンネルが指定されておらず、タスクのチャンネルがちょうど一つではありません。チャンネルを指定してください。")
QW_TRANSLATED_MESSAGE(kErrorSeveralChannelsNamed, "The request names more than one channel; name exactly one.", "要求が複数のチャンネルを指定しています。一つだけ指定してください。")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelsNotCommitted, "The physical channels of a channel can be changed only while the task is committed.", "チャンネルの物理チャンネルは、タスクがコミットされている間にしか変更できません。")
QW_TRANSLATED_MESSAGE(kErrorProjectChannelNotFound, "The project holds no channel of that name.", "プロジェクトにはその名前のチャンネルがありません。")
QW_TRANSLATED_MESSAGE(kErrorProjectChannelWithoutDataType, "The measurement of the project channel has no data type that a project can store.", "プロジェクトチャンネルの測定には、プロジェクトが保存できるデータ型がありません。")
QW_TRANSLATED_MESSAGE(kErrorChannelHasNoDataSheet, "The physical channel has no sensor data sheet (TEDS).", "物理チャンネルにはセンサのデータシート (TEDS) がありません。")

// qwkvra/status/attributes.h
QW_TRANSLATED_MESSAGE(kErrorAttributeChangedWhileRunning, "The attribute cannot be changed while the task is running.", "タスクの実行中は属性を変更できません。")
QW_TRANSLATED_MESSAGE(kErrorAttributeNotRetrievable, "The value of the attribute can be read back only while the task holds its resources and is not being verified.", "属性の値は、タスクがリソースを確保していて検証中でないときにしか読み戻せません。")

// qwkvra/status/broker.h
QW_TRANSLATED_MESSAGE(kErrorObjectsNestedTooDeeply, "The objects in the data are nested more deeply than a reader accepts.", "データ内のオブジェクトの入れ子が、リーダが受け付ける深さを超えています。")
QW_TRANSLATED_MESSAGE(kErrorListenerNameTaken, "A socket listener of that name is already registered.", "その名前のソケットリスナはすでに登録されています。")
QW_TRANSLATED_MESSAGE(kErrorListenerNotFound, "No socket listener of that name is registered.", "その名前のソケットリスナは登録されていません。")
QW_TRANSLATED_MESSAGE(kErrorHostUnreachable, "The remote-call server of that host cannot be reached.", "そのホストのリモート呼び出しサーバに接続できません。")

// qwkvra/status/channelCreation.h
QW_TRANSLATED_MESSAGE(kErrorNoPhysicalChannels, "The physical channel string names no channel.", "物理チャンネル文字列がチャンネルを一つも指定していません。")
QW_TRANSLATED_MESSAGE(kErrorPortWithoutLines, "One channel per line was asked for, but the physical channel names a whole port. Name its lines, as in port0/line0:7.", "ラインごとに一つのチャンネルが要求されましたが、物理チャンネルがポート全体を指定しています。port0/line0:7 のようにラインを指定してください。")
QW_TRANSLATED_MESSAGE(kErrorChannelTypeNotSet, "The channel type could not be set on the new channel.", "新しいチャンネルにチャンネルタイプを設定できませんでした。")
QW_TRANSLATED_MESSAGE(kErrorInputMeasurementTypeNotSet, "The measurement type could not be set on the new input channel.", "新しい入力チャンネルに測定タイプを設定できませんでした。")
QW_TRANSLATED_MESSAGE(kErrorOutputTypeNotSet, "The output type could not be set on the new output channel.", "新しい出力チャンネルに出力タイプを設定できませんでした。")
QW_TRANSLATED_MESSAGE(kErrorLineGroupingInvalid, "The line grouping is neither one channel per line nor one channel for all lines.", "ラインのグループ化が、ラインごとに一つのチャンネルでも、全ラインで一つのチャンネルでもありません。")
QW_TRANSLATED_MESSAGE(kErrorChannelTypeMismatch, "The task already holds channels of another type. A task holds channels of one type only.", "タスクにはすでに別のタイプのチャンネルがあります。一つのタスクには一つのタイプのチャンネルしか入れられません。")
QW_TRANSLATED_MESSAGE(kErrorTrailingNumberTooLarge, "The number at the end of the name is too large.", "名前の末尾の数が大きすぎます。")
QW_TRANSLATED_MESSAGE(kErrorChannelStringEmpty, "A channel string expands to no channel.", "チャンネル文字列を展開してもチャンネルが一つもありません。")
QW_TRANSLATED_MESSAGE(kErrorMoreThanOnePhysicalChannel, "The string names more than one physical channel where one is required.", "物理チャンネルが一つだけ必要なところで、文字列が複数の物理チャンネルを指定しています。")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelWithoutTEDS, "The physical channel cannot carry a sensor data sheet.", "この物理チャンネルはセンサのデータシートを持てません。")
QW_TRANSLATED_MESSAGE(kErrorNoRosetteMeasurementType, "No rosette measurement type was requested; a strain rosette needs at least one.", "ロゼット測定タイプが要求されていません。ひずみロゼットには少なくとも一つ必要です。")
QW_TRANSLATED_MESSAGE(kErrorChannelsOnSeveralDevices, "The channels lie on more than one device; they must all be on one device.", "チャンネルが複数のデバイスにまたがっています。すべて一つのデバイス上になければなりません。")

// qwkvra/status/classAccessors.h
QW_TRANSLATED_MESSAGE(kErrorLoadedChannelUnnamed, "The channel depends on another channel but does not name it.", "チャンネルは別のチャンネルに依存していますが、そのチャンネルを指定していません。")
QW_TRANSLATED_MESSAGE(kErrorExpertChannelKindMissing, "The channel names the channels it depends on but not what kind of dependency it is.", "チャンネルは依存するチャンネルを指定していますが、依存の種類を指定していません。")
QW_TRANSLATED_MESSAGE(kErrorTwoDependenciesExpected, "This kind of channel depends on exactly two other channels.", "この種類のチャンネルは、ちょうど二つの他のチャンネルに依存します。")
QW_TRANSLATED_MESSAGE(kErrorThreeDependenciesExpected, "This kind of channel depends on exactly three other channels.", "この種類のチャンネルは、ちょうど三つの他のチャンネルに依存します。")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelCannotBeLocked, "A channel of a task cannot be locked on its own; lock the task instead.", "タスクのチャンネルを単独でロックすることはできません。代わりにタスクをロックしてください。")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelCannotBeProtected, "A channel of a task cannot be protected against deletion on its own; protect the task instead.", "タスクのチャンネルを単独で削除から保護することはできません。代わりにタスクを保護してください。")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelGlobalOnlySetting, "The setting is only for global channels, not for a channel of a task.", "この設定はグローバルチャンネル専用で、タスクのチャンネルには使えません。")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelAuthor, "A channel of a task has no author of its own; the task's author applies.", "タスクのチャンネルには独自の作成者がありません。タスクの作成者が適用されます。")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelGlobalOnlySetting8979, "This setting is only for global channels, not for a channel of a task.", "この設定はグローバルチャンネル専用で、タスクのチャンネルには使えません。")

// qwkvra/status/classReaders.h
QW_TRANSLATED_MESSAGE(kErrorDeviceNotPresentOnDiscoverableBus, "The device is configured but not present, although the system finds devices of its bus by itself.", "このバスのデバイスはシステムが自動的に検出するにもかかわらず、デバイスは構成されていますが存在しません。")
QW_TRANSLATED_MESSAGE(kErrorTableScaleListLengths, "The scaled values and the raw values of the table scale differ in number.", "テーブルスケールのスケール済みの値と生の値の個数が異なります。")
QW_TRANSLATED_MESSAGE(kErrorForwardCoefficientsEmpty, "The polynomial scale has no forward coefficients.", "多項式スケールに順方向の係数がありません。")
QW_TRANSLATED_MESSAGE(kErrorReverseCoefficientsEmpty, "The polynomial scale has no reverse coefficients.", "多項式スケールに逆方向の係数がありません。")
QW_TRANSLATED_MESSAGE(kErrorSettingNamesForeignChannel, "A task setting names a channel of the task that the task does not hold.", "タスクの設定が、タスクに含まれていないタスクのチャンネルを指定しています。")
QW_TRANSLATED_MESSAGE(kErrorRequiredAttributeMissing, "The stored object lacks an attribute that it needs.", "保存されたオブジェクトに、必要な属性がありません。")
QW_TRANSLATED_MESSAGE(kErrorProductTypeAndNumberDisagree, "The product type and the product number of the device name different classes.", "デバイスの製品タイプと製品番号が異なるクラスを示しています。")
QW_TRANSLATED_MESSAGE(kErrorProductTypeUnknown, "No device class of the destination has this product type, or the stored class is not the one it names.", "保存先のデバイスクラスにこの製品タイプを持つものがないか、保存されたクラスが製品タイプの示すクラスではありません。")
QW_TRANSLATED_MESSAGE(kErrorProductNumberUnknown, "No device class of the destination has this product number.", "保存先のデバイスクラスにこの製品番号を持つものがありません。")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelListMissing, "The task has no channel list.", "タスクにチャンネルリストがありません。")
QW_TRANSLATED_MESSAGE(kErrorChannelOfAnotherTask, "The task lists a channel that belongs to another task.", "タスクが、別のタスクに属するチャンネルをリストに含めています。")
QW_TRANSLATED_MESSAGE(kErrorChannelTaskMissing, "The task that the channel belongs to is not stored.", "チャンネルが属するタスクが保存されていません。")
QW_TRANSLATED_MESSAGE(kErrorChannelListedTwice, "The task's channel list holds a channel twice.", "タスクのチャンネルリストに同じチャンネルが二回含まれています。")
QW_TRANSLATED_MESSAGE(kErrorSecondListNamesTwice, "The task's second channel list holds a channel twice.", "タスクの二番目のチャンネルリストに同じチャンネルが二回含まれています。")
QW_TRANSLATED_MESSAGE(kErrorChannelListEmpty, "The task's channel list is empty.", "タスクのチャンネルリストが空です。")
QW_TRANSLATED_MESSAGE(kErrorSecondListNotPartOfChannels, "The task's second channel list is not a proper part of its channel list.", "タスクの二番目のチャンネルリストが、チャンネルリストの真部分集合になっていません。")
QW_TRANSLATED_MESSAGE(kErrorIVISimulationNotAllowed, "The device's class does not allow instrument-driver simulation.", "デバイスのクラスは計測器ドライバによるシミュレーションを許していません。")
QW_TRANSLATED_MESSAGE(kErrorClassNotSupportedOnPlatform, "The device's class is not supported on the platform of the storage.", "デバイスのクラスは、ストレージのプラットフォームではサポートされていません。")
QW_TRANSLATED_MESSAGE(kErrorChannelNotListedByTask, "The task that the channel belongs to does not list it.", "チャンネルが属するタスクのリストに、そのチャンネルが含まれていません。")
QW_TRANSLATED_MESSAGE(kErrorReferencedObjectsMissing, "Objects that the stored object names are not stored.", "保存されたオブジェクトが指定するオブジェクトが保存されていません。")
QW_TRANSLATED_MESSAGE(kErrorNetworkNameInUse, "Another device of the same class has this network name.", "同じクラスの別のデバイスがこのネットワーク名を使っています。")
QW_TRANSLATED_MESSAGE(kErrorNetworkAddressInUse, "Another device of the same class has this network address.", "同じクラスの別のデバイスがこのネットワークアドレスを使っています。")
QW_TRANSLATED_MESSAGE(kErrorNetworkIdentifierInUse, "Another device of the same class has this network identifier.", "同じクラスの別のデバイスがこのネットワーク識別子を使っています。")
QW_TRANSLATED_MESSAGE(kErrorBothSimulations, "A device cannot be simulated both by the driver and by the instrument driver.", "デバイスをドライバと計測器ドライバの両方でシミュレートすることはできません。")
QW_TRANSLATED_MESSAGE(kErrorDeviceIdentifierInUse, "Another device of the destination has this identifier.", "保存先の別のデバイスがこの識別子を使っています。")

// qwkvra/status/conditioning.h
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorAddressInUse, "Another chassis or interface already uses this address on the same communicating device.", "同じ通信デバイス上で、別のシャーシまたはインタフェースがこのアドレスをすでに使用しています。")
QW_TRANSLATED_MESSAGE(kErrorLMBRSlotOutOfRange, "The slot is not one of the chassis's slots.", "このスロットはシャーシのスロットではありません。")
QW_TRANSLATED_MESSAGE(kErrorLMBRChannelOffsetWithoutParallelMode, "A cabled channel offset is given for a module that is not digitized in parallel.", "並列でデジタル化されないモジュールに、ケーブル接続チャンネルのオフセットが指定されています。")
QW_TRANSLATED_MESSAGE(kErrorLMBRModuleSimulationDiffersFromChassis, "The module's simulated setting differs from that of its chassis.", "モジュールのシミュレーション設定がシャーシの設定と異なります。")
QW_TRANSLATED_MESSAGE(kErrorLMBRSystemStorageRefusesDigitizingModule, "A digitizing module cannot be copied into the system configuration.", "デジタル化モジュールはシステム構成にコピーできません。")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorOnWrongBus, "The communicating device is not on a bus that this communication mode can use.", "通信デバイスが、この通信モードで使用できるバス上にありません。")
QW_TRANSLATED_MESSAGE(kErrorLMBRChassisAddressTooHigh, "The chassis address is above the highest address allowed.", "シャーシアドレスが許可される最大アドレスを超えています。")
QW_TRANSLATED_MESSAGE(kErrorSimulationDiffersFromRelative, "The object's simulated setting differs from that of an object that it communicates through, is cabled to or joins.", "オブジェクトのシミュレーション設定が、通信経路となるオブジェクト、ケーブル接続先のオブジェクト、または接続するオブジェクトの設定と異なります。")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommModeUnsupported, "The chassis does not support this communication mode.", "シャーシはこの通信モードをサポートしていません。")
QW_TRANSLATED_MESSAGE(kErrorLMBRDigitizerCannotDigitizeOffset, "The digitizing device cannot digitize the module at this cabled channel offset.", "デジタル化デバイスは、このケーブル接続チャンネルのオフセットではモジュールをデジタル化できません。")
QW_TRANSLATED_MESSAGE(kErrorLMBRDigitizerCannotMultiplex, "The digitizing device cannot digitize the module in multiplexed mode.", "デジタル化デバイスは、多重化モードでモジュールをデジタル化できません。")
QW_TRANSLATED_MESSAGE(kErrorLMBRDigitizationUnsupported, "The module cannot be digitized this way or by this digitizer.", "モジュールはこの方法またはこのデジタイザではデジタル化できません。")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicationSlotNeedsOffsetZero, "A module in the communication slot, digitized by the communicating device, needs the first cabled channel offset.", "通信スロットにあり通信デバイスでデジタル化されるモジュールには、最初のケーブル接続チャンネルのオフセットが必要です。")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorUnsupported, "The communicating device cannot drive a signal-conditioning chassis.", "通信デバイスは信号調節シャーシを駆動できません。")
QW_TRANSLATED_MESSAGE(kErrorLMBRChassisWithoutModules, "The chassis holds no module that can carry its communication.", "シャーシに、その通信を担えるモジュールがありません。")
QW_TRANSLATED_MESSAGE(kErrorLMBRCommunicatorNotPresent, "The communicating device is configured but not present.", "通信デバイスは構成されていますが、存在しません。")

// qwkvra/status/conversions.h
QW_TRANSLATED_MESSAGE(kErrorConversionToNarrow, "A text could not be converted to the narrow code page.", "テキストをナローコードページに変換できませんでした。")
QW_TRANSLATED_MESSAGE(kErrorConversionToWide, "A text could not be converted to wide characters.", "テキストをワイド文字に変換できませんでした。")

// qwkvra/status/deviceClients.h
QW_TRANSLATED_MESSAGE(kErrorDriverNotInstalled, "The driver software of the device is not installed.", "デバイスのドライバソフトウェアがインストールされていません。")
QW_TRANSLATED_MESSAGE(kErrorNoCalibrationInterface, "The device does not support the requested calibration operation.", "デバイスは要求された校正操作をサポートしていません。")
QW_TRANSLATED_MESSAGE(kErrorNoDriverClient, "The device has no driver client: its driver offers no device-level operations.", "デバイスにはドライバクライアントがありません。そのドライバはデバイスレベルの操作を提供していません。")
QW_TRANSLATED_MESSAGE(kWarningNetworkDeviceAlreadyStored, "The network device is in the configuration already; its stored name is returned.", "ネットワークデバイスはすでに構成内にあります。保存されている名前を返します。")
QW_TRANSLATED_MESSAGE(kErrorObjectNotInStore, "The configuration store holds no object of that GUID.", "構成ストアにはその GUID のオブジェクトがありません。")
QW_TRANSLATED_MESSAGE(kErrorNoClassForProductNumber, "No device class has the product number that the network device reports.", "ネットワークデバイスが報告する製品番号を持つデバイスクラスがありません。")

// qwkvra/status/deviceTasks.h
QW_TRANSLATED_MESSAGE(kErrorDeviceNotInTask, "The device is not one of the task's devices.", "このデバイスはタスクのデバイスではありません。")
QW_TRANSLATED_MESSAGE(kErrorDeviceAlreadyInTask, "A device of that name is already in the task.", "その名前のデバイスはすでにタスクにあります。")

// qwkvra/status/devices.h
QW_TRANSLATED_MESSAGE(kErrorDeviceAttributeMissing, "The device holds no usable value for the requested attribute.", "デバイスには、要求された属性の使える値がありません。")
QW_TRANSLATED_MESSAGE(kWarningDeviceNotFound, "No device with the requested identity was found.", "要求された識別情報を持つデバイスが見つかりませんでした。")

// qwkvra/status/driverServices.h
QW_TRANSLATED_MESSAGE(kErrorDeviceIdentifierNotFound, "No device with that identifier is known to the driver services.", "ドライバサービスは、その識別子を持つデバイスを認識していません。")

// qwkvra/status/errorText.h
QW_TRANSLATED_MESSAGE(kErrorMemoryFull, "The memory for a text or a record ran out.", "テキストまたはレコード用のメモリが不足しました。")
QW_TRANSLATED_MESSAGE(kErrorInvalidParameter, "A parameter passed to a support function is not valid.", "サポート関数に渡されたパラメータが無効です。")
QW_TRANSLATED_MESSAGE(kErrorResourceNotFound, "A folder, file, registry value or entry point that the operation needs was not found.", "操作に必要なフォルダ、ファイル、レジストリ値またはエントリポイントが見つかりませんでした。")
QW_TRANSLATED_MESSAGE(kErrorUnsupportedFormat, "The text is not in a format that the conversion supports.", "テキストが、変換がサポートする形式ではありません。")

// qwkvra/status/events.h
QW_TRANSLATED_MESSAGE(kErrorEventSampleIntervalZero, "The number of samples between two every-N-samples events must be greater than zero.", "N サンプルごとのイベント間のサンプル数はゼロより大きくなければなりません。")
QW_TRANSLATED_MESSAGE(kErrorSignalEventOnDevices, "The devices of the task already carry a signal event; the new registration replaced it on them.", "タスクのデバイスにはすでに信号イベントがあります。新しい登録によって、それらのデバイス上の信号イベントが置き換えられました。")
QW_TRANSLATED_MESSAGE(kErrorSignalEventRegistered, "A signal event is already registered for the task; unregister it first.", "タスクにはすでに信号イベントが登録されています。先に登録を解除してください。")
QW_TRANSLATED_MESSAGE(kErrorDoneEventRegistered, "A done event is already registered for the task; unregister it first.", "タスクにはすでに完了イベントが登録されています。先に登録を解除してください。")
QW_TRANSLATED_MESSAGE(kErrorAcquiredSamplesEventRegistered, "An every-N-samples-acquired event is already registered for the task; unregister it first.", "タスクにはすでに N サンプル集録ごとのイベントが登録されています。先に登録を解除してください。")
QW_TRANSLATED_MESSAGE(kErrorTransferredSamplesEventRegistered, "An every-N-samples-transferred event is already registered for the task; unregister it first.", "タスクにはすでに N サンプル転送ごとのイベントが登録されています。先に登録を解除してください。")
QW_TRANSLATED_MESSAGE(kErrorTransferredSamplesEventUnsupported, "The devices of the task cannot report every N samples transferred from the buffer.", "タスクのデバイスは、バッファから N サンプル転送されるごとの通知ができません。")
QW_TRANSLATED_MESSAGE(kErrorAcquiredSamplesEventUnsupported, "The devices of the task cannot report every N samples acquired into the buffer.", "タスクのデバイスは、バッファに N サンプル集録されるごとの通知ができません。")
QW_TRANSLATED_MESSAGE(kErrorSignalEventUnsupported, "The devices of the task cannot report signal events.", "タスクのデバイスは信号イベントを通知できません。")
QW_TRANSLATED_MESSAGE(kErrorSignalEventSignalRefused, "The devices of the task cannot report this signal as an event.", "タスクのデバイスはこの信号をイベントとして通知できません。")

// qwkvra/status/files.h
QW_TRANSLATED_MESSAGE(kErrorPathOrPositionNotAccepted, "The value is not one the operation accepts: a folder that is not an absolute path (it begins neither with a drive letter nor with a single slash), or a read position setting that the buffered input does not know.", "値が操作の受け付けるものではありません。絶対パスでないフォルダ（ドライブ文字でも単一のスラッシュでも始まっていない）か、バッファ付き入力が認識しない読み取り位置の設定です。")
QW_TRANSLATED_MESSAGE(kErrorFileOrValueUnavailable, "A file, folder or registry value could not be found, opened or read.", "ファイル、フォルダまたはレジストリ値を見つけること、開くこと、または読み取ることができませんでした。")
QW_TRANSLATED_MESSAGE(kErrorFileWrittenShort, "A file could not be written completely.", "ファイルを最後まで書き込めませんでした。")
QW_TRANSLATED_MESSAGE(kErrorNoErrorText, "No error text is known for this status code.", "このステータスコードに対応するエラーテキストがありません。")
QW_TRANSLATED_MESSAGE(kErrorErrorTextFileDamaged, "An error-text file could not be opened or is damaged.", "エラーテキストファイルを開けないか、ファイルが破損しています。")
QW_TRANSLATED_MESSAGE(kErrorBigEndianText, "The text file's encoding is not supported: big-endian texts can be neither read nor written.", "テキストファイルのエンコーディングはサポートされていません。ビッグエンディアンのテキストは読むことも書くこともできません。")

// qwkvra/status/fit.h
QW_TRANSLATED_MESSAGE(kErrorFitNoMemory, "The scratch storage of a numerical computation cannot be allocated.", "数値計算の作業領域を割り当てられません。")
QW_TRANSLATED_MESSAGE(kErrorFitSizeTooSmall, "A size or count of a numerical computation is below 1.", "数値計算のサイズまたは個数が 1 未満です。")
QW_TRANSLATED_MESSAGE(kErrorFitNegativeDimension, "A matrix product was given a negative dimension.", "行列積に負の次元が与えられました。")
QW_TRANSLATED_MESSAGE(kErrorFitNoCoefficients, "A fit must solve for at least one coefficient.", "フィットでは少なくとも一つの係数を求めなければなりません。")
QW_TRANSLATED_MESSAGE(kErrorFitTooFewPoints, "There are too few points for the number of coefficients to fit.", "フィットする係数の数に対して点が少なすぎます。")
QW_TRANSLATED_MESSAGE(kErrorFitSingular, "The matrix is singular: a triangular factor has a zero on its diagonal.", "行列が特異です。三角因子の対角にゼロがあります。")
QW_TRANSLATED_MESSAGE(kErrorFitPointCountTooLarge, "The number of points is too large for a fit.", "フィットするには点の数が多すぎます。")
QW_TRANSLATED_MESSAGE(kErrorFitUnknownMode, "The algorithm or mode code is not one of the known codes.", "アルゴリズムまたはモードのコードが既知のコードではありません。")
QW_TRANSLATED_MESSAGE(kErrorFitNoConvergence, "The singular value decomposition did not converge.", "特異値分解が収束しませんでした。")
QW_TRANSLATED_MESSAGE(kErrorFitInvalidValues, "The data holds infinite, NaN or extreme values.", "データに無限大、NaN または極端な値が含まれています。")
QW_TRANSLATED_MESSAGE(kErrorFitNotPositiveDefinite, "The matrix is not positive definite or is ill-conditioned.", "行列が正定値でないか、悪条件です。")
QW_TRANSLATED_MESSAGE(kErrorFitNegativeCount, "The polynomial order or the number of fixed coefficients is negative.", "多項式の次数または固定係数の数が負です。")
QW_TRANSLATED_MESSAGE(kErrorFitNaNInData, "The data of a median holds NaN.", "中央値のデータに NaN が含まれています。")
QW_TRANSLATED_MESSAGE(kErrorFitRobustFailed, "The robust fit failed: its residual is invalid or too many points lost their weight.", "ロバストフィットに失敗しました。残差が無効であるか、重みを失った点が多すぎます。")
QW_TRANSLATED_MESSAGE(kWarningFitZeroPivot, "A column of the LU factorisation had no nonzero pivot.", "LU 分解のある列にゼロでないピボットがありませんでした。")
QW_TRANSLATED_MESSAGE(kWarningFitOrderLimited, "Only the powers up to 25 are fitted; the higher coefficients are 0.", "フィットするのは 25 乗までです。それより高次の係数は 0 です。")

// qwkvra/status/general.h
QW_TRANSLATED_MESSAGE(kErrorMissingObject, "An object that the operation needs is missing.", "操作に必要なオブジェクトがありません。")
QW_TRANSLATED_MESSAGE(kErrorInvalidArgument, "An argument or a stored value is not valid for this operation.", "引数または保存された値が、この操作には無効です。")
QW_TRANSLATED_MESSAGE(kErrorUnsupported, "The requested kind of operation or value is not supported.", "要求された種類の操作または値はサポートされていません。")
QW_TRANSLATED_MESSAGE(kErrorOutOfMemory, "There is not enough memory to complete the operation.", "操作を完了するためのメモリが足りません。")
QW_TRANSLATED_MESSAGE(kErrorClassNotFound, "No class of the requested name is registered.", "要求された名前のクラスは登録されていません。")
QW_TRANSLATED_MESSAGE(kErrorAbstractClass, "The class is abstract: it has no objects to create or delete.", "このクラスは抽象クラスです。作成または削除するオブジェクトがありません。")
QW_TRANSLATED_MESSAGE(kErrorWrongClass, "The object is not of the requested class.", "オブジェクトは要求されたクラスのものではありません。")
QW_TRANSLATED_MESSAGE(kWarningEndOfData, "The end of the data, or of the room for it, was reached.", "データの終わり、またはデータ用の領域の終わりに達しました。")

// qwkvra/status/humanReadable.h
QW_TRANSLATED_MESSAGE(kErrorIniFileNotWritable, "The configuration file could not be created or replaced.", "構成ファイルを作成または置き換えできませんでした。")
QW_TRANSLATED_MESSAGE(kErrorIniFileReadFailed, "The configuration file could not be read completely.", "構成ファイルを最後まで読み取れませんでした。")
QW_TRANSLATED_MESSAGE(kErrorTextEncodingNotSupported, "The text encoding of the configuration is not supported.", "構成のテキストエンコーディングはサポートされていません。")
QW_TRANSLATED_MESSAGE(kErrorTimeTextMalformed, "The text does not hold a time of the form year-month-dayThour:minute:secondZ UTC.", "テキストに 年-月-日T時:分:秒Z UTC の形式の時刻がありません。")
QW_TRANSLATED_MESSAGE(kErrorTimeTextNotACalendarTime, "The time in the text is not a valid calendar time.", "テキスト内の時刻は有効な暦時刻ではありません。")
QW_TRANSLATED_MESSAGE(kErrorAttributeNamedTwice, "The object names the same attribute twice.", "オブジェクトが同じ属性を二回指定しています。")
QW_TRANSLATED_MESSAGE(kErrorObjectUnreadableWhileCollected, "A stored object could not be read completely while the configuration was saved.", "構成の保存中に、保存されたオブジェクトを最後まで読み取れませんでした。")
QW_TRANSLATED_MESSAGE(kErrorConfigurationLineMalformed, "A line of the configuration is neither a section, a key nor a comment.", "構成の行が、セクションでもキーでもコメントでもありません。")
QW_TRANSLATED_MESSAGE(kErrorConfigurationVersionMissing, "The configuration has no header with its major and minor version.", "構成に、メジャーバージョンとマイナーバージョンを示すヘッダがありません。")
QW_TRANSLATED_MESSAGE(kErrorTableRowBeforeClassTable, "A row of values stands before the first table of objects.", "値の行が、オブジェクトの最初のテーブルより前にあります。")
QW_TRANSLATED_MESSAGE(kErrorTableCellWithoutColumn, "A value stands in a column that has no name.", "名前のない列に値があります。")
QW_TRANSLATED_MESSAGE(kErrorTableMarkerUnknown, "The table marker names no kind of stored object.", "テーブルマーカが、保存されたオブジェクトのどの種類も示していません。")
QW_TRANSLATED_MESSAGE(kErrorTableCellEscapeInvalid, "A backslash in the cell starts no known escape sequence.", "セル内のバックスラッシュが既知のエスケープシーケンスを始めていません。")
QW_TRANSLATED_MESSAGE(kErrorSectionNameMalformed, "The section name is not a type word, a blank and an object name.", "セクション名が、型の語、空白、オブジェクト名の形になっていません。")
QW_TRANSLATED_MESSAGE(kErrorTypeWordUnknown, "The type word names no kind of stored object.", "型の語が、保存されたオブジェクトのどの種類も示していません。")
QW_TRANSLATED_MESSAGE(kErrorAttributeTypeNotConvertible, "The value is not of the type that is needed here: an attribute type that cannot be written as text, or a custom channel property that already holds a value of another kind.", "値がここで必要な型ではありません。テキストとして書けない属性の型か、すでに別の種類の値を持つカスタムチャンネルプロパティです。")
QW_TRANSLATED_MESSAGE(kErrorEnumerationValueWithoutText, "The value of the enumerated attribute has no text.", "列挙型属性の値にテキストがありません。")
QW_TRANSLATED_MESSAGE(kWarningObjectUnreadableWhileCollected, "A stored object was read only in part.", "保存されたオブジェクトは一部しか読み取れませんでした。")
QW_TRANSLATED_MESSAGE(kWarningEnumerationValueWrittenInvalid, "An enumerated value without text was written as <INVALID>.", "テキストのない列挙値が <INVALID> として書き込まれました。")

// qwkvra/status/lists.h
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelsOnSeveralDevices, "The physical channels lie on more than one device; they must all lie on the same device.", "物理チャンネルが複数のデバイスにまたがっています。すべて同じデバイス上になければなりません。")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelNotOnDevice, "The physical channel does not exist on its device, or its name does not begin with the device name and a slash.", "物理チャンネルがそのデバイスに存在しないか、その名前がデバイス名とスラッシュで始まっていません。")
QW_TRANSLATED_MESSAGE(kErrorNameEmpty, "The name is empty.", "名前が空です。")
QW_TRANSLATED_MESSAGE(kErrorRangeSyntax, "A range is not a prefix with a first number, a colon and a last number.", "範囲が、接頭辞と最初の数、コロン、最後の数の形になっていません。")
QW_TRANSLATED_MESSAGE(kErrorNameInvalidCharacter, "The name holds a character that names of this kind may not hold.", "名前に、この種類の名前には使えない文字が含まれています。")
QW_TRANSLATED_MESSAGE(kErrorNameStartsWithSpace, "The name begins with a space.", "名前が空白で始まっています。")
QW_TRANSLATED_MESSAGE(kErrorNameEndsWithSpace, "The name ends with a space.", "名前が空白で終わっています。")
QW_TRANSLATED_MESSAGE(kErrorNameStartsWithUnderscore, "The name begins with an underscore.", "名前がアンダースコアで始まっています。")
QW_TRANSLATED_MESSAGE(kErrorRangeTooLarge, "A range names too many items: its bounds lie too far apart.", "範囲の要素が多すぎます。境界が離れすぎています。")
QW_TRANSLATED_MESSAGE(kErrorRangeBoundTooLarge, "A bound of a range is a number larger than a range may hold.", "範囲の境界が、範囲に使える数より大きい数です。")
QW_TRANSLATED_MESSAGE(kErrorNameTooLong, "The name is too long for a name of this kind.", "名前が、この種類の名前としては長すぎます。")
QW_TRANSLATED_MESSAGE(kErrorPortNameInvalid, "The name is not a device, a slash, the word port and a port number.", "名前が、デバイス、スラッシュ、語 port、ポート番号の形になっていません。")

// qwkvra/status/logging.h
QW_TRANSLATED_MESSAGE(kErrorFileLibraryUnbound, "The streaming data file library could not be loaded, or it lacks an entry point.", "ストリーミングデータファイルライブラリを読み込めなかったか、エントリポイントが欠けています。")
QW_TRANSLATED_MESSAGE(kErrorFileLibraryNotFreed, "The system refused to free the streaming data file library.", "システムがストリーミングデータファイルライブラリの解放を拒否しました。")
QW_TRANSLATED_MESSAGE(kErrorLogFileAccessDenied, "The log file cannot be opened: access to it was denied.", "ログファイルを開けません。アクセスが拒否されました。")
QW_TRANSLATED_MESSAGE(kErrorLogFileNotFound, "The log file, or the folder that should hold it, does not exist, or the path cannot name a file.", "ログファイル、またはそれを置くはずのフォルダが存在しないか、パスがファイルを示せません。")
QW_TRANSLATED_MESSAGE(kErrorLogFileInUse, "The log file is in use by another program or another task.", "ログファイルは別のプログラムまたは別のタスクが使用中です。")
QW_TRANSLATED_MESSAGE(kErrorLogFileDiskFull, "There is not enough room on the disk for the log file.", "ディスクにログファイル用の十分な空きがありません。")
QW_TRANSLATED_MESSAGE(kErrorLogFileDamaged, "The file is not a log file, or its records are damaged.", "ファイルがログファイルではないか、レコードが破損しています。")
QW_TRANSLATED_MESSAGE(kErrorLogFileLibraryMissing, "The streaming data file library is not installed, or it is not complete.", "ストリーミングデータファイルライブラリがインストールされていないか、完全ではありません。")
QW_TRANSLATED_MESSAGE(kErrorLogFileExists, "The log file exists already, and the logging operation creates a new file only.", "ログファイルはすでに存在し、ログ記録の操作は新しいファイルしか作成しません。")
QW_TRANSLATED_MESSAGE(kErrorLogFileVersion, "The installed streaming data file library does not write the log file version that this library needs.", "インストールされているストリーミングデータファイルライブラリは、このライブラリが必要とするバージョンのログファイルを書き込みません。")
QW_TRANSLATED_MESSAGE(kErrorLogFileFailed, "The streaming data file library failed; its status is attached.", "ストリーミングデータファイルライブラリが失敗しました。そのステータスが添付されています。")
QW_TRANSLATED_MESSAGE(kErrorLogPulseChannel, "Pulse measurements cannot be logged.", "パルス測定はログ記録できません。")
QW_TRANSLATED_MESSAGE(kErrorLogChannelKindRestricted, "Channels of this kind can be logged only in tasks that acquire without end.", "この種類のチャンネルは、終わりなく集録するタスクでしかログ記録できません。")
QW_TRANSLATED_MESSAGE(kErrorLogScaleUnsupported, "The scaling of the channel cannot be described in a log file.", "チャンネルのスケーリングはログファイルに記述できません。")
QW_TRANSLATED_MESSAGE(kErrorReadInLogOnlyMode, "Data cannot be read while the task logs without reading.", "タスクが読み取りなしでログ記録している間はデータを読み取れません。")
QW_TRANSLATED_MESSAGE(kErrorLoggingPositionFixed, "The read position of a logged task cannot be changed while it logs.", "ログ記録中のタスクの読み取り位置は変更できません。")
QW_TRANSLATED_MESSAGE(kErrorLogWriteSizeMisaligned, "The logging write size is not a multiple of the disk's sector size.", "ログ記録の書き込みサイズがディスクのセクタサイズの倍数ではありません。")
QW_TRANSLATED_MESSAGE(kWarningLogWriteSizeRounded, "The logging write size was rounded down to a multiple of the disk's sector size; a buffer size that is a multiple of the value given lets it stay as set.", "ログ記録の書き込みサイズをディスクのセクタサイズの倍数に切り下げました。指定した値の倍数のバッファサイズにすれば、設定どおりのままになります。")
QW_TRANSLATED_MESSAGE(kErrorNewLogFileWithoutPath, "A new log file was asked for before a new file path was given.", "新しいファイルパスが指定される前に、新しいログファイルが要求されました。")
QW_TRANSLATED_MESSAGE(kErrorNewLogFilePathPending, "A new file path was given, but no new log file was asked for: the block was not logged.", "新しいファイルパスが指定されましたが、新しいログファイルは要求されませんでした。ブロックはログ記録されませんでした。")

// qwkvra/status/measurementTasks.h
QW_TRANSLATED_MESSAGE(kErrorTaskNotRegistered, "The task is not valid: it was never created, or it has been destroyed.", "タスクが無効です。作成されたことがないか、すでに破棄されています。")
QW_TRANSLATED_MESSAGE(kErrorTaskInterfaceMissing, "The task has no channels, reader or writer for this operation.", "タスクには、この操作のためのチャンネル、リーダまたはライタがありません。")
QW_TRANSLATED_MESSAGE(kErrorTimingSourceUnknown, "No timing source of this name exists.", "その名前のタイミングソースはありません。")
QW_TRANSLATED_MESSAGE(kErrorTimingSourceWrongKind, "The timing source is not of the kind that this attribute belongs to.", "タイミングソースは、この属性が属する種類のものではありません。")
QW_TRANSLATED_MESSAGE(kErrorNoValidTimestampWait, "The task cannot wait for a valid timestamp.", "タスクは有効なタイムスタンプを待つことができません。")
QW_TRANSLATED_MESSAGE(kErrorTaskHasTimingSource, "The task already has a timing source, or the timing source name is taken by another task.", "タスクにはすでにタイミングソースがあるか、タイミングソース名が別のタスクに使われています。")
QW_TRANSLATED_MESSAGE(kErrorTaskNameTaken, "A task of that name already exists, live or stored.", "その名前のタスクが、作成済みまたは保存済みのものとしてすでに存在します。")
QW_TRANSLATED_MESSAGE(kErrorTaskNameTakenOnOtherStorage, "A task of that name already exists on another storage.", "その名前のタスクは別のストレージにすでに存在します。")
QW_TRANSLATED_MESSAGE(kErrorAutoCreateNameMissing, "No task name or global channel names were given.", "タスク名もグローバルチャンネル名も指定されていません。")
QW_TRANSLATED_MESSAGE(kErrorNeitherTaskNorChannel, "The name is neither a stored task nor a stored global channel.", "名前は保存されたタスクでも、保存されたグローバルチャンネルでもありません。")
QW_TRANSLATED_MESSAGE(kErrorControlActionInvalid, "The control action is not valid.", "制御アクションが無効です。")
QW_TRANSLATED_MESSAGE(kErrorNoWaitForNextSampleClock, "The device cannot wait for the next sample clock.", "デバイスは次のサンプルクロックを待つことができません。")
QW_TRANSLATED_MESSAGE(kErrorImportHoldsOtherObjects, "The configuration text holds objects other than one task, its channels and their scales.", "構成テキストに、一つのタスクとそのチャンネル、それらのスケール以外のオブジェクトが含まれています。")
QW_TRANSLATED_MESSAGE(kErrorImportTaskCount, "The configuration text must hold exactly one task.", "構成テキストにはタスクがちょうど一つなければなりません。")
QW_TRANSLATED_MESSAGE(kErrorImportTaskNotUnnamed, "The task of the configuration text must be named <unnamedTask>.", "構成テキストのタスクの名前は <unnamedTask> でなければなりません。")
QW_TRANSLATED_MESSAGE(kErrorGlobalChannelUnknown, "No stored global channel has that name, or a copy would take the name of its source.", "その名前の保存されたグローバルチャンネルがないか、コピーがコピー元の名前を取ることになります。")
QW_TRANSLATED_MESSAGE(kErrorTimingContextInvalid, "The name is not a timing context of the task.", "名前はタスクのタイミングコンテキストではありません。")

// qwkvra/status/measurementUtilities.h
QW_TRANSLATED_MESSAGE(kErrorValueOutOfUnsigned64Range, "The value cannot be converted to an unsigned 64-bit integer: it is negative, too large or not a number.", "値を符号なし 64 ビット整数に変換できません。負であるか、大きすぎるか、数ではありません。")
QW_TRANSLATED_MESSAGE(kErrorTooFewReverseFitSamples, "The reverse polynomial needs at least one sample.", "逆多項式には少なくとも一つのサンプルが必要です。")
QW_TRANSLATED_MESSAGE(kErrorInvalidReversePolynomialOrder, "The order of the reverse polynomial is not valid.", "逆多項式の次数が無効です。")
QW_TRANSLATED_MESSAGE(kErrorReversePolynomialFitFailed, "The reverse polynomial coefficients cannot be computed.", "逆多項式の係数を計算できません。")
QW_TRANSLATED_MESSAGE(kErrorPolynomialCoefficientsEmpty, "The polynomial scale has neither forward nor reverse coefficients.", "多項式スケールに順方向の係数も逆方向の係数もありません。")
QW_TRANSLATED_MESSAGE(kErrorNullPointer, "A pointer or array that the operation needs was not given.", "操作に必要なポインタまたは配列が渡されていません。")
QW_TRANSLATED_MESSAGE(kErrorTooFewScaledTableValues, "The table scale needs at least two scaled values.", "テーブルスケールには少なくとも二つのスケール済みの値が必要です。")
QW_TRANSLATED_MESSAGE(kErrorTooFewRawTableValues, "The table scale needs at least two raw values.", "テーブルスケールには少なくとも二つの生の値が必要です。")
QW_TRANSLATED_MESSAGE(kErrorScaleAttributeNotForType, "The attribute does not apply to this type of scale.", "この属性はこのタイプのスケールには適用されません。")
QW_TRANSLATED_MESSAGE(kErrorCalibrationHandleUnknown, "The calibration session handle is not valid.", "校正セッションのハンドルが無効です。")

// qwkvra/status/numbers.h
QW_TRANSLATED_MESSAGE(kErrorUnableToConvert, "A text could not be converted to a number.", "テキストを数値に変換できませんでした。")
QW_TRANSLATED_MESSAGE(kErrorNumberOutOfRange, "A number or size is out of the range that the operation can hold.", "数値またはサイズが、操作が扱える範囲を超えています。")

// qwkvra/status/platform.h
QW_TRANSLATED_MESSAGE(kErrorWaitTimedOut, "The wait ended before the object was signalled.", "オブジェクトがシグナル状態になる前に待機が終了しました。")
QW_TRANSLATED_MESSAGE(kErrorModuleNotFound, "The module could not be found or loaded.", "モジュールが見つからないか、読み込めませんでした。")

// qwkvra/status/ranges.h
QW_TRANSLATED_MESSAGE(kErrorValueOutOfRange, "The requested value is outside the range that the attribute allows.", "要求された値は属性が許す範囲の外にあります。")
QW_TRANSLATED_MESSAGE(kErrorUnknownCoercionMode, "The range names a coercion mode other than exact, down, up or nearest.", "範囲が、完全一致、切り下げ、切り上げ、最も近い値以外の強制変換モードを指定しています。")

// qwkvra/status/scalerStages.h
QW_TRANSLATED_MESSAGE(kErrorDigitalLineValueNotBinary, "A value written to a digital line must be 0 or 1.", "デジタルラインに書き込む値は 0 または 1 でなければなりません。")
QW_TRANSLATED_MESSAGE(kErrorPortWiderThan8BitFormat, "The channel's port has more lines than an 8-bit port value holds.", "チャンネルのポートのライン数が、8 ビットのポート値に収まる数を超えています。")
QW_TRANSLATED_MESSAGE(kErrorPortWiderThan32BitFormat, "The channel's port has more lines than a 32-bit port value holds.", "チャンネルのポートのライン数が、32 ビットのポート値に収まる数を超えています。")
QW_TRANSLATED_MESSAGE(kErrorPortWiderThan16BitFormat, "The channel's port has more lines than a 16-bit port value holds.", "チャンネルのポートのライン数が、16 ビットのポート値に収まる数を超えています。")
QW_TRANSLATED_MESSAGE(kErrorWritePortWiderThan8BitFormat, "The channel's port has more lines than the 8-bit port values written to it.", "チャンネルのポートのライン数が、書き込まれる 8 ビットのポート値より多くなっています。")
QW_TRANSLATED_MESSAGE(kErrorWritePortWiderThan32BitFormat, "The channel's port has more lines than the 32-bit port values written to it.", "チャンネルのポートのライン数が、書き込まれる 32 ビットのポート値より多くなっています。")
QW_TRANSLATED_MESSAGE(kErrorWritePortWiderThan16BitFormat, "The channel's port has more lines than the 16-bit port values written to it.", "チャンネルのポートのライン数が、書き込まれる 16 ビットのポート値より多くなっています。")
QW_TRANSLATED_MESSAGE(kErrorPulseDutyCycleOutOfRange, "The duty cycle cannot be generated at this frequency with the counter's timebase.", "カウンタのタイムベースでは、この周波数でこのデューティ比を生成できません。")
QW_TRANSLATED_MESSAGE(kErrorPulseFrequencyOutOfRange, "The pulse frequency lies outside what the counter can generate with its timebase.", "パルス周波数が、カウンタがそのタイムベースで生成できる範囲の外にあります。")
QW_TRANSLATED_MESSAGE(kErrorPulseHighTimeOutOfRange, "The high time of the pulse lies outside what the counter can generate.", "パルスのハイ時間が、カウンタが生成できる範囲の外にあります。")
QW_TRANSLATED_MESSAGE(kErrorPulseLowTimeOutOfRange, "The low time of the pulse lies outside what the counter can generate.", "パルスのロー時間が、カウンタが生成できる範囲の外にあります。")
QW_TRANSLATED_MESSAGE(kErrorPulseHighTicksOutOfRange, "The high phase needs more or fewer timebase ticks than the counter can count.", "ハイ区間に必要なタイムベースのティック数が、カウンタの数えられる範囲の外にあります。")
QW_TRANSLATED_MESSAGE(kErrorPulseLowTicksOutOfRange, "The low phase needs more or fewer timebase ticks than the counter can count.", "ロー区間に必要なタイムベースのティック数が、カウンタの数えられる範囲の外にあります。")

// qwkvra/status/scalers.h
QW_TRANSLATED_MESSAGE(kErrorScaledFormatNotSupported, "The requested values cannot be delivered: the scaler does not deliver or accept the requested format, or the task has no channel of the type that the read asks for.", "要求された値を渡せません。スケーラが要求された形式を渡さないか受け付けないか、タスクに読み取りが求めるタイプのチャンネルがありません。")
QW_TRANSLATED_MESSAGE(kErrorRawFormatTooNarrowToRead, "The requested integer format is narrower than the raw samples it would hold.", "要求された整数形式が、格納する生サンプルより狭くなっています。")
QW_TRANSLATED_MESSAGE(kErrorRawFormatTooNarrowToWrite, "The integer format given is narrower than the raw samples it would fill.", "指定された整数形式が、埋める生サンプルより狭くなっています。")
QW_TRANSLATED_MESSAGE(kErrorValueOutsideScaledLimits, "A value to be written lies outside the limits of the channel, or is not a number.", "書き込む値がチャンネルの制限の外にあるか、数ではありません。")
QW_TRANSLATED_MESSAGE(kErrorSensorMappingUnknown, "The sensor's data sheet names a mapping from electrical value to reading that is not known.", "センサのデータシートが、電気的な値から読み取り値への未知の対応付けを指定しています。")

// qwkvra/status/specifications.h
QW_TRANSLATED_MESSAGE(kErrorScaleNameInUse, "A scale of that name is already stored.", "その名前のスケールはすでに保存されています。")
QW_TRANSLATED_MESSAGE(kErrorScaleNotFound, "No scale of that name exists.", "その名前のスケールはありません。")
QW_TRANSLATED_MESSAGE(kErrorAttributeNotPermitted, "The stored object holds an attribute that its kind may not hold.", "保存されたオブジェクトに、その種類が持てない属性があります。")
QW_TRANSLATED_MESSAGE(kErrorNameWithoutSlash, "The name holds no \"/\" between its two parts.", "名前の二つの部分の間に \"/\" がありません。")
QW_TRANSLATED_MESSAGE(kErrorTextDoesNotFitType, "The text does not fit the type of the attribute.", "テキストが属性の型に合いません。")
QW_TRANSLATED_MESSAGE(kErrorNumberInTextUnconvertible, "A number in the text cannot be converted.", "テキスト内の数を変換できません。")

// qwkvra/status/storage.h
QW_TRANSLATED_MESSAGE(kErrorNameInUse, "Another object of that kind already has this name.", "その種類の別のオブジェクトがすでにこの名前を使っています。")
QW_TRANSLATED_MESSAGE(kErrorDiscoveredDeviceRestricted, "A device that the operating system finds cannot be added or replaced here.", "オペレーティングシステムが検出するデバイスは、ここで追加または置き換えできません。")
QW_TRANSLATED_MESSAGE(kErrorTaskChannelMissing, "A channel that the task lists as its own is not stored.", "タスクが自分のものとしてリストに含めるチャンネルが保存されていません。")
QW_TRANSLATED_MESSAGE(kErrorAttributeMissing, "The stored object does not have the attribute.", "保存されたオブジェクトにこの属性がありません。")
QW_TRANSLATED_MESSAGE(kErrorObjectNotDeletable, "The object may not be deleted.", "このオブジェクトは削除できません。")
QW_TRANSLATED_MESSAGE(kErrorStorageFormatUnknown, "The storage URL asks for a file format that this kind of store has no form for.", "ストレージ URL が、この種類のストアでは扱えないファイル形式を要求しています。")
QW_TRANSLATED_MESSAGE(kErrorStorageContentsUnreadable, "The file or text of the store cannot be read.", "ストアのファイルまたはテキストを読み取れません。")

// qwkvra/status/storageAccess.h
QW_TRANSLATED_MESSAGE(kErrorDiscoveredDeviceSimulation, "A device that the operating system finds cannot be switched to simulation here.", "オペレーティングシステムが検出するデバイスは、ここでシミュレーションに切り替えられません。")

// qwkvra/status/storageClasses.h
QW_TRANSLATED_MESSAGE(kErrorTokenUnknown, "The token does not name an object of this kind.", "トークンがこの種類のオブジェクトを示していません。")
QW_TRANSLATED_MESSAGE(kErrorAccessoryWithoutAssociations, "The accessory class lists no objects that it goes with.", "アクセサリクラスが、組み合わせるオブジェクトを一つもリストしていません。")
QW_TRANSLATED_MESSAGE(kErrorProductTypeAmbiguous, "Several products have this product type and the connector lists none of them.", "この製品タイプの製品が複数あり、コネクタはそのどれもリストしていません。")
QW_TRANSLATED_MESSAGE(kErrorPXIPositionInvalid, "A PXI chassis or slot number must be 1 or more.", "PXI シャーシ番号またはスロット番号は 1 以上でなければなりません。")
QW_TRANSLATED_MESSAGE(kErrorClassNotInstalledOnHost, "The class is not installed on the host whose configuration store was asked.", "構成ストアを問い合わせたホストに、このクラスはインストールされていません。")
QW_TRANSLATED_MESSAGE(kErrorNoMatchingAssociation, "The class lists no object of the kind that the capability needs.", "クラスは、機能が必要とする種類のオブジェクトをリストしていません。")
QW_TRANSLATED_MESSAGE(kErrorClassOfWrongKind, "The class is not of the kind that this question is about.", "クラスが、この問い合わせの対象となる種類ではありません。")
QW_TRANSLATED_MESSAGE(kErrorSeveralClassesMatch, "Several classes answer to the number where one was expected.", "一つが想定されるところで、複数のクラスがこの番号に該当します。")

// qwkvra/status/store.h
QW_TRANSLATED_MESSAGE(kErrorStoreObjectNotFound, "The configuration store holds no such object.", "構成ストアにそのようなオブジェクトはありません。")
QW_TRANSLATED_MESSAGE(kErrorChannelStreamTooNew, "A stored channel was written by a newer version and cannot be read.", "保存されたチャンネルは新しいバージョンで書き込まれたため、読み取れません。")
QW_TRANSLATED_MESSAGE(kErrorTaskStreamTooNew, "A stored task was written by a newer version and cannot be read.", "保存されたタスクは新しいバージョンで書き込まれたため、読み取れません。")
QW_TRANSLATED_MESSAGE(kErrorDeviceNotFound, "No device of that name is configured.", "その名前のデバイスは構成されていません。")
QW_TRANSLATED_MESSAGE(kErrorRemoteStoreUnreachable, "The configuration store of the remote host cannot be reached.", "リモートホストの構成ストアに接続できません。")
QW_TRANSLATED_MESSAGE(kErrorStoreChangedMeanwhile, "Another client changed the configuration store since this writer began; nothing was saved.", "このライタが書き込みを始めた後に、別のクライアントが構成ストアを変更しました。何も保存されていません。")
QW_TRANSLATED_MESSAGE(kErrorStoreObjectMissing, "The object is not in the configuration store.", "オブジェクトが構成ストアにありません。")
QW_TRANSLATED_MESSAGE(kErrorConfigurationStoreMissing, "The configuration store or its hardware configuration is not available.", "構成ストアまたはそのハードウェア構成が利用できません。")
QW_TRANSLATED_MESSAGE(kErrorNoSuchCapability, "The class does not have this capability.", "クラスにこの機能はありません。")
QW_TRANSLATED_MESSAGE(kErrorUnknownStorageClass, "The storage class is not one that this question knows.", "ストレージクラスが、この問い合わせで認識されるものではありません。")
QW_TRANSLATED_MESSAGE(kErrorStoreOperationUnsupported, "The configuration store does not support this operation or value.", "構成ストアはこの操作または値をサポートしていません。")
QW_TRANSLATED_MESSAGE(kErrorOfflineStoreUnavailable, "The offline configuration-store file cannot be opened.", "オフライン構成ストアのファイルを開けません。")
QW_TRANSLATED_MESSAGE(kErrorLocalStoreUnavailable, "The configuration store of this machine cannot be opened.", "このマシンの構成ストアを開けません。")
QW_TRANSLATED_MESSAGE(kErrorAttributeBlockEnded, "The attribute data block ended.", "属性のデータブロックが終わりました。")
QW_TRANSLATED_MESSAGE(kErrorCatalogueEntryInvalid, "An entry of the product catalogue is not valid.", "製品カタログのエントリが無効です。")

// qwkvra/status/streamBuffers.h
QW_TRANSLATED_MESSAGE(kErrorReadTimedOut, "The read did not complete before the time-out: fewer samples than asked for were acquired in time.", "タイムアウトまでに読み取りが完了しませんでした。要求より少ないサンプルしか時間内に集録されませんでした。")
QW_TRANSLATED_MESSAGE(kErrorReadPastEnd, "The samples asked for lie beyond the end of the finished acquisition.", "要求されたサンプルは、終了した集録の終わりより後にあります。")
QW_TRANSLATED_MESSAGE(kErrorReferenceTriggerTimedOut, "The reference trigger did not occur, or the acquisition did not end, before the time-out.", "タイムアウトまでに基準トリガが発生しなかったか、集録が終了しませんでした。")
QW_TRANSLATED_MESSAGE(kErrorReadNotStarted, "The samples asked for are not in the buffer, and the stream is not running to acquire them.", "要求されたサンプルはバッファになく、ストリームはそれを集録するために実行されていません。")
QW_TRANSLATED_MESSAGE(kErrorReadBeforeStart, "The read position lies before the first sample of the acquisition.", "読み取り位置が集録の最初のサンプルより前にあります。")
QW_TRANSLATED_MESSAGE(kErrorNoReferenceTrigger, "The read position is relative to a reference trigger, but the acquisition has none.", "読み取り位置は基準トリガに対する相対位置ですが、集録には基準トリガがありません。")
QW_TRANSLATED_MESSAGE(kErrorWriteBeforeStart, "The write position lies before the first sample of the generation.", "書き込み位置が生成の最初のサンプルより前にあります。")
QW_TRANSLATED_MESSAGE(kErrorWritePastEnd, "The samples cannot be written: the generation has already finished.", "サンプルを書き込めません。生成はすでに終了しています。")
QW_TRANSLATED_MESSAGE(kErrorWriteTimedOut, "The write did not complete before the time-out: the buffer had no room for all the samples in time.", "タイムアウトまでに書き込みが完了しませんでした。時間内にバッファにすべてのサンプルを入れる空きがありませんでした。")
QW_TRANSLATED_MESSAGE(kErrorWriteExceedsBuffer, "The samples written before the start do not fit the buffer.", "開始前に書き込まれたサンプルがバッファに収まりません。")
QW_TRANSLATED_MESSAGE(kErrorStartBelowTransferCondition, "Too few samples were written before the start to fill the device's first transfer.", "開始前に書き込まれたサンプルが少なすぎて、デバイスの最初の転送を満たせません。")
QW_TRANSLATED_MESSAGE(kErrorWriteWithOnboardMemoryOnly, "Samples cannot be written while the generation runs from the device's memory only.", "生成がデバイスのメモリだけで実行されている間は、サンプルを書き込めません。")
QW_TRANSLATED_MESSAGE(kErrorQueryWithOnboardMemoryOnly, "The free space and the samples generated are unknown while the generation runs from the device's memory only.", "生成がデバイスのメモリだけで実行されている間は、空き領域と生成済みのサンプルは分かりません。")
QW_TRANSLATED_MESSAGE(kErrorStartWithoutSamples, "The output cannot start: no samples were written to its buffer.", "出力を開始できません。バッファにサンプルが書き込まれていません。")
QW_TRANSLATED_MESSAGE(kErrorPrefetchTimedOut, "The device did not take the samples written before the start within 10 seconds.", "デバイスは、開始前に書き込まれたサンプルを 10 秒以内に受け取りませんでした。")
QW_TRANSLATED_MESSAGE(kWarningOldSamplesRegenerated, "The output regenerated samples of its buffer that had already been generated, because new ones were not written in time.", "新しいサンプルが時間内に書き込まれなかったため、出力はバッファ内の生成済みのサンプルを再生成しました。")
QW_TRANSLATED_MESSAGE(kErrorChannelCountMismatch, "The number of channels given differs from the number expected.", "指定されたチャンネル数が想定される数と異なります。")
QW_TRANSLATED_MESSAGE(kErrorScaledWidthMismatch, "A scaler delivers values of a width other than the width required.", "スケーラが、必要な幅とは異なる幅の値を渡します。")

// qwkvra/status/streamExperts.h
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoInput, "The task reads no input: it has no input channel or no input stream is reserved.", "タスクは入力を読み取りません。入力チャンネルがないか、入力ストリームが予約されていません。")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoOutput, "The task writes no output: it has no output channel or no output stream is reserved.", "タスクは出力を書き込みません。出力チャンネルがないか、出力ストリームが予約されていません。")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoCounterOutput, "The task has no counter output to write to.", "タスクには書き込み先のカウンタ出力がありません。")
QW_TRANSLATED_MESSAGE(kErrorWriteChannelTypeMissing, "The task has no output channel of the kind that the write asks for.", "タスクには、書き込みが求める種類の出力チャンネルがありません。")
QW_TRANSLATED_MESSAGE(kErrorReadChannelCountMismatch, "The number of channels of the read differs from the number that the data holds.", "読み取りのチャンネル数が、データに含まれる数と異なります。")
QW_TRANSLATED_MESSAGE(kErrorWriteChannelCountMismatch, "The number of channels of the write differs from the number that the data holds.", "書き込みのチャンネル数が、データに含まれる数と異なります。")
QW_TRANSLATED_MESSAGE(kErrorChannelToReadNotReadable, "A channel named for reading cannot be read.", "読み取り用に指定されたチャンネルを読み取れません。")
QW_TRANSLATED_MESSAGE(kErrorCustomPropertyNameInvalid, "A custom channel property must have a name that begins with the custom prefix and is not reserved.", "カスタムチャンネルプロパティの名前は、カスタム接頭辞で始まり、予約されていないものでなければなりません。")
QW_TRANSLATED_MESSAGE(kErrorReadSettingNeedsReservedTask, "The read setting can be applied or read back only while the task's input is reserved.", "読み取りの設定は、タスクの入力が予約されている間にしか適用または読み戻しできません。")
QW_TRANSLATED_MESSAGE(kErrorWriteSettingNeedsReservedTask, "The write setting can be applied or read back only while the task's output is reserved.", "書き込みの設定は、タスクの出力が予約されている間にしか適用または読み戻しできません。")
QW_TRANSLATED_MESSAGE(kErrorReadValueNeedsBuffer, "This read value is known only for a buffered input.", "この読み取りの値は、バッファ付き入力でしか分かりません。")
QW_TRANSLATED_MESSAGE(kErrorWriteValueNeedsBuffer, "This write value is known only for a buffered output.", "この書き込みの値は、バッファ付き出力でしか分かりません。")
QW_TRANSLATED_MESSAGE(kErrorDefaultReadCountUnknown, "A read of the default number of samples is not possible for this input; give the number of samples.", "この入力では既定のサンプル数の読み取りはできません。サンプル数を指定してください。")
QW_TRANSLATED_MESSAGE(kErrorWriteRelativeToUnknown, "The write position setting holds a value that the buffered output does not know.", "書き込み位置の設定に、バッファ付き出力が認識しない値があります。")
QW_TRANSLATED_MESSAGE(kErrorCompressionModesDiffer, "The channels of the task must use the same sample packing and packed sample size.", "タスクのチャンネルは、同じサンプルのパッキングと同じパック済みサンプルサイズを使わなければなりません。")
QW_TRANSLATED_MESSAGE(kErrorCompressionSettingsDiffer, "Packed samples need the same raw sample size, justification and resolution on every channel.", "パック済みサンプルには、すべてのチャンネルで同じ生サンプルサイズ、位置揃え、分解能が必要です。")
QW_TRANSLATED_MESSAGE(kErrorCompressionNotPossible, "The samples of this channel cannot be packed.", "このチャンネルのサンプルはパックできません。")
QW_TRANSLATED_MESSAGE(kErrorCompressionResolutionTooSmall, "The packed sample size is larger than the resolution of the channel.", "パック済みサンプルサイズがチャンネルの分解能より大きくなっています。")
QW_TRANSLATED_MESSAGE(kErrorLoggingOutputTask, "An output task cannot log its data.", "出力タスクはデータをログ記録できません。")
QW_TRANSLATED_MESSAGE(kErrorLoggingNeedsBuffer, "Logging without reading needs a buffered input.", "読み取りなしのログ記録にはバッファ付き入力が必要です。")
QW_TRANSLATED_MESSAGE(kErrorLoggingSettingConflict, "This setting cannot be used together with the logging mode of the task.", "この設定はタスクのログ記録モードと一緒には使えません。")
QW_TRANSLATED_MESSAGE(kErrorLoggingWriteSizeTooLarge, "The file write size is larger than a quarter of the input buffer, or one write would not fit in memory.", "ファイルの書き込みサイズが入力バッファの四分の一より大きいか、一回の書き込みがメモリに収まりません。")
QW_TRANSLATED_MESSAGE(kErrorLoggingSamplesPerFileNotMultiple, "The number of samples per log file must be a multiple of the file write size.", "ログファイルあたりのサンプル数は、ファイルの書き込みサイズの倍数でなければなりません。")

// qwkvra/status/streamExtras.h
QW_TRANSLATED_MESSAGE(kErrorNotSerialisable, "These settings are not meant to leave the process: they cannot be written or read.", "これらの設定はプロセスの外に出すためのものではありません。書き込むことも読み取ることもできません。")
QW_TRANSLATED_MESSAGE(kErrorEveryNLinkerMissing, "The buffered stream of an every-N-samples event is missing, or it cannot register such events on this platform.", "N サンプルごとのイベントのバッファ付きストリームがないか、このプラットフォームではそのようなイベントを登録できません。")

// qwkvra/status/streams.h
QW_TRANSLATED_MESSAGE(kWarningWaitTimedOut, "The time-out passed before the stream reached the position waited for.", "ストリームが待機中の位置に達する前にタイムアウトしました。")
QW_TRANSLATED_MESSAGE(kWarningPeerStatus, "The other side of the stream reported a status, which is attached.", "ストリームの相手側がステータスを報告しました。そのステータスが添付されています。")
QW_TRANSLATED_MESSAGE(kErrorPeerStatus, "The other side of the stream failed or ended before the data asked for; its status is attached.", "ストリームの相手側が、要求されたデータの前に失敗または終了しました。そのステータスが添付されています。")
QW_TRANSLATED_MESSAGE(kWarningOverwriteSeen, "Data of the buffer was overwritten before it was read.", "バッファのデータが読み取られる前に上書きされました。")
QW_TRANSLATED_MESSAGE(kWarningPeerBehind, "The other side of the stream lies behind this side's position.", "ストリームの相手側が、こちら側の位置より遅れています。")
QW_TRANSLATED_MESSAGE(kWarningDataOverwritten, "Some of the data asked for was overwritten in the buffer before it could be read.", "要求されたデータの一部が、読み取られる前にバッファ内で上書きされました。")
QW_TRANSLATED_MESSAGE(kWarningPositionBehindPeer, "The position of the stream lies behind the position of its other side.", "ストリームの位置が相手側の位置より遅れています。")
QW_TRANSLATED_MESSAGE(kErrorPositionBeforeStart, "The position asked for lies before the first sample of the stream.", "要求された位置がストリームの最初のサンプルより前にあります。")
QW_TRANSLATED_MESSAGE(kErrorTimerState, "The timer is not in the state that the operation needs.", "タイマが、操作に必要な状態にありません。")
QW_TRANSLATED_MESSAGE(kWarningClockWentBack, "The clock went back while the timer ran; the interval was not counted.", "タイマの動作中に時計が戻りました。その間隔は数えられていません。")
QW_TRANSLATED_MESSAGE(kErrorRuntimeAborted, "The stream runtime was aborted.", "ストリームランタイムが中止されました。")
QW_TRANSLATED_MESSAGE(kErrorStreamAborted, "The stream was aborted.", "ストリームが中止されました。")
QW_TRANSLATED_MESSAGE(kErrorStreamRuntime88700, "The stream runtime reported an error of its own; a detach ignores it.", "ストリームランタイムが独自のエラーを報告しました。切り離しではこれを無視します。")
QW_TRANSLATED_MESSAGE(kErrorRuntimeRefusedUse, "The stream runtime refused the use of its streams: it is not connected, or has no stream to serve.", "ストリームランタイムがストリームの使用を拒否しました。接続されていないか、提供するストリームがありません。")
QW_TRANSLATED_MESSAGE(kErrorKernelObjectWithdrawn, "The kernel component withdrew the object before it was closed.", "オブジェクトが閉じられる前に、カーネルコンポーネントがそれを取り下げました。")
QW_TRANSLATED_MESSAGE(kErrorSamplesNoLongerAvailable, "The samples asked for are no longer in the buffer: the reader fell behind.", "要求されたサンプルはもうバッファにありません。リーダが遅れました。")
QW_TRANSLATED_MESSAGE(kErrorOutputUnderrun, "The output ran out of samples to generate before the next ones were written.", "次のサンプルが書き込まれる前に、出力が生成するサンプルを使い果たしました。")

// qwkvra/status/stringTable.h
QW_TRANSLATED_MESSAGE(kErrorUnknownAttributeName, "The attribute string table knows no attribute of this name in the requested group.", "属性文字列テーブルの要求されたグループには、この名前の属性がありません。")
QW_TRANSLATED_MESSAGE(kErrorAttributeNotInGroup, "The attribute string table does not know this attribute in the requested group.", "属性文字列テーブルの要求されたグループには、この属性がありません。")
QW_TRANSLATED_MESSAGE(kErrorStringTableMissing, "The attribute string table library is not available.", "属性文字列テーブルのライブラリが利用できません。")
QW_TRANSLATED_MESSAGE(kErrorNotAnEnumerationText, "The text names no value of the attribute's enumeration.", "テキストが属性の列挙型のどの値も示していません。")

// qwkvra/status/support.h
QW_TRANSLATED_MESSAGE(kErrorThreadNotCreated, "A thread could not be created or given its priority.", "スレッドを作成できなかったか、優先度を設定できませんでした。")
QW_TRANSLATED_MESSAGE(kErrorThreadWithoutHandle, "A thread's priority was to change, but no thread is held.", "スレッドの優先度を変更しようとしましたが、保持しているスレッドがありません。")
QW_TRANSLATED_MESSAGE(kErrorThreadStillRunning, "The thread was started before and has not been joined yet.", "スレッドは以前に開始され、まだ結合されていません。")

// qwkvra/status/switches.h
QW_TRANSLATED_MESSAGE(kErrorCableDeviceTaken, "The device is already joined by another trigger-bus cable.", "デバイスはすでに別のトリガバスケーブルで接続されています。")
QW_TRANSLATED_MESSAGE(kErrorCableDeviceUnsupported, "The device does not support trigger-bus cables.", "デバイスはトリガバスケーブルをサポートしていません。")
QW_TRANSLATED_MESSAGE(kErrorSwitchTopologyNotListed, "The switch card's topology is not one that its class offers.", "スイッチカードのトポロジは、そのクラスが提供するものではありません。")
QW_TRANSLATED_MESSAGE(kErrorSwitchDeviceWithoutCards, "The switch device has no cards.", "スイッチデバイスにカードがありません。")
QW_TRANSLATED_MESSAGE(kErrorSwitchSimulationDiffers, "The switch's simulation setting differs from that of the object it belongs to.", "スイッチのシミュレーション設定が、所属するオブジェクトの設定と異なります。")
QW_TRANSLATED_MESSAGE(kErrorSwitchCardsInSeveralCarriers, "The cards of one switch device sit in different carriers.", "同じスイッチデバイスのカードが異なるキャリアに入っています。")
QW_TRANSLATED_MESSAGE(kErrorSwitchSlotOutOfRange, "The switch card's slot is not a slot of its carrier.", "スイッチカードのスロットは、そのキャリアのスロットではありません。")
QW_TRANSLATED_MESSAGE(kErrorSwitchTopologyDiffersFromDevice, "A card of the simulated switch has another topology than its switch device.", "シミュレートされたスイッチのカードのトポロジが、スイッチデバイスのトポロジと異なります。")
QW_TRANSLATED_MESSAGE(kErrorSwitchCardNotPlaceable, "A card of the simulated carrier names a slot that the carrier does not have.", "シミュレートされたキャリアのカードが、キャリアにないスロットを指定しています。")

// qwkvra/status/synchronization.h
QW_TRANSLATED_MESSAGE(kErrorAttributeNotSupported, "The attribute is not supported by the device or channel, or does not apply to it.", "この属性はデバイスまたはチャンネルでサポートされていないか、適用されません。")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoDevice, "The task has no device to which this request could go.", "タスクには、この要求の送り先となるデバイスがありません。")
QW_TRANSLATED_MESSAGE(kErrorTaskHasSeveralDevices, "The request names no device, but the task has several root devices.", "要求はデバイスを指定していませんが、タスクには複数のルートデバイスがあります。")
QW_TRANSLATED_MESSAGE(kErrorDeviceAddedAfterStrategyChosen, "No new device can be added to the task once its synchronisation was chosen.", "タスクの同期が選ばれた後は、タスクに新しいデバイスを追加できません。")
QW_TRANSLATED_MESSAGE(kErrorStoredChannelMissing, "No stored channel has that name.", "その名前の保存されたチャンネルはありません。")
QW_TRANSLATED_MESSAGE(kErrorNoTimingExpert, "A device of the task has no timing settings.", "タスクのデバイスにタイミング設定がありません。")
QW_TRANSLATED_MESSAGE(kErrorNoApplicableSyncStrategy, "None of the synchronisation strategies that the devices share applies to this task.", "デバイスが共有する同期方式のどれもこのタスクに適用できません。")
QW_TRANSLATED_MESSAGE(kErrorNoCommonSyncStrategy, "The devices of the task share no synchronisation strategy.", "タスクのデバイスに共通の同期方式がありません。")
QW_TRANSLATED_MESSAGE(kErrorDeviceListsNoSyncStrategy, "A device of the task names no synchronisation strategy.", "タスクのデバイスが同期方式を一つも示していません。")
QW_TRANSLATED_MESSAGE(kErrorNoneFound, "Nothing of the kind asked for was found: the device offers no stream or terminal, or a physical channel name has no device part.", "要求された種類のものは見つかりませんでした。デバイスにストリームも端子もないか、物理チャンネル名にデバイスの部分がありません。")
QW_TRANSLATED_MESSAGE(kErrorDevicesDisagreeOnControlGate, "The devices of the task disagree on how their control operations are gated.", "タスクのデバイスの間で、制御操作のゲートの方法が一致しません。")
QW_TRANSLATED_MESSAGE(kErrorTerminalNotFound, "No device of the configuration has a terminal of that name.", "構成内のどのデバイスにもその名前の端子がありません。")
QW_TRANSLATED_MESSAGE(kErrorTriggerSourceWithoutDevice, "A trigger source of a task with several devices must name its device, as in /Dev1/PFI0.", "複数のデバイスを持つタスクのトリガソースは、/Dev1/PFI0 のようにデバイスを指定する必要があります。")
QW_TRANSLATED_MESSAGE(kErrorTimingSettingForOneDevice, "This timing setting applies to every device of the task and cannot be set for one device.", "このタイミング設定はタスクのすべてのデバイスに適用され、一つのデバイスだけには設定できません。")
QW_TRANSLATED_MESSAGE(kErrorPXIDeviceWithoutChassis, "A PXI device of the task has no chassis recorded in the configuration.", "タスクの PXI デバイスの一つについて、構成にシャーシが記録されていません。")
QW_TRANSLATED_MESSAGE(kErrorDeviceSettingRefusedWithSeveralDevices, "A device of the task holds a setting that a task with several devices cannot use.", "タスクのデバイスの一つに、複数のデバイスを持つタスクでは使えない設定があります。")
QW_TRANSLATED_MESSAGE(kErrorHandshakingWithSeveralDevices, "A task with several devices cannot use this handshaking setting.", "複数のデバイスを持つタスクでは、このハンドシェイク設定は使えません。")
QW_TRANSLATED_MESSAGE(kErrorChannelsDisagreeOnSetting, "The channels of a task with several devices must agree on this setting.", "複数のデバイスを持つタスクのチャンネルは、この設定で一致している必要があります。")
QW_TRANSLATED_MESSAGE(kErrorClockDeviceNotTimebaseMaster, "The device that gives the sample clock must also be the one with the best timebase.", "サンプルクロックを供給するデバイスは、最良のタイムベースを持つデバイスでもある必要があります。")
QW_TRANSLATED_MESSAGE(kErrorDevicesCannotBeSynchronised, "The devices of the task cannot be synchronised with each other.", "タスクのデバイスを互いに同期させることができません。")
QW_TRANSLATED_MESSAGE(kErrorTriggerSourceNotInTask, "The trigger source is not a channel of a device of the task.", "トリガソースはタスクのデバイスのチャンネルではありません。")
QW_TRANSLATED_MESSAGE(kErrorTriggerMastersDiffer, "The start and reference triggers must come from the same device.", "開始トリガと基準トリガは同じデバイスから来る必要があります。")
QW_TRANSLATED_MESSAGE(kErrorTriggerMasterMadeFollower, "The device that exports the triggers is set to follow, but no start trigger is configured.", "トリガをエクスポートするデバイスが追従に設定されていますが、開始トリガが構成されていません。")

// qwkvra/status/tasks.h
QW_TRANSLATED_MESSAGE(kErrorTaskRunning, "The operation cannot be performed while the task is running.", "タスクの実行中はこの操作を実行できません。")
QW_TRANSLATED_MESSAGE(kErrorTimeoutInvalid, "The time-out is not valid: give a non-negative number of seconds, or -1 to wait without limit.", "タイムアウトが無効です。負でない秒数、または無制限に待つ場合は -1 を指定してください。")
QW_TRANSLATED_MESSAGE(kErrorWaitUntilDoneTimedOut, "The wait for the task to finish ended before the task was done.", "タスクが完了する前に、タスクの終了待ちが終わりました。")
QW_TRANSLATED_MESSAGE(kErrorTaskNotRunningForSoftwareEvent, "A software event can be sent only while the task is running.", "ソフトウェアイベントはタスクの実行中にしか送れません。")
QW_TRANSLATED_MESSAGE(kErrorSoftwareEventUnknown, "The software event is unknown or not enabled.", "ソフトウェアイベントが不明か、有効になっていません。")
QW_TRANSLATED_MESSAGE(kErrorEventStreamFailed, "The stream of the task's events failed, and the task was aborted.", "タスクのイベントのストリームが失敗し、タスクは中止されました。")
QW_TRANSLATED_MESSAGE(kErrorCallbacksQueued, "Event callbacks were queued for the task; cancel its notifications and try again.", "タスクのイベントコールバックがキューに入っています。通知を取り消してから再試行してください。")
QW_TRANSLATED_MESSAGE(kErrorEventOptionsDiffer, "All event registrations of a task must use the same options.", "タスクのイベント登録はすべて同じオプションを使わなければなりません。")
QW_TRANSLATED_MESSAGE(kErrorEventRegistrationWhileRunning, "Events cannot be registered or unregistered while the task is running.", "タスクの実行中はイベントを登録することも登録解除することもできません。")
QW_TRANSLATED_MESSAGE(kErrorWriteOnDemandWithoutAutoStart, "An on-demand output task must be started before it is written to when auto-start is off.", "自動開始がオフの場合、オンデマンドの出力タスクは書き込む前に開始しなければなりません。")
QW_TRANSLATED_MESSAGE(kErrorEventObserversNeedStart, "A task with registered events must be started before it is read or written.", "イベントが登録されたタスクは、読み取りまたは書き込みの前に開始しなければなりません。")
QW_TRANSLATED_MESSAGE(kErrorBufferSizedByWriteAgain, "The output buffer was already sized by the first write of this run.", "出力バッファのサイズは、この実行の最初の書き込みですでに決まっています。")
QW_TRANSLATED_MESSAGE(kErrorEventAlreadyRegistered, "An event of this type is already registered for the task.", "タスクにはこのタイプのイベントがすでに登録されています。")
QW_TRANSLATED_MESSAGE(kErrorEventUnregistrationWhileRunning, "Events cannot be unregistered while the task is running.", "タスクの実行中はイベントの登録を解除できません。")
QW_TRANSLATED_MESSAGE(kErrorSoftwareActionStreamFailed, "The stream of the runtime's software actions failed.", "ランタイムのソフトウェアアクションのストリームが失敗しました。")
QW_TRANSLATED_MESSAGE(kErrorAutoStartWithEventObservers, "Auto-start cannot be on for a read of a task with registered events; start the task first.", "イベントが登録されたタスクの読み取りでは、自動開始をオンにできません。先にタスクを開始してください。")
QW_TRANSLATED_MESSAGE(kErrorReadOnDemandWithoutAutoStart, "An on-demand task must be started before it is read when auto-start is off.", "自動開始がオフの場合、オンデマンドのタスクは読み取る前に開始しなければなりません。")
QW_TRANSLATED_MESSAGE(kErrorReadSinglePointWithoutAutoStart, "A single-point task must be started before it is read when auto-start is off.", "自動開始がオフの場合、シングルポイントのタスクは読み取る前に開始しなければなりません。")
QW_TRANSLATED_MESSAGE(kErrorReadUnbufferedWithoutAutoStart, "A task without an input buffer must be started before it is read when auto-start is off.", "自動開始がオフの場合、入力バッファのないタスクは読み取る前に開始しなければなりません。")
QW_TRANSLATED_MESSAGE(kErrorReadNotStartedWithoutAutoStart, "The task must be committed or started before it is read when auto-start is off.", "自動開始がオフの場合、タスクは読み取る前にコミットまたは開始しなければなりません。")
QW_TRANSLATED_MESSAGE(kErrorWriteUnbufferedWithoutAutoStart, "A task without an output buffer must be started before it is written to when auto-start is off.", "自動開始がオフの場合、出力バッファのないタスクは書き込む前に開始しなければなりません。")
QW_TRANSLATED_MESSAGE(kErrorWriteSinglePointWithoutAutoStart, "A single-point task must be started before it is written to when auto-start is off.", "自動開始がオフの場合、シングルポイントのタスクは書き込む前に開始しなければなりません。")
QW_TRANSLATED_MESSAGE(kWarningSavedSettingSkipped, "A saved setting was not restored: this version does not know it, or the task no longer has it.", "保存された設定は復元されませんでした。このバージョンがその設定を認識しないか、タスクにもうその設定がありません。")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoChannels, "The task has no channels; add channels before it is verified or run.", "タスクにチャンネルがありません。検証または実行の前にチャンネルを追加してください。")
QW_TRANSLATED_MESSAGE(kErrorChannelNameInTask, "A channel of that name is already in the task.", "その名前のチャンネルはすでにタスクにあります。")
QW_TRANSLATED_MESSAGE(kErrorStoredTaskNotFound, "No task of that name is stored.", "その名前のタスクは保存されていません。")
QW_TRANSLATED_MESSAGE(kWarningStoredChannelNotFound, "A stored channel named by the task does not exist, and it was left out.", "タスクが指定する保存されたチャンネルが存在しないため、除外されました。")
QW_TRANSLATED_MESSAGE(kErrorStoredTaskNameInUse, "A task of that name is already stored.", "その名前のタスクはすでに保存されています。")
QW_TRANSLATED_MESSAGE(kErrorStoredChannelNameInUse, "A channel of that name is already stored.", "その名前のチャンネルはすでに保存されています。")
QW_TRANSLATED_MESSAGE(kErrorTaskHasNoUserChannels, "The task has no channel that was added to it directly.", "タスクに直接追加されたチャンネルがありません。")
QW_TRANSLATED_MESSAGE(kErrorMixedSimulatedDevices, "Simulated and real devices cannot be used in the same task.", "シミュレートされたデバイスと実際のデバイスを同じタスクで使うことはできません。")
QW_TRANSLATED_MESSAGE(kErrorDeviceNotPresent, "The device is not present in the system.", "デバイスがシステムに存在しません。")
QW_TRANSLATED_MESSAGE(kErrorRemoteDeviceClient, "The device on the remote system cannot be reached.", "リモートシステム上のデバイスに接続できません。")
QW_TRANSLATED_MESSAGE(kErrorAttributeHeldPerMember, "The attribute is held once per physical channel of the channel; ask for it by physical channel.", "この属性はチャンネルの物理チャンネルごとに一つ保持されます。物理チャンネルごとに問い合わせてください。")
QW_TRANSLATED_MESSAGE(kErrorPhysicalChannelNotOfChannel, "The physical channel named is not one of the channel's, or the channel holds the attribute for none of its physical channels.", "指定された物理チャンネルはそのチャンネルのものではないか、チャンネルがどの物理チャンネルについてもこの属性を保持していません。")

// qwkvra/status/time.h
QW_TRANSLATED_MESSAGE(kErrorValueNotAccepted, "A unit, mode or kind is not one of those that the operation accepts.", "単位、モードまたは種類が、操作の受け付けるものではありません。")
QW_TRANSLATED_MESSAGE(kErrorTimeOutOfRange, "A time or a count of time units does not fit the range of its type.", "時間または時間単位の数が、その型の範囲に収まりません。")

// qwkvra/status/translators.h
QW_TRANSLATED_MESSAGE(kErrorCodePageConversion, "A text could not be converted from its code page.", "テキストをそのコードページから変換できませんでした。")
QW_TRANSLATED_MESSAGE(kErrorLanguageUnsupported, "The translator has no texts in the requested language.", "トランスレータには要求された言語のテキストがありません。")
QW_TRANSLATED_MESSAGE(kErrorFlavourUnsupported, "The translator does not render texts for the requested interface.", "トランスレータは要求されたインタフェース向けのテキストを出力しません。")

// qwkvra/status/version.h
QW_TRANSLATED_MESSAGE(kErrorVersionRangeEmpty, "A value lies outside the range it may take: a range of versions whose upper bound lies below its lower bound, a size above the largest allowed, or a sample rate that is negative or not a number.", "値が取り得る範囲の外にあります。上限が下限を下回るバージョン範囲、許される最大を超えるサイズ、または負であるか数でないサンプルレートです。")
QW_TRANSLATED_MESSAGE(kErrorVersionTooNew, "The caller needs a newer version of the library than the one installed.", "呼び出し元は、インストールされているものより新しいバージョンのライブラリを必要としています。")
QW_TRANSLATED_MESSAGE(kErrorVersionTooOld, "The caller accepts only versions of the library older than the oldest one it is compatible with.", "呼び出し元は、互換性のある最も古いバージョンよりさらに古いバージョンのライブラリしか受け付けません。")

// qwkvra/usages/accessories.h
QW_TRANSLATED_LABEL(kUsageAccessoryName, "Accessory", "アクセサリ")
QW_TRANSLATED_LABEL(kUsageConnector, "Connector", "コネクタ")
QW_TRANSLATED_LABEL(kUsageTEDSInterfaceName, "TEDS interface", "TEDS インタフェース")

// qwkvra/usages/channelCreation.h
QW_TRANSLATED_LABEL(kUsageFirstChannelOfTask, "Channel in the task", "タスク内のチャンネル")
QW_TRANSLATED_LABEL(kUsageNameWithNumber, "Name", "名前")
QW_TRANSLATED_LABEL(kUsageChannelKind, "Type of channel", "チャンネルのタイプ")
QW_TRANSLATED_LABEL(kUsageLargestNumber, "Largest number allowed", "許される最大の数")
QW_TRANSLATED_LABEL(kUsageReferenceDevice, "Device of the first channel", "最初のチャンネルのデバイス")

// qwkvra/usages/classReaders.h
QW_TRANSLATED_LABEL(kUsageOwningChannel, "Channel the scale belongs to", "スケールが属するチャンネル")
QW_TRANSLATED_LABEL(kUsageMissingLoadedChannel, "Missing channel", "見つからないチャンネル")
QW_TRANSLATED_LABEL(kUsageMissingTask, "Missing task", "見つからないタスク")
QW_TRANSLATED_LABEL(kUsageMissingPhysicalChannel, "Missing physical channel", "見つからない物理チャンネル")
QW_TRANSLATED_LABEL(kUsageMissingListedChannel, "Missing channel of the list", "リストの見つからないチャンネル")
QW_TRANSLATED_LABEL(kUsageClassText, "Class", "クラス")

// qwkvra/usages/conditioning.h
QW_TRANSLATED_LABEL(kUsageModuleName, "Module", "モジュール")
QW_TRANSLATED_LABEL(kUsageChassisAddress, "Chassis address", "シャーシアドレス")
QW_TRANSLATED_LABEL(kUsageChassisName, "Chassis", "シャーシ")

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
QW_TRANSLATED_LABEL(kUsageMarkerText, "Marker", "マーカ")

// qwkvra/usages/lists.h
QW_TRANSLATED_LABEL(kUsageOffendingName, "Name", "名前")
QW_TRANSLATED_LABEL(kUsageCharacterPosition, "Position of the character", "文字の位置")
QW_TRANSLATED_LABEL(kUsageRangeSizeLimit, "Largest number of items in a range", "範囲の要素数の上限")
QW_TRANSLATED_LABEL(kUsageRangeBoundLimit, "Largest bound of a range", "範囲の境界の上限")

// qwkvra/usages/logging.h
QW_TRANSLATED_LABEL(kUsageSuggestedValue, "Suggested value", "推奨値")
QW_TRANSLATED_LABEL(kUsageAcceptedValues, "Accepted values", "受け付けられる値")
QW_TRANSLATED_LABEL(kUsageMeasurementType, "Measurement type", "測定タイプ")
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
QW_TRANSLATED_LABEL(kUsageMeasurementTypeProperty, "Measurement type", "測定タイプ")

// qwkvra/usages/switches.h
QW_TRANSLATED_LABEL(kUsageSwitchTopology, "Topology", "トポロジ")
QW_TRANSLATED_LABEL(kUsageCableName, "Cable", "ケーブル")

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
// qwkvra/status/modularChassis.h and qwkvra/usages/modularChassis.h
QW_TRANSLATED_MESSAGE(kErrorSlotTaken, "Another object of the configuration is stored in the same slot.", "構成の別のオブジェクトが同じスロットに保存されています。")
QW_TRANSLATED_MESSAGE(kErrorModuleSimulationDiffersFromChassis, "The module is simulated and its chassis is not, or the other way round.", "モジュールがシミュレートされていてシャーシがされていない、またはその逆です。")
QW_TRANSLATED_MESSAGE(kErrorModuleSlotOutsideChassis, "The module's slot is not one of its chassis's slots.", "モジュールのスロットはそのシャーシのスロットではありません。")
QW_TRANSLATED_MESSAGE(kErrorModuleNotInChassisFamily, "The module does not belong to the family of modules that its chassis takes.", "モジュールは、そのシャーシが受け付けるモジュールファミリーに属していません。")
QW_TRANSLATED_LABEL(kUsageModularModuleName, "Module", "モジュール")
QW_TRANSLATED_LABEL(kUsageModuleUnderCheck, "Module checked", "検査したモジュール")
QW_TRANSLATED_LABEL(kUsageModularChassisName, "Chassis", "シャーシ")
QW_TRANSLATED_MESSAGE(kErrorLinkedModulesDifferInSimulation, "Two modules that a port link joins are not both simulated or both real.", "ポートリンクで結ばれた二つのモジュールが、両方ともシミュレートでも両方とも実機でもありません。")
QW_TRANSLATED_MESSAGE(kErrorPortLinkOfSelf, "The port is linked to itself.", "ポートが自分自身にリンクされています。")
QW_TRANSLATED_MESSAGE(kErrorPortLinkNotToPortZero, "A port link joins port 0 of one module to a port other than 0 of another.", "ポートリンクは、一方のモジュールのポート 0 と他方のモジュールの 0 以外のポートを結ぶ必要があります。")
QW_TRANSLATED_MESSAGE(kErrorPortLinkNotReturned, "The linked module's port does not link back to this port.", "リンク先モジュールのポートがこのポートにリンクし返していません。")
QW_TRANSLATED_LABEL(kUsagePortLink, "Port link", "ポートリンク")
QW_TRANSLATED_LABEL(kUsagePortCount, "Ports", "ポート")
QW_TRANSLATED_LABEL(kUsagePortLinkCount, "Port links", "ポートリンク一覧")
QW_TRANSLATED_MESSAGE(kErrorRealModuleInUnreadyChassis, "A real module that is present sits in a chassis that cannot take it yet.", "実在するモジュールが、まだそれを受け付けられないシャーシにあります。")
QW_TRANSLATED_MESSAGE(kErrorModuleNotInDiscoveredChassis, "The chassis that the system finds holds no module of this product type in that slot.", "システムが検出するシャーシのそのスロットには、この製品タイプのモジュールがありません。")
// qwkvra/status/kdm.h
QW_TRANSLATED_MESSAGE(kErrorKDMConnectorCannotDigitize, "The device's connector cannot digitize a signal-conditioning carrier.", "デバイスのコネクタは信号調節キャリアをデジタル化できません。")
QW_TRANSLATED_MESSAGE(kErrorKDMCarrierMissing, "No carrier bears the name that the module names.", "モジュールが指定する名前のキャリアがありません。")
QW_TRANSLATED_MESSAGE(kErrorKDMSlotOutOfRange, "The slot is not one of the carrier's slots.", "このスロットはキャリアのスロットではありません。")
QW_TRANSLATED_MESSAGE(kErrorKDMSlotRefusesModule, "The carrier's slot does not take a module of this kind.", "キャリアのスロットはこの種類のモジュールを受け付けません。")
QW_TRANSLATED_MESSAGE(kErrorKDMModuleSimulationDiffersFromCarrier, "The module's simulated setting differs from that of its carrier.", "モジュールのシミュレーション設定がキャリアの設定と異なります。")
QW_TRANSLATED_MESSAGE(kErrorKDMSecondStageModuleNeedsNone, "The module in the second-stage slot cannot work there.", "第二段スロットのモジュールはそこでは動作できません。")
QW_TRANSLATED_MESSAGE(kErrorKDMFirstStageNeedsSecondStage, "The module in the first-stage slot needs a module in its second-stage slot.", "第一段スロットのモジュールには、対応する第二段スロットのモジュールが必要です。")
QW_TRANSLATED_MESSAGE(kErrorKDMStagesDoNotPair, "The modules of the first-stage and second-stage slots cannot work together.", "第一段スロットと第二段スロットのモジュールは一緒に動作できません。")
QW_TRANSLATED_MESSAGE(kErrorKDMSecondStageNeedsFirstStage, "The module in the second-stage slot needs a module in its first-stage slot.", "第二段スロットのモジュールには、対応する第一段スロットのモジュールが必要です。")

// qwkvra/usages/kdm.h
QW_TRANSLATED_LABEL(kUsageKDMModuleName, "Module", "モジュール")
QW_TRANSLATED_LABEL(kUsageKDMObjectName, "Name", "名前")

// qwkvra/status/terravox.h and qwkvra/usages/terravox.h
QW_TRANSLATED_MESSAGE(kErrorBankSimulationDiffersFromDevice, "The bank is simulated and its device is not, or the other way round.", "バンクはシミュレートされていてそのデバイスはされていない、またはその逆です。")
QW_TRANSLATED_MESSAGE(kErrorBankClassNotOfDevice, "The bank's class is not the class that its device has at the bank's position.", "バンクのクラスは、そのデバイスがバンクの位置に持つクラスではありません。")
QW_TRANSLATED_MESSAGE(kErrorBankNumberOutsideDevice, "The bank number is not one of its device's banks.", "バンク番号はそのデバイスのバンクのいずれでもありません。")
QW_TRANSLATED_MESSAGE(kErrorBankMissingOnFoundDevice, "The device was found by the system and has no such bank.", "デバイスはシステムによって検出され、そのようなバンクを持っていません。")
QW_TRANSLATED_MESSAGE(kErrorBankNameNotFromDevice, "The bank's name is not its device's name followed by -Bank and the bank number.", "バンクの名前が、そのデバイスの名前に -Bank とバンク番号を続けたものではありません。")
QW_TRANSLATED_LABEL(kUsageBankName, "Bank", "バンク")
// qwkvra/status/calibration.h
QW_TRANSLATED_MESSAGE(kErrorCalibrationCouplingInvalid, "The coupling is not one that this calibration step accepts.", "このカップリングは、この校正ステップで使用できるものではありません。")
QW_TRANSLATED_MESSAGE(kErrorCalibrationKindInvalid, "The kind of adjustment is not one that this calibration step accepts.", "この調整の種類は、この校正ステップで使用できるものではありません。")
QW_TRANSLATED_MESSAGE(kErrorCalibrationPasswordRefused, "The external calibration password is not correct.", "外部校正のパスワードが正しくありません。")
QW_TRANSLATED_MESSAGE(kErrorCalibrationStorageOutOfOrder, "The calibration storage was used out of order.", "校正ストレージが誤った順序で使用されました。")
QW_TRANSLATED_MESSAGE(kErrorCalibrationNoSession, "The calibration step needs an open calibration session on the device.", "この校正ステップには、デバイス上で開いている校正セッションが必要です。")
QW_TRANSLATED_MESSAGE(kErrorCalibrationValueCountMismatch, "The number of values differs from the number of physical channels.", "値の数が物理チャンネルの数と異なります。")
QW_TRANSLATED_LABEL(kUsagePhysicalChannelCount, "Number of physical channels", "物理チャンネルの数")
QW_TRANSLATED_LABEL(kUsageValueCount, "Number of values", "値の数")

// clang-format on
