#include "history/HistoryFormat.h"
