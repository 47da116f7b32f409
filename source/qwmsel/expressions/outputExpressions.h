#pragma once

/// The inner nodes of output scale-expression trees, read from the client's values towards the raw
/// samples: each node points at its output, the next stage towards the stream. Linear, polynomial and
/// limit-verifying nodes fold into a plain output data specification below them. Nodes do not own their
/// outputs; a node whose output yields no scaler makes no stage and returns null.

#include <vector>

#include "qwmsel/expressions/iExpression.h"

namespace nQWMSEL200 {

class tOutputLinearScaleExpression : public iOutputExpression {
 public:
  tOutputLinearScaleExpression() = default;
  tOutputLinearScaleExpression(double m, double b, const iOutputExpression* output = nullptr)
      : _m(m), _b(b), _output(output) {}

  double getM(tStatus2&) const { return _m; }
  double getB(tStatus2&) const { return _b; }
  void setScalingValues(double m, double b, tStatus2& status);
  const iOutputExpression* getOutputPtr(tStatus2&) const { return _output; }
  void setOutputPtr(const iOutputExpression* output, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;

 private:
  double _m = 0;
  double _b = 0;
  const iOutputExpression* _output = nullptr;
};

class tOutputPolynomialScaleExpression : public iOutputExpression {
 public:
  tOutputPolynomialScaleExpression() = default;
  tOutputPolynomialScaleExpression(std::vector<double> coefficients,
                                   const iOutputExpression* output = nullptr)
      : _coefficients(std::move(coefficients)), _output(output) {}

  const std::vector<double>& getCoefficients(tStatus2&) const { return _coefficients; }
  void setScalingValues(std::vector<double> coefficients, tStatus2& status);
  const iOutputExpression* getOutputPtr(tStatus2&) const { return _output; }
  void setOutputPtr(const iOutputExpression* output, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;

 private:
  std::vector<double> _coefficients;
  const iOutputExpression* _output = nullptr;
};

class tOutputTableScaleExpression : public iOutputExpression {
 public:
  tOutputTableScaleExpression() = default;
  tOutputTableScaleExpression(std::vector<double> x, std::vector<double> y,
                              const iOutputExpression* output = nullptr)
      : _x(std::move(x)), _y(std::move(y)), _output(output) {}

  const std::vector<double>& getXCoordinates(tStatus2&) const { return _x; }
  const std::vector<double>& getYCoordinates(tStatus2&) const { return _y; }
  void setScalingValues(std::vector<double> x, std::vector<double> y, tStatus2& status);
  const iOutputExpression* getOutputPtr(tStatus2&) const { return _output; }
  void setOutputPtr(const iOutputExpression* output, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;

 private:
  std::vector<double> _x, _y;
  const iOutputExpression* _output = nullptr;
};

/// Refuses values outside the scaled limits (widened by 1e-9) with -200561 and clamps to the coerced ones.
class tOutputLimitVerifyingExpression : public iOutputExpression {
 public:
  tOutputLimitVerifyingExpression() = default;
  tOutputLimitVerifyingExpression(double minimum, double maximum, double coercedMinimum,
                                  double coercedMaximum, const iOutputExpression* output = nullptr)
      : _minimum(minimum),
        _maximum(maximum),
        _coercedMinimum(coercedMinimum),
        _coercedMaximum(coercedMaximum),
        _output(output) {}

  void getScaledLimits(double& minimum, double& maximum, tStatus2& status) const;
  void setScaledLimits(double minimum, double maximum, tStatus2& status);
  void getCoercedScaledLimits(double& minimum, double& maximum, tStatus2& status) const;
  void setCoercedScaledLimits(double minimum, double maximum, tStatus2& status);
  const iOutputExpression* getOutputPtr(tStatus2&) const { return _output; }
  void setOutputPtr(const iOutputExpression* output, tStatus2& status);
  nQWMSRL100::iScaler* createScaler(const tRawScalerCreationData& creation, tStatus2& status) const override;

 private:
  double _minimum = 0;
  double _maximum = 0;
  double _coercedMinimum = 0;
  double _coercedMaximum = 0;
  const iOutputExpression* _output = nullptr;
};

}  // namespace nQWMSEL200
