#include "rules/shot_side_stand_ins.h"
