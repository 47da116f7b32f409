/*
 * Declares the object through which a task takes its channels and terminals, prepares its stream,
 * and moves samples. Commit, start, stop and uncommit operations come from two provider objects
 * that point at the input and output transfer experts. Reading is part of the main class itself,
 * whereas writing goes through a small companion object that refers back to it and is its friend.
 * Transfer experts, scaling experts, providers and writer side are members held by value, so they
 * live and die with the stream expert, and their order of declaration matters.
 */
#pragma once

/// The stream expert of a channel task (see iStreamExpert.h): it owns the input and output transfer
/// experts and scaling experts, keeps the task's terminals, hands the stream's control operations to the
/// task through two control providers, and takes the runtime's reader and writer while the task is
/// reserved. Task thread only.

#include "qwmel/interfaces/capabilities.h"
#include "qwmel/interfaces/taskStateObservers.h"
#include "qwmsel/experts/iReaderExpert.h"
#include "qwmsel/experts/iStreamExpert.h"
#include "qwmsel/experts/providers.h"
#include "qwmsel/experts/tInputScalingExpert.h"
#include "qwmsel/terminals/iStreamFlavor.h"
#include "qwmsel/transfer/transferStrategyExperts.h"

namespace nQWMSEL200 {

/// Forwards the task's four control sequences to the two transfer experts. Mode 1 (the first provider)
/// commits and starts the transfers; mode 0 (the second) stops and uncommits them.
class tStreamExpertControlProvider : public virtual nQWMEL200::iControlProviderExpert {
  QW_CLASS(tStreamExpertControlProvider, nQWMEL200::iControlProviderExpert)
 public:
  // Leaves both transfer pointers null and the mode at 1, from the member initializers below, so a
  // provider built this way has no experts to forward to.
  tStreamExpertControlProvider() = default;
  // Stores the pointers as given and takes no ownership; both experts must outlive the provider.
  tStreamExpertControlProvider(tInputTransferStrategyExpert* input, tOutputTransferStrategyExpert* output,
                               std::uint32_t mode)
      : _input(input), _output(output), _mode(mode) {}

  void getCommitControlOperations(nQWMEL200::tControlOperationAdder& operations, tStatus2& status) override;
  void getStartControlOperations(nQWMEL200::tControlOperationAdder& operations, tStatus2& status) override;
  void getStopControlOperations(nQWMEL200::tControlOperationAdder& operations, tStatus2& status) override;
  void getUncommitControlOperations(nQWMEL200::tControlOperationAdder& operations, tStatus2& status) override;

 private:
  tInputTransferStrategyExpert* _input = nullptr;
  tOutputTransferStrategyExpert* _output = nullptr;
  std::uint32_t _mode = 1;
};

// The writer side refers to the stream expert and is itself a member of it by value, so the expert
// has to be named before it is defined. A method body that reaches into the expert must stand
// after the full class definition.
class tStreamExpert;

/// The write side of a stream expert. Its operations share their names with the read side's, so it is an
/// object of its own that the stream expert hands out for iWriterExpert.
class tStreamWriterSide : public virtual iWriterExpert {
  QW_CLASS(tStreamWriterSide, iWriterExpert)
 public:
  // Binds the reference without using the object behind it. That matters because the stream expert
  // creates its writer side from *this while its own construction is still under way.
  explicit tStreamWriterSide(tStreamExpert& expert) : _expert(expert) {}
  // From here to getMaxScaledDataWidth the names and parameters equal those of the reader. One
  // class deriving from both interfaces could give such a pair a single body, so a question about
  // the output would get the answer for the input.
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;
  std::uint32_t getRawDataWidth(tStatus2& status) override;
  std::uint64_t getNumberOfChannels(std::uint32_t type, tStatus2& status) override;
  void getChannelNames(std::uint32_t type, tChannelNames& names, tStatus2& status) override;
  std::uint32_t getScaledDataWidth(const tCaseInsensitiveWString& channelName, tScaledDataFormat format,
                                   tStatus2& status) override;
  std::uint32_t getScaledDataWidth(std::uint32_t type, std::uint32_t position, tScaledDataFormat format,
                                   tStatus2& status) override;
  std::uint32_t getMaxScaledDataWidth(std::uint32_t type, tScaledDataFormat format,
                                      tStatus2& status) override;
  void write(std::uint32_t type, std::uint64_t numberOfSamples, nQWMSRL100::iScalingStrategy& sink,
             std::uint64_t& writeCount, tStatus2& status) override;
  void writeRaw(std::uint64_t numberOfSamples, const void* source, std::uint64_t& writeCount,
                tStatus2& status) override;

 private:
  // A reference cannot be rebound: a writer side serves the same stream expert for its whole life
  // and must not be used after that expert is gone.
  tStreamExpert& _expert;
};

// Joins three expert interfaces and the task state observer in one object, so that state changes,
// control operations and data calls share the same flags and experts. The expert interfaces are
// virtual bases, so going from one of them back to this class takes a dynamic_cast; static_cast
// does not compile there.
class tStreamExpert : public virtual iStreamExpert,
                      public virtual iReaderExpert,
                      public virtual iTerminalProviderExpert,
                      public nQWMAS100::iTaskStateObserver {
  QW_CLASS(tStreamExpert, iStreamExpert, iReaderExpert, iTerminalProviderExpert)
 public:
  tStreamExpert();
  ~tStreamExpert() override;

  // The constructor takes neither facade nor status, so this second step supplies the facade and
  // can report a failure. It belongs before calls that need the task.
  void initialize(nQWMEL200::iTaskFacade& facade, tStatus2& status);

  // iStreamExpert
  nQWOBK100::tObject* getInterfaceObject(const nQWOBK100::tClass& type) override;
  void invalidatePreparation(tStatus2& status) override;
  void setTerminals(const tTerminalList& terminals, const tExtendedTerminalList& streams,
                    std::uint32_t replace, tStatus2& status) override;
  void configureChannel(const tCaseInsensitiveWString& channelName, nQWMEL200::iChannelExpert* channel,
                        tStatus2& status) override;
  void removeChannel(const tCaseInsensitiveWString& channelName, tStatus2& status) override;
  void prepare(tStatus2& status) override;
  std::uint32_t getSelectedPrimitiveID() override;
  void selectStream(std::uint32_t primitiveID, tStatus2& status) override;
  nQWMEL200::iControlProviderExpert* getFirstControlProvider(tStatus2& status) override;
  nQWMEL200::iControlProviderExpert* getSecondControlProvider(tStatus2& status) override;
  bool updateLogging(nQWMAS100::iStrategyInterfaceProvider* provider, tStatus2& status) override;
  // Reader and writer state travel in separate byte blocks; a block has to go back through the
  // load method of its own direction.
  void saveReaderState(tByteVector& block, tStatus2& status) override;
  void saveWriterState(tByteVector& block, tStatus2& status) override;
  void loadReaderState(const tByteVector& block, tStatus2& status) override;
  void loadWriterState(const tByteVector& block, tStatus2& status) override;

  // iTerminalProviderExpert
  std::uint32_t getTerminals(tTerminalAdder& terminals, std::uint32_t& changed, tStatus2& status) override;

  // iReaderExpert
  nQWMEL200::iAttribute* getAttribute(tAttributeID id, tStatus2& status) override;
  std::uint32_t getRawDataWidth(tStatus2& status) override;
  std::uint64_t getNumberOfChannels(std::uint32_t type, tStatus2& status) override;
  void getChannelNames(std::uint32_t type, tChannelNames& names, tStatus2& status) override;
  std::uint32_t getScaledDataWidth(const tCaseInsensitiveWString& channelName, tScaledDataFormat format,
                                   tStatus2& status) override;
  std::uint32_t getScaledDataWidth(std::uint32_t type, std::uint32_t position, tScaledDataFormat format,
                                   tStatus2& status) override;
  std::uint32_t getMaxScaledDataWidth(std::uint32_t type, tScaledDataFormat format,
                                      tStatus2& status) override;
  // The three scaled read overloads differ in the attribute interface alone. A bare nullptr for
  // the attributes fits all three and does not compile, so a caller without attributes has to cast
  // it to one of the pointer types.
  void read(std::uint32_t type, std::uint64_t numberOfSamples, nQWMSRL100::iScalingStrategy& sink,
            std::uint64_t& readCount, iMultiChannelStreamAttributes* attributes, tStatus2& status) override;
  void readRaw(std::uint64_t numberOfSamples, void* destination, std::uint64_t& readCount,
               iMultiChannelStreamAttributes2* attributes, tStatus2& status) override;
  std::uint32_t getRawScanSize(tStatus2& status) override;
  std::uint64_t getDefaultReadCount(tStatus2& status) override;
  void read(std::uint32_t type, std::uint64_t numberOfSamples, nQWMSRL100::iScalingStrategy& sink,
            std::uint64_t& readCount, iMultiChannelStreamAttributes2* attributes, tStatus2& status) override;
  void writeChannelProperties(std::uint32_t type, iMultiChannelStreamAttributes2* attributes,
                              tStatus2& status) override;
  void getSelectedChannelTypes(std::vector<std::uint32_t>& types, tStatus2& status) override;
  void read(std::uint32_t type, std::uint64_t numberOfSamples, nQWMSRL100::iScalingStrategy& sink,
            std::uint64_t& readCount, iMultiChannelStreamAttributesUtf8* attributes,
            tStatus2& status) override;
  void writeChannelProperties(std::uint32_t type, iMultiChannelStreamAttributesUtf8* attributes,
                              tStatus2& status) override;

  // Refers to a member: there is nothing to release, and the reference is valid as long as this
  // expert exists.
  iWriterExpert& getWriter() { return _writer; }

  void taskStateChanged(nQWMAS100::tTaskStateEvent event, tStatus2& status) override;

  tInputScalingExpert& getInputScalingExpert() { return _inputScaling; }
  tOutputScalingExpert& getOutputScalingExpert() { return _outputScaling; }
  tInputTransferStrategyExpert& getInputTransferExpert() { return _inputTransfer; }
  tOutputTransferStrategyExpert& getOutputTransferExpert() { return _outputTransfer; }

 private:
  // Lets the writer side use the private output experts and flags directly.
  friend class tStreamWriterSide;
  void _apply(tStatus2& status);
  void _release(tStatus2& status);
  // Takes a wide and a UTF-8 attribute pointer side by side, so one body can serve the public
  // overloads for both kinds. The template is declared here without a body, so it can be
  // instantiated where its definition is visible.
  template <class tWide, class tUtf8>
  void _read(std::uint32_t type, std::uint64_t numberOfSamples, nQWMSRL100::iScalingStrategy& sink,
             std::uint64_t& readCount, tWide* wide, tUtf8* utf8, tStatus2& status);
  template <class tAttributes>
  void _writeProperties(std::uint32_t type, tAttributes* attributes, tStatus2& status);
  /// The count that a read lays the caller's array out for: at most the samples of a finite run.
  std::uint64_t _boundToRun(std::uint64_t numberOfSamples) const;
  /// -200278 with the requested position and the read position settings, for a read that asked for
  /// `numberOfSamples` of which the run held only `readCount`.
  void _reportBeyondRun(std::uint64_t numberOfSamples, std::uint64_t readCount, tStatus2& status);

  // Null through construction, since initialize is the member that receives the facade; a plain
  // pointer, not owned.
  nQWMEL200::iTaskFacade* _facade = nullptr;
  std::uint32_t _reserved = 0;
  std::uint32_t _transferPrepared = 0;
  std::uint32_t _prepared = 0;
  // The transfer experts stand ahead of the two providers, which hold pointers of these types.
  // Members are destroyed in reverse order, so the providers go first and are not left with
  // dangling pointers.
  tInputTransferStrategyExpert _inputTransfer;
  tOutputTransferStrategyExpert _outputTransfer;
  tInputScalingExpert _inputScaling;
  tOutputScalingExpert _outputScaling;
  tStreamExpertControlProvider _firstProvider;
  tStreamExpertControlProvider _secondProvider;
  tTerminalList _terminals;
  // Starts at 1, so a new expert counts as changed before setTerminals has been called.
  std::uint32_t _terminalsChanged = 1;
  std::uint32_t _selectedDirection = kStreamInput;
  // Starts at all ones and not at 0, which keeps a selected ID of 0 distinct from the initial
  // state.
  std::uint32_t _selectedPrimitiveID = 0xFFFFFFFF;
  // Declared last, so it is destroyed before the experts that it reaches through its reference.
  tStreamWriterSide _writer{*this};
};

}  // namespace nQWMSEL200
