#pragma once

/// The inner nodes of input scale-expression trees: each makes its inputs' scalers first and then one
/// stage of its own over them. A linear or polynomial node folds itself into a plain data specification
/// below it, and chains of linear nodes collapse into one stage. Nodes do not own their inputs. A node
/// whose input yields no scaler makes no stage: it destroys what it made and returns null.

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

}  // namespace nQWMSEL200
