#pragma once
// PurchaseRecovery: store purchases a previous run left unfinished, granted
// once when the first map or game scene of a run has loaded:
//
//   journal entry, consumed           the store has it back: grant
//   journal entry, owned at the store consume, then grant
//   journal entry, not owned any more the store took it back (the consume's
//                                     answer was lost): grant
//   owned, not in the journal         answered but never noted (a kill
//                                     right after the answer): accept,
//                                     consume, grant
//   owned, pending payment            left alone until it is paid
//
// When the store cannot be asked, only the consumed entries are granted;
// the rest waits for the next start.
#include "engine/tasks/task.h"

namespace hexpop {

class PurchaseRecovery {
 public:
  // Subscribes to the scene loads; runs once per session.
  static void Install();
  static engine::Task<> Run();
};

}  // namespace hexpop
