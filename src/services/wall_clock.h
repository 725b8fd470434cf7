#pragma once
// Time that means the same across runs (an ad's time kept for the next
// start): Unix seconds, read from the system clock once, at the first use,
// and moved on by the frame loop's clock after that. A run on the simulated
// clock therefore sees simulated seconds pass, and the next run starts from
// the system clock again.
namespace services {

double UnixTimeNow();

}  // namespace services
