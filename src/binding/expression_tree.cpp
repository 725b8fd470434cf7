#include "binding/expression_tree.h"

#include "binding/conversions.h"

#include <algorithm>
#include <vector>

namespace Kestrav {

ExpressionPtr BaseExpression::InsertOp(ExpressionPtr root, OP op, Operands hhs) {
  const int newLevel = OpLevel(op);
  std::vector<BaseExpression*> path;  // root to the parent of the insertion
  ExpressionPtr node = root;
  // Leaves and level-0 nodes stop the walk: they are complete operands.
  while (node->level() > newLevel && !node->hss.empty()) {
    path.push_back(node.get());
    node = node->hss.back();
  }
  Operands operands;
  operands.reserve(1 + hhs.size());
  operands.push_back(std::move(node));
  for (ExpressionPtr& h : hhs) operands.push_back(std::move(h));
  auto inserted = std::make_shared<OperationExpression>(op, std::move(operands));
  if (path.empty()) return inserted;
  path.back()->hss.back() = std::move(inserted);
  // The nodes above the new one may have grown by a level.
  for (auto it = path.rbegin(); it != path.rend(); ++it) (*it)->UpdateDepth();
  return root;
}

void BaseExpression::UpdateDepth() {
  int below = 0;
  for (const ExpressionPtr& operand : hss) below = std::max(below, operand->depth());
  depth_ = 1 + below;
}

OperationExpression::OperationExpression(OP o, Operands operands) : eval_(OperatorOf(o).eval) {
  op = o;
  hss = std::move(operands);
  UpdateDepth();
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
