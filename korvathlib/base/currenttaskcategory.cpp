// CurrentTaskCategory: the program-wide word.
#include "korvathlib/base/currenttaskcategory.h"

std::atomic<uint32_t> CurrentTaskCategory{1};
