#pragma once
// Everything for writing asynchronous game code, in one include.
#include "engine/tasks/bind_to.h"
#include "engine/tasks/cancellation.h"
#include "engine/tasks/delay.h"
#include "engine/tasks/main_thread_queue.h"
#include "engine/tasks/scheduler.h"
#include "engine/tasks/task.h"
#include "engine/tasks/task_completion_source.h"
#include "engine/tasks/when_all.h"
#include "engine/tasks/when_any.h"
#include "engine/tasks/with_timeout.h"
