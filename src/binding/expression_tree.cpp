#include "binding/expression_tree.h"

#include "binding/conversions.h"

namespace Kestrav {

ExpressionPtr BaseExpression::InsertOp(ExpressionPtr root, OP op, Operands hhs) {
  const int newLevel = OpLevel(op);
  BaseExpression* parent = nullptr;
  ExpressionPtr node = root;
  // Leaves and level-0 nodes stop the walk: they are complete operands.
  while (node->level() > newLevel && !node->hss.empty()) {
    parent = node.get();
    node = node->hss.back();
  }
  Operands operands;
  operands.reserve(1 + hhs.size());
  operands.push_back(std::move(node));
  for (ExpressionPtr& h : hhs) operands.push_back(std::move(h));
  auto inserted = std::make_shared<OperationExpression>(op, std::move(operands));
  if (!parent) return inserted;
  parent->hss.back() = std::move(inserted);
  return root;
}

OperationExpression::OperationExpression(OP o, Operands operands) : eval_(OperatorOf(o).eval) {
  op = o;
  hss = std::move(operands);
}

std::string OperationExpression::ToString() const {
  std::string out(OperatorOf(op).name);
  out += '(';
  for (size_t i = 0; i < hss.size(); ++i) {
    if (i) out += ',';
    out += hss[i]->ToString();
  }
  out += ')';
  return out;
}

std::string ConstExpression::ToString() const { return ToText(value); }

}  // namespace Kestrav
