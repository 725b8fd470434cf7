/*
 * Manages the table that links a script's names to variables. Each name has one shared entry, and
 * connecting, reading and assigning all look it up there, so a new connection needs no new parse.
 */
#include "binding/expression.h"

#include <algorithm>

namespace Kestrav {

using engine::Value;

// Finds or creates the entry. New ones go at the end, which keeps the list free of duplicates and
// in order of first appearance.
std::shared_ptr<PropertyExpression> Expression::PropertyFor(std::string_view name) {
  for (const auto& p : propertyExpressions_)
    if (p->key == name) return p;
  propertyExpressions_.push_back(std::make_shared<PropertyExpression>(std::string(name)));
  return propertyExpressions_.back();
}

// The returned pointer is not owning; the table keeps the entry alive.
PropertyExpression* Expression::FindProperty(std::string_view name) const {
  for (const auto& p : propertyExpressions_)
    if (p->key == name) return p.get();
  return nullptr;
}

std::vector<std::string> Expression::variableList() const {
  std::vector<std::string> names;
  names.reserve(propertyExpressions_.size());
  for (const auto& p : propertyExpressions_) names.push_back(p->key);
  return names;
}

std::vector<std::string> Expression::assignVariableNames() const {
  std::vector<std::string> names;
  for (const auto& p : propertyExpressions_)
    if (p->isAssign) names.push_back(p->key);
  return names;
}

bool Expression::IsAssigned(std::string_view name) const {
  const PropertyExpression* p = FindProperty(name);
  return p && p->isAssign;
}

void Expression::ConnectVariable(std::string_view name, std::shared_ptr<ExpressionVariable> variable) {
  if (PropertyExpression* p = FindProperty(name)) p->variable = std::move(variable);
}

bool Expression::DisconnectVariable(std::string_view name) {
  PropertyExpression* p = FindProperty(name);
  if (!p || !p->variable) return false;
  // Only the link is dropped. The entry stays, so the name can be connected again.
  p->variable.reset();
  return true;
}

void Expression::DisconnectAll() {
  for (const auto& p : propertyExpressions_) p->variable.reset();
}

ExpressionVariable* Expression::ConnectedVariable(std::string_view name) const {
  const PropertyExpression* p = FindProperty(name);
  return p ? p->variable.get() : nullptr;
}

Value Expression::GetVariable(std::string_view key) const {
  const ExpressionVariable* v = ConnectedVariable(key);
  // An unconnected name and a variable holding null look the same to the caller.
  return v ? v->GetValue() : Value();
}

void Expression::SetVariable(std::string_view key, Value value) {
  if (ExpressionVariable* v = ConnectedVariable(key)) v->SetValue(std::move(value));
}

}  // namespace Kestrav
