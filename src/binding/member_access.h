#pragma once
// What `source.key` and `source[key]` read: a dictionary's entry, a list's
// element (the key rounded to the nearest integer, ties to even), an
// enumeration value or a static field or property of a type, an instance
// field or property of an object. Any miss gives null; methods are not
// members.
#include "engine/core/value.h"

namespace Kestrav {

// `source` is not null (the caller reports a null source).
engine::Value GetMember(const engine::Value& source, const engine::Value& key);

}  // namespace Kestrav
