#pragma once

/// The inner nodes of input scale-expression trees: each makes its inputs' scalers first and then one
/// stage of its own over them. A linear or polynomial node folds itself into a plain data specification
/// below it, and chains of linear nodes collapse into one stage. Nodes do not own their inputs. A node
/// whose input yields no scaler makes no stage: it destroys what it made and returns null.

#include <cstdint>
#include <vector>

#include "qwmsel/expressions/iExpression.h"

namespace nQWMSEL200 {

class tInputLinearScaleExpression : public iInputExpression {
 public:
  tInputLinearScaleExpression() = default;
  tInputLinearScaleExpression(double m, double b) : _m(m), _b(b) {}
  tInputLinearScaleExpression(double m, double b, const iInputExpression* input)
      : _m(m), _b(b), _input(input) {}

  double getM(tStatus2&) const { return _m; }
  double getB(tStatus2&) const { return _b; }
  void setScalingValues(double m, double b, tStatus2& status);
  const iInputExpression* getInputPtr(tStatus2&) const { return _input; }
  void setInputPtr(const iInputExpression* input, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;

 private:
  double _m = 0;
  double _b = 0;
  const iInputExpression* _input = nullptr;
};

/// Coefficients lowest order first. Fewer than three make a linear stage.
class tInputPolynomialScaleExpression : public iInputExpression {
 public:
  tInputPolynomialScaleExpression() = default;
  tInputPolynomialScaleExpression(std::vector<double> coefficients, const iInputExpression* input = nullptr)
      : _coefficients(std::move(coefficients)), _input(input) {}

  const std::vector<double>& getCoefficients(tStatus2&) const { return _coefficients; }
  void setScalingValues(const std::vector<double>& coefficients, tStatus2& status);
  const iInputExpression* getInputPtr(tStatus2&) const { return _input; }
  void setInputPtr(const iInputExpression* input, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;

 private:
  std::vector<double> _coefficients;
  const iInputExpression* _input = nullptr;
};

class tInputTableScaleExpression : public iInputExpression {
 public:
  tInputTableScaleExpression() = default;
  tInputTableScaleExpression(std::vector<double> x, std::vector<double> y,
                             const iInputExpression* input = nullptr)
      : _x(std::move(x)), _y(std::move(y)), _input(input) {}

  const std::vector<double>& getXCoordinates(tStatus2&) const { return _x; }
  const std::vector<double>& getYCoordinates(tStatus2&) const { return _y; }
  void setScalingValues(const std::vector<double>& x, const std::vector<double>& y, tStatus2& status);
  const iInputExpression* getInputPtr(tStatus2&) const { return _input; }
  void setInputPtr(const iInputExpression* input, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;

 private:
  std::vector<double> _x, _y;
  const iInputExpression* _input = nullptr;
};

class tInputReciprocalScaleExpression : public iInputExpression {
 public:
  explicit tInputReciprocalScaleExpression(const iInputExpression* input = nullptr) : _input(input) {}
  const iInputExpression* getInputPtr(tStatus2&) const { return _input; }
  void setInputPtr(const iInputExpression* input, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;

 private:
  const iInputExpression* _input = nullptr;
};

class tInputAddExpression : public iInputExpression {
 public:
  tInputAddExpression(const iInputExpression* left = nullptr, const iInputExpression* right = nullptr)
      : _left(left), _right(right) {}
  const iInputExpression* getLeftAddendPtr(tStatus2&) const { return _left; }
  void setLeftAddendPtr(const iInputExpression* left, tStatus2& status);
  const iInputExpression* getRightAddendPtr(tStatus2&) const { return _right; }
  void setRightAddendPtr(const iInputExpression* right, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;

 private:
  const iInputExpression* _left;
  const iInputExpression* _right;
};

/// Minuend − subtrahend.
class tInputSubtractExpression : public iInputExpression {
 public:
  tInputSubtractExpression(const iInputExpression* minuend = nullptr,
                           const iInputExpression* subtrahend = nullptr)
      : _minuend(minuend), _subtrahend(subtrahend) {}
  const iInputExpression* getMinuendPtr(tStatus2&) const { return _minuend; }
  void setMinuendPtr(const iInputExpression* minuend, tStatus2& status);
  const iInputExpression* getSubtrahendPtr(tStatus2&) const { return _subtrahend; }
  void setSubtrahendPtr(const iInputExpression* subtrahend, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;

 private:
  const iInputExpression* _minuend;
  const iInputExpression* _subtrahend;
};

/// One polynomial per piece of the input's span: `ranges` are the boundaries between the pieces.
class tInputPieceWisePolynomialScaleExpression : public iInputExpression {
 public:
  using tCoefficientSets = std::vector<std::vector<double>>;

  tInputPieceWisePolynomialScaleExpression() = default;
  tInputPieceWisePolynomialScaleExpression(tCoefficientSets coefficients, std::vector<double> ranges,
                                           const iInputExpression* input = nullptr)
      : _coefficients(std::move(coefficients)), _ranges(std::move(ranges)), _input(input) {}

  const tCoefficientSets& getCoefficients(tStatus2&) const { return _coefficients; }
  const std::vector<double>& getPolyScaleRanges(tStatus2&) const { return _ranges; }
  void setScalingValues(const tCoefficientSets& coefficients, const std::vector<double>& ranges,
                        tStatus2& status);
  const iInputExpression* getInputPtr(tStatus2&) const { return _input; }
  void setInputPtr(const iInputExpression* input, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;

 private:
  tCoefficientSets _coefficients;
  std::vector<double> _ranges;
  const iInputExpression* _input = nullptr;
};

/// The sum of two counts of one raw type (4, u32, or 9, f64), carried over the counter's wrap; any other
/// type makes no stage.
class tInputCounterAddExpression : public iInputExpression {
 public:
  tInputCounterAddExpression(const iInputExpression* left = nullptr, const iInputExpression* right = nullptr,
                             std::uint32_t dataType = 0)
      : _dataType(dataType), _left(left), _right(right) {}
  std::uint32_t getDataType(tStatus2&) const { return _dataType; }
  void setDataType(std::uint32_t dataType, tStatus2& status);
  const iInputExpression* getLeftAddendPtr(tStatus2&) const { return _left; }
  void setLeftAddendPtr(const iInputExpression* left, tStatus2& status);
  const iInputExpression* getRightAddendPtr(tStatus2&) const { return _right; }
  void setRightAddendPtr(const iInputExpression* right, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;

 private:
  std::uint32_t _dataType;
  const iInputExpression* _left;
  const iInputExpression* _right;
};

/// Numerator ÷ denominator for the type pairs (u32, u32) and (i32, u32), raw types 4 and 5; any other pair
/// makes no stage. Both types start as 11, which names none: the builder sets them.
class tInputDividingExpression : public iInputExpression {
 public:
  /// The third argument is taken for nothing: the two types are set with their setters.
  tInputDividingExpression(const iInputExpression* numerator = nullptr,
                           const iInputExpression* denominator = nullptr, std::uint32_t = 0)
      : _numerator(numerator), _denominator(denominator) {}
  std::uint32_t getNumeratorDataType(tStatus2&) const { return _numeratorType; }
  void setNumeratorDataType(std::uint32_t dataType, tStatus2& status);
  std::uint32_t getDenominatorDataType(tStatus2&) const { return _denominatorType; }
  void setDenominatorDataType(std::uint32_t dataType, tStatus2& status);
  const iInputExpression* getNumeratorExpressionPtr(tStatus2&) const { return _numerator; }
  void setNumeratorExpressionPtr(const iInputExpression* numerator, tStatus2& status);
  const iInputExpression* getDenominatorExpressionPtr(tStatus2&) const { return _denominator; }
  void setDenominatorExpressionPtr(const iInputExpression* denominator, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;

 private:
  static constexpr std::uint32_t kNoType = 11;

  std::uint32_t _numeratorType = kNoType;
  std::uint32_t _denominatorType = kNoType;
  const iInputExpression* _numerator;
  const iInputExpression* _denominator;
};

}  // namespace nQWMSEL200
