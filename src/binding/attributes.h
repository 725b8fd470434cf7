#pragma once
// The attributes game code puts into its reflection tables to expose state to
// the views. Each is a plain engine attribute {name, args}:
//
//   Mvvm                          type: registered with the global view model at
//                                 start (every static field and method). On a
//                                 field it changes nothing.
//   MvvmAttr       {"name"}       static method (scope, object, text): a markup
//                                 attribute handler; "" means the method's name
//   MvvmEvent      {"name"}       static method (object, action): a markup event
//                                 binder
//   MvvmAssignment {"name"}       static method (object, value...): a markup
//                                 assignment target; "" means the method's name
//   MvvmStorage                   field: kept in the key/value store under
//                                 "__mvvm__" + name
//   MvvmListening  {"a", "b"...}  field or method: its variable becomes dirty
//                                 whenever one of the named variables does (the
//                                 names may also come as one list argument)
#include <string_view>

namespace Kestrav::Attributes {

inline constexpr std::string_view kMvvm = "Mvvm";
inline constexpr std::string_view kMvvmAttr = "MvvmAttr";
inline constexpr std::string_view kMvvmEvent = "MvvmEvent";
inline constexpr std::string_view kMvvmAssignment = "MvvmAssignment";
inline constexpr std::string_view kMvvmStorage = "MvvmStorage";
inline constexpr std::string_view kMvvmListening = "MvvmListening";

}  // namespace Kestrav::Attributes
